// Headless Chromium driven over its DevTools protocol on a pipe (--remote-debugging-pipe): no
// socket, no package, only node and Debian's chromium. For the page's tests and pictures.
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

// Starts the browser; resolves to {open(url, width, height) -> page, close()}. A page is
// {evaluate(expression), send(method, params), screenshot(file), pdf(file), close()}.
function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tolvane-chromium-"));
  const child = spawn(
    "chromium",
    [
      "--headless",
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--hide-scrollbars",
      "--remote-debugging-pipe",
      "--user-data-dir=" + profile,
    ],
    { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] }
  );
  let log = "";
  child.stderr.on("data", (chunk) => (log += chunk));
  const toBrowser = child.stdio[3];
  const fromBrowser = child.stdio[4];
  let nextId = 1;
  const waiting = new Map();
  const listeners = [];
  let buffered = Buffer.alloc(0);
  fromBrowser.on("data", function (chunk) {
    buffered = Buffer.concat([buffered, chunk]);
    for (let end = buffered.indexOf(0); end !== -1; end = buffered.indexOf(0)) {
      const message = JSON.parse(buffered.subarray(0, end).toString("utf8"));
      buffered = buffered.subarray(end + 1);
      if (message.id !== undefined && waiting.has(message.id)) {
        const { resolve, reject, method } = waiting.get(message.id);
        waiting.delete(message.id);
        if (message.error) reject(new Error(method + ": " + message.error.message));
        else resolve(message.result);
      } else {
        for (const listener of listeners) listener(message);
      }
    }
  });
  function send(method, params, sessionId) {
    const id = nextId++;
    const message = { id: id, method: method, params: params || {} };
    if (sessionId) message.sessionId = sessionId;
    toBrowser.write(JSON.stringify(message) + "\0");
    return new Promise((resolve, reject) => waiting.set(id, { resolve, reject, method }));
  }
  function waitFor(test, timeout) {
    return new Promise(function (resolve, reject) {
      const timer = setTimeout(() => reject(new Error("timed out waiting for the browser")), timeout);
      listeners.push(function listener(message) {
        if (!test(message)) return;
        clearTimeout(timer);
        listeners.splice(listeners.indexOf(listener), 1);
        resolve(message);
      });
    });
  }

  async function open(url, width, height) {
    const { targetId } = await send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await send("Target.attachToTarget", { targetId: targetId, flatten: true });
    const page = {
      events: [],
      send: (method, params) => send(method, params, sessionId),
      async evaluate(expression) {
        const result = await send(
          "Runtime.evaluate",
          { expression: expression, awaitPromise: true, returnByValue: true },
          sessionId
        );
        if (result.exceptionDetails) {
          throw new Error("in the page: " + JSON.stringify(result.exceptionDetails).slice(0, 800));
        }
        return result.result.value;
      },
      async screenshot(file) {
        const shot = await send("Page.captureScreenshot", { format: "png", captureBeyondViewport: false }, sessionId);
        fs.writeFileSync(file, Buffer.from(shot.data, "base64"));
      },
      async fullScreenshot(file) {
        const height = await page.evaluate("document.documentElement.scrollHeight");
        await page.send("Emulation.setDeviceMetricsOverride", {
          width: width, height: Math.ceil(height), deviceScaleFactor: 1, mobile: width < 500,
        });
        await page.screenshot(file);
        await page.send("Emulation.setDeviceMetricsOverride", {
          width: width, height: height0, deviceScaleFactor: 1, mobile: width < 500,
        });
      },
      async pdf(file) {
        const printed = await send("Page.printToPDF", { printBackground: true }, sessionId);
        fs.writeFileSync(file, Buffer.from(printed.data, "base64"));
      },
      close: () => send("Target.closeTarget", { targetId: targetId }),
    };
    const height0 = height;
    listeners.push(function (message) {
      if (message.sessionId !== sessionId) return;
      if (message.method === "Runtime.consoleAPICalled" || message.method === "Runtime.exceptionThrown" ||
          message.method === "Log.entryAdded" || message.method === "Network.requestWillBeSent") {
        page.events.push(message);
      }
    });
    await page.send("Network.enable");
    await page.send("Runtime.enable");
    await page.send("Log.enable");
    await page.send("Page.enable");
    await page.send("Emulation.setDeviceMetricsOverride", {
      width: width, height: height, deviceScaleFactor: 1, mobile: width < 500,
    });
    const loaded = waitFor((m) => m.sessionId === sessionId && m.method === "Page.loadEventFired", 60000);
    await page.send("Page.navigate", { url: url });
    await loaded;
    return page;
  }

  return Promise.resolve({
    open: open,
    send: send,
    log: () => log,
    close() {
      return new Promise(function (resolve) {
        child.on("exit", function () {
          // Chromium's helper processes may still be writing the profile when the browser
          // itself has exited: the removal is tried again, for up to ten seconds, while a
          // folder in it is not yet empty (rmSync's own retries cover only the top folder).
          let tries = 0;
          (function remove() {
            try {
              fs.rmSync(profile, { recursive: true, force: true });
              resolve();
            } catch (error) {
              if (++tries >= 100) throw error;
              setTimeout(remove, 100);
            }
          })();
        });
        child.kill();
      });
    },
  });
}

module.exports = { launch };
