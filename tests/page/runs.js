// What the tests compare: a case run by the native programs in a scratch directory, the same
// case run by the page's engine (loaded from a page tolvane-inspect --page wrote, as a browser
// loads it), and the comparison, byte for byte but for the load sheet's time stamp.
"use strict";

const { spawnSync } = require("child_process");
const fs = require("fs");
const path = require("path");

// The engine of `page` (the HTML file), for node: its scripts run as the page runs them.
function engineFromPage(page, home) {
  const html = fs.readFileSync(page, "utf8");
  const script = function (id) {
    const match = new RegExp('<script[^>]*id="' + id + '"[^>]*>([\\s\\S]*?)</script>').exec(html);
    if (!match) throw new Error(page + " has no script " + id);
    return match[1];
  };
  const wasm = Buffer.from(script("tolvane-wasm").trim(), "base64");
  const module = { exports: {} };
  const make = new Function(
    "require", "__dirname", "module", "exports",
    script("tolvane-engine") + "\n" + script("tolvane-api") + "\nreturn { createTolvaneEngine, tolvaneEngine };"
  );
  const { createTolvaneEngine, tolvaneEngine } = make(require, path.dirname(page), module, module.exports);
  return tolvaneEngine(createTolvaneEngine, new Uint8Array(wasm), home);
}

// The outputs a case's options name, by the key the engine gives them under.
function outputsOf(args) {
  const named = {};
  for (const [key, option] of [["svg", "--svg"], ["html", "--html"], ["flight", "--write-flight"]]) {
    for (let i = 0; i < args.length; ++i) {
      if (args[i] === "--") break;
      if (args[i] === option && i + 1 < args.length) named[key] = args[i + 1];
      else if (args[i].startsWith(option + "=")) named[key] = args[i].slice(option.length + 1);
    }
  }
  return named;
}

function writeCase(dir, files) {
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  for (const name of Object.keys(files)) fs.writeFileSync(path.join(dir, name), files[name]);
}

function readIfThere(file) {
  try {
    return fs.readFileSync(file);
  } catch (e) {
    return null;
  }
}

// The native programs on a case in `dir`: {inspect: {status, stdout, stderr, svg, html,
// flight}, run: {status, console, loadrep}}, all bytes.
function nativeRuns(build, dir, testCase) {
  writeCase(dir, testCase.files);
  const inspect = spawnSync(path.join(build, "tolvane-inspect"), testCase.args, { cwd: dir, timeout: 60000 });
  const result = { inspect: { status: inspect.status, stdout: inspect.stdout, stderr: inspect.stderr } };
  const named = outputsOf(testCase.args);
  for (const key of ["svg", "html", "flight"]) {
    result.inspect[key] = named[key] ? readIfThere(path.join(dir, named[key])) : null;
  }
  writeCase(dir, testCase.files);
  const run = spawnSync(path.join(build, "tolvane"), [], { cwd: dir, timeout: 60000 });
  result.run = { status: run.status, console: run.stdout, loadrep: readIfThere(path.join(dir, "loadrep.out")) };
  fs.rmSync(dir, { recursive: true, force: true });
  return result;
}

// The same runs by the engine, in a directory of the same name.
function engineRuns(engine, dir, testCase) {
  return {
    inspect: engine.inspect(testCase.files, testCase.args, { dir: dir, raw: true }),
    run: engine.run(testCase.files, { dir: dir, raw: true }),
  };
}

// The load sheet's line that says when it was made is the one output that depends on the
// clock: it is left out of the comparison.
function withoutTimeStamp(bytes) {
  if (bytes === null) return null;
  return Buffer.from(bytes).toString("latin1").replace(/^<p class="made">.*$/m, "<p class=\"made\">");
}

function same(a, b) {
  if (a === null || b === null) return a === b;
  return Buffer.compare(Buffer.from(a), Buffer.from(b)) === 0;
}

// The first difference between the native runs and the engine's, in words; null when none.
function difference(native, engine) {
  for (const part of ["inspect", "run"]) {
    for (const key of Object.keys(native[part])) {
      const a = native[part][key];
      const b = engine[part][key];
      if (key === "status") {
        if (a !== b) return part + " status: native " + a + ", engine " + b;
        continue;
      }
      const equal = key === "html" ? withoutTimeStamp(a) === withoutTimeStamp(b) : same(a, b);
      if (!equal) {
        const x = a === null ? "(none)" : Buffer.from(a).toString("latin1");
        const y = b === null ? "(none)" : Buffer.from(b).toString("latin1");
        let at = 0;
        while (at < x.length && x[at] === y[at]) ++at;
        return (
          part + " " + key + " differs at byte " + at + ":\n  native: " + JSON.stringify(x.slice(Math.max(0, at - 80), at + 80)) +
          "\n  engine: " + JSON.stringify(y.slice(Math.max(0, at - 80), at + 80))
        );
      }
    }
  }
  return null;
}

module.exports = { engineFromPage, nativeRuns, engineRuns, difference, writeCase };
