// The page in headless Chromium, as a pilot and a script use it: the engine in the browser
// against the native programs on a smaller set of cases, then one walk through the page at
// 1280 px and at 390 px: the verdict on the first screen, touch targets of 44 px, a weight
// typed and stepped with the keyboard changing the verdict and the chart, "1,5" and "12 gal"
// noted at their field and never green, FLIGHT.dat downloaded and run through tolvane, the
// load sheet printed, a profile's markup shown as text, and nothing fetched.
//   node browser_test.js BUILD SOURCE [COUNT]
// Skipped (status 77) without chromium or pdftotext, unless TOLVANE_REQUIRE_BROWSER=1.
"use strict";

const { spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { launch } = require("./browser.js");
const { fixtureCases, generatedCases } = require("./cases.js");
const { nativeRuns, difference, writeCase } = require("./runs.js");

const [build, source] = process.argv.slice(2, 4).map((dir) => path.resolve(dir));
const count = Number(process.argv[4] || 150);

function have(tool) {
  return spawnSync("sh", ["-c", "command -v " + tool]).status === 0;
}

let passed = 0;
const failures = [];
function check(ok, what) {
  if (ok) passed += 1;
  else failures.push(what);
}

function inspectNative(dir, args) {
  const run = spawnSync(path.join(build, "tolvane-inspect"), args.concat([dir]));
  return { status: run.status, stdout: run.stdout.toString() };
}

async function settle(page) {
  // Every change is checked synchronously; one frame lets the page paint it.
  await page.evaluate("new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)))");
}

async function typeInto(page, selector, text) {
  await page.evaluate("(() => { const e = document.querySelector(" + JSON.stringify(selector) + "); e.focus(); e.select(); })()");
  await page.send("Input.insertText", { text: text });
  await settle(page);
}

async function press(page, key) {
  const code = { ArrowUp: 38, ArrowDown: 40 }[key];
  for (const type of ["rawKeyDown", "keyUp"]) {
    await page.send("Input.dispatchKeyEvent", { type: type, key: key, code: key, windowsVirtualKeyCode: code });
  }
  await settle(page);
}

const state = (page) =>
  page.evaluate(`({
    verdict: document.getElementById("verdict").dataset.verdict,
    chart: document.getElementById("chart").innerHTML,
    notes: Array.from(document.querySelectorAll(".field-notes li")).map((li) => li.textContent),
  })`);

// The engine in the browser against the native programs.
async function browserDifferential(browser, page, scratch) {
  const cases = fixtureCases(source).slice(0, 40).concat(generatedCases(97, count));
  const native = cases.map((c, i) => nativeRuns(build, path.join(scratch, "native" + i), c));
  const input = cases.map((c, i) => ({
    files: Object.fromEntries(Object.entries(c.files).map(([k, v]) => [k, Buffer.from(v).toString("base64")])),
    args: c.args,
    dir: path.join(scratch, "native" + i),
  }));
  const results = await page.evaluate(`(() => {
    const bytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const text = (b) => { if (b === null) return null; let s = ""; for (const x of b) s += String.fromCharCode(x); return btoa(s); };
    return ${JSON.stringify(input)}.map(function (c) {
      const files = {};
      for (const name of Object.keys(c.files)) files[name] = bytes(c.files[name]);
      const i = tolvane.inspect(files, c.args, { dir: c.dir, raw: true });
      const r = tolvane.run(files, { dir: c.dir, raw: true });
      return { inspect: { status: i.status, stdout: text(i.stdout), stderr: text(i.stderr), svg: text(i.svg), html: text(i.html), flight: text(i.flight) },
               run: { status: r.status, console: text(r.console), loadrep: text(r.loadrep) } };
    });
  })()`);
  const decode = (b64) => (b64 === null ? null : Buffer.from(b64, "base64"));
  results.forEach(function (result, i) {
    const engine = { inspect: {}, run: {} };
    for (const part of ["inspect", "run"]) {
      for (const key of Object.keys(result[part])) {
        engine[part][key] = key === "status" ? result[part][key] : decode(result[part][key]);
      }
    }
    const found = difference(native[i], engine);
    check(found === null, "in Chromium, " + cases[i].name + " [" + cases[i].args.join(" ") + "]: " + found);
  });
}

async function walk(browser, pageFile, width, height, scratch) {
  const page = await browser.open("file://" + pageFile, width, height);
  await page.evaluate("tolvane.ready.then(() => document.documentElement.dataset.ready === 'true' || new Promise((d) => setTimeout(d, 100)))");
  await settle(page);
  const at = width + " px: ";

  const first = await state(page);
  const native = JSON.parse(inspectNative(path.join(source, "examples"), ["--json"]).stdout);
  check(first.verdict === native.verdict.code, at + "the page opens on " + first.verdict + ", tolvane-inspect says " + native.verdict.code);
  const verdictBottom = await page.evaluate("document.getElementById('verdict').getBoundingClientRect().bottom");
  check(verdictBottom <= height, at + "the verdict ends " + verdictBottom + " px down, below the first screen");
  const wide = await page.evaluate("document.documentElement.scrollWidth");
  check(wide <= width, at + "the page is " + wide + " px wide");
  const small = await page.evaluate(`Array.from(document.querySelectorAll("button, input, select"))
      .filter((e) => e.offsetParent !== null)
      .map((e) => [e.id || e.dataset.station || e.textContent, e.getBoundingClientRect()])
      .filter(([, r]) => r.width < 44 || r.height < 44).map(([n, r]) => n + " " + r.width + "x" + r.height)`);
  check(small.length === 0, at + "touch targets under 44 px: " + small.join(", "));
  await page.screenshot("/tmp/page-" + width + ".png");

  // A weight typed: the verdict and the chart follow at once.
  await typeInto(page, '[data-station="Baggage area 1"]', "300");
  const typed = await state(page);
  check(typed.verdict === "OUTSIDE_LIMITS", at + "300 lb in a 120 lb baggage area gives " + typed.verdict);
  check(typed.chart !== first.chart, at + "the chart did not change with the loading");
  await typeInto(page, '[data-station="Baggage area 1"]', "30");
  // Stepped from the keyboard: ArrowUp adds 10.
  await press(page, "ArrowUp");
  const stepped = await page.evaluate("document.querySelector('[data-station=\"Baggage area 1\"]').value");
  check(stepped === "40", at + "ArrowUp on 30 gave " + stepped);

  for (const [text, hint] of [["1,5", "decimal comma"], ["12 gal", "reading stopped"]]) {
    await typeInto(page, '[data-station="Rear seats"]', text);
    const noted = await state(page);
    check(noted.verdict === "CHECK_INPUT", at + '"' + text + '" gives ' + noted.verdict);
    check(noted.notes.some((note) => note.includes(hint)), at + '"' + text + '" has no note at its field saying ' + hint + ": " + noted.notes);
  }
  await typeInto(page, '[data-station="Rear seats"]', "150");

  // FLIGHT.dat taken away and run through tolvane gives what the page showed.
  const downloads = path.join(scratch, "downloads" + width);
  fs.mkdirSync(downloads);
  await browser.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await page.evaluate("document.getElementById('download-flight').click()");
  const flight = path.join(downloads, "FLIGHT.dat");
  for (let i = 0; i < 100 && !fs.existsSync(flight); ++i) await new Promise((done) => setTimeout(done, 50));
  check(fs.existsSync(flight), at + "no FLIGHT.dat was downloaded");
  if (fs.existsSync(flight)) {
    const dir = path.join(scratch, "taken" + width);
    writeCase(dir, {
      "MODEL.dat": fs.readFileSync(path.join(source, "examples/MODEL.dat")),
      "AIRCRAFT.dat": fs.readFileSync(path.join(source, "examples/AIRCRAFT.dat")),
      "FLIGHT.dat": fs.readFileSync(flight),
    });
    const run = spawnSync(path.join(build, "tolvane"), [], { cwd: dir });
    const shown = await page.evaluate("tolvane.run(tolvane.page.files())");
    check(run.stdout.toString() === shown.console, at + "tolvane on the downloaded FLIGHT.dat says otherwise than the page's engine");
    fs.copyFileSync(path.join(source, "examples/PROFILE.toml"), path.join(dir, "PROFILE.toml"));
    const again = JSON.parse(inspectNative(dir, ["--json"]).stdout);
    const verdict = (await state(page)).verdict;
    check(again.verdict.code === verdict, at + "tolvane-inspect on the download says " + again.verdict.code + ", the page " + verdict);

    // The load sheet printed is the --html sheet of this loading.
    await page.evaluate("document.getElementById('print').click()");
    await settle(page);
    const sheet = await page.evaluate("document.getElementById('sheet').srcdoc");
    const question = await page.evaluate("tolvane.page.question()");
    spawnSync(path.join(build, "tolvane-inspect"), question.concat(["--html", path.join(dir, "sheet.html"), dir]));
    const mask = (html) => html.replace(/^<p class="made">.*$/m, "").replace(/<h1>[^<]*<\/h1>/, "");
    check(mask(sheet) === mask(fs.readFileSync(path.join(dir, "sheet.html"), "utf8")), at + "the sheet printed is not tolvane-inspect's --html of the loading");
  }
  // Nothing but the page itself is fetched: the downloads are the page's own blobs.
  const fetched = page.events
    .filter((e) => e.method === "Network.requestWillBeSent")
    .map((e) => e.params.request.url)
    .filter((url) => url !== "file://" + pageFile && !url.startsWith("blob:") && !url.startsWith("data:"));
  check(fetched.length === 0, at + "the page fetched " + fetched.join(", "));
  await page.close();
}

// A burn plan of several legs: the page opens on the plan it was made with, takes a leg added,
// typed and removed, asks the engine what tolvane-inspect is asked, and shows a refused leg at
// that leg.
async function planWalk(browser, pageFile, dir) {
  const page = await browser.open("file://" + pageFile, 390, 844);
  await page.evaluate("tolvane.ready.then(() => new Promise((d) => setTimeout(d, 100)))");
  const seen = () =>
    page.evaluate(`({
      verdict: document.getElementById("verdict").dataset.verdict,
      burns: tolvane.page.question().filter((a, i, all) => all[i - 1] === "--burn"),
      question: tolvane.page.question(),
      legs: Array.from(document.querySelectorAll("#legs .burn")).map((leg) => ({
        facts: leg.querySelector(".facts").textContent,
        notes: leg.querySelector(".field-notes").textContent,
        refused: leg.querySelector("input.refused") !== null })),
      plan: document.getElementById("burn-plan").textContent,
    })`);
  const agrees = async function (what) {
    const now = await seen();
    const native = inspectNative(dir, ["--json"].concat(now.question));
    const code = native.status === 64 ? "CHECK_INPUT" : JSON.parse(native.stdout).verdict.code;
    check(now.verdict === code, "burn plan, " + what + ": the page says " + now.verdict + ", tolvane-inspect " + code);
    return now;
  };

  let now = await agrees("as made");
  check(now.burns.join(" ") === "10gal@Fuel 20gal@Fuel", "the page opened on the burns " + now.burns.join(" "));
  check(now.legs.length === 2 && now.legs.every((leg) => /gal\) from Fuel/.test(leg.facts)), "the legs show " + JSON.stringify(now.legs));
  check(/2 legs/.test(now.plan), "the plan reads " + now.plan);

  await page.evaluate("document.getElementById('add-leg').click()");
  await typeInto(page, '[data-burn="3"]', "5");
  now = await agrees("a third leg");
  check(now.burns.join(" ") === "10gal@Fuel 20gal@Fuel 5gal@Fuel", "with a third leg the burns are " + now.burns.join(" "));

  // Together more than the tank holds: refused, at the leg that makes it so.
  await typeInto(page, '[data-burn="3"]', "15");
  now = await agrees("more than the tank holds");
  check(now.verdict === "CHECK_INPUT", "three legs beyond the tank give " + now.verdict);
  check(now.legs.map((leg) => leg.refused).join() === "false,false,true", "the refusal is at " + JSON.stringify(now.legs));
  check(/more fuel than Fuel holds/.test(now.legs[2].notes), "leg 3's note is " + now.legs[2].notes);

  await page.evaluate("document.querySelector('[aria-label=\"Remove burn 1\"]').click()");
  await settle(page);
  now = await agrees("the first leg removed");
  check(now.burns.join(" ") === "20gal@Fuel 15gal@Fuel", "with the first leg removed the burns are " + now.burns.join(" "));
  await page.screenshot("/tmp/page-plan.png");
  await page.close();
}

async function main() {
  for (const tool of ["chromium", "pdftotext"]) {
    if (!have(tool)) {
      if (process.env.TOLVANE_REQUIRE_BROWSER === "1") {
        console.log("FAILED: " + tool + " is missing and TOLVANE_REQUIRE_BROWSER=1");
        process.exit(1);
      }
      console.log("SKIPPED: " + tool + " is missing (Debian: chromium, poppler-utils)");
      process.exit(77);
    }
  }
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tolvane-page-browser-"));
  const browser = await launch();
  try {
    const page = path.join(scratch, "example.html");
    spawnSync(path.join(build, "tolvane-inspect"), ["--page", page, path.join(source, "examples")]);
    // A profile whose texts are markup: shown as text, never as markup.
    const hostile = path.join(scratch, "hostile");
    writeCase(hostile, {
      "MODEL.dat": fs.readFileSync(path.join(source, "examples/MODEL.dat")),
      "AIRCRAFT.dat": fs.readFileSync(path.join(source, "examples/AIRCRAFT.dat")),
      "FLIGHT.dat": "170 37\n",
      "PROFILE.toml": 'registration = "<script>window.owned = 1</script>"\n[[station]]\nname = "<b>Front</b> & <i>seats</i>"\narm = 37.0\n',
    });
    const hostilePage = path.join(scratch, "hostile.html");
    spawnSync(path.join(build, "tolvane-inspect"), ["--page", hostilePage, hostile]);

    const opened = await browser.open("file://" + page, 1280, 900);
    await opened.evaluate("tolvane.ready");
    await browserDifferential(browser, opened, scratch);
    await opened.close();

    for (const [width, height] of [[1280, 900], [390, 844]]) await walk(browser, page, width, height, scratch);
    const planned = path.join(scratch, "plan.html");
    spawnSync(path.join(build, "tolvane-inspect"), ["--page", planned, "--burn", "10gal", "--burn", "20gal", path.join(source, "examples")]);
    await planWalk(browser, planned, path.join(source, "examples"));

    const shown = await browser.open("file://" + hostilePage, 390, 844);
    await shown.evaluate("tolvane.ready.then(() => new Promise((d) => setTimeout(d, 100)))");
    const seen = await shown.evaluate(`({
      label: document.querySelector("#rows label").textContent,
      markup: document.querySelectorAll("#rows b, #rows i, header script").length,
      owned: window.owned === 1,
      title: document.title,
      csp: document.querySelector('meta[http-equiv="Content-Security-Policy"]').content,
    })`);
    check(seen.label === "<b>Front</b> & <i>seats</i>", "a station's markup is not shown as text: " + seen.label);
    check(seen.markup === 0 && !seen.owned, "a profile's markup became markup on the page");
    check(seen.title === "<script>window.owned = 1</script>", "the title is " + seen.title);
    check(/default-src 'none'/.test(seen.csp), "the page's policy allows the network: " + seen.csp);
    await shown.close();
  } finally {
    await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  for (const failure of failures.slice(0, 20)) console.log("FAILED: " + failure);
  console.log(passed + " passed, " + failures.length + " failed");
  process.exitCode = failures.length === 0 ? 0 : 1;
}

main().catch(function (error) {
  console.log("FAILED: " + (error.stack || error));
  process.exitCode = 1;
});
