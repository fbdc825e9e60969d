// The what-if page's measurements (make bench, never a test): its size raw and gzipped, the
// time from opening it to the first verdict against opening an empty page in the same
// browser, and the time of one recomputation, each with its goal.
//   node bench/page_bench.js TOLVANE_INSPECT SOURCE
"use strict";

const { spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { launch } = require("../tests/page/browser.js");

function median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The times of `count` recomputations in the open page `tab`, after `change` (an expression run
// in the page first), less the first ten, which warm the engine up.
async function recomputations(tab, change, count) {
  const times = await tab.evaluate(`(() => {
    ${change};
    const times = [];
    for (let i = 0; i < ${count}; ++i) {
      const t0 = performance.now();
      tolvane.page.recompute();
      times.push(performance.now() - t0);
    }
    return times;
  })()`);
  return times.slice(10);
}

function timesText(times) {
  return "median " + median(times).toFixed(1) + " ms, slowest " + Math.max(...times).toFixed(1) + " ms";
}

const ready = "tolvane.ready.then(() => new Promise(function wait(done) { document.documentElement.dataset.ready ? done() : setTimeout(() => wait(done), 1); }))";

async function main() {
  const [inspect, source] = process.argv.slice(2, 4).map((p) => path.resolve(p));
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tolvane-page-bench-"));
  const browser = await launch();
  try {
    const page = path.join(scratch, "page.html");
    const made = spawnSync(inspect, ["--page", page, path.join(source, "examples")]);
    if (made.status !== 0) throw new Error("no page: " + made.stdout + made.stderr);
    const bytes = fs.readFileSync(page);
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    console.log("page size: " + (bytes.length / 1024).toFixed(0) + " KiB raw, " + (gzipped / 1024).toFixed(0) +
      " KiB gzipped (goal: under 1 MB, as small as it can be made)");

    const empty = path.join(scratch, "empty.html");
    fs.writeFileSync(empty, "<!DOCTYPE html><title>empty</title><p>empty</p>");
    const opening = [];
    const blank = [];
    for (let i = 0; i < 7; ++i) {
      let t0 = Date.now();
      let tab = await browser.open("file://" + empty, 1280, 900);
      blank.push(Date.now() - t0);
      await tab.close();
      t0 = Date.now();
      tab = await browser.open("file://" + page, 1280, 900);
      await tab.evaluate(ready);
      opening.push(Date.now() - t0);
      if (i === 6) {
        const times = await recomputations(tab, "", 60);
        console.log("one recomputation (the example: JSON, chart, 4 rooms, the page redrawn): " + timesText(times) +
          " (goal: within a display frame, 16 ms)");
      }
      await tab.close();
    }
    console.log("opening to the first verdict: median " + median(opening) + " ms, against " + median(blank) +
      " ms for an empty page in the same browser (+" + (median(opening) - median(blank)) + " ms)");

    // A burn plan: each leg checked at every tenth; a plan refused is asked again by halving to
    // find the leg refused.
    const planned = path.join(scratch, "plan.html");
    spawnSync(inspect, ["--page", planned, "--burn", "10gal", "--burn", "20gal", path.join(source, "examples")]);
    const tab = await browser.open("file://" + planned, 1280, 900);
    await tab.evaluate(ready);
    for (const [what, last] of [["a burn plan of 2 legs", "20"], ["the same plan refused at its second leg", "40"]]) {
      const change = `const leg = document.querySelector('[data-burn="2"]'); leg.value = ${JSON.stringify(last)};
        leg.dispatchEvent(new Event("input"))`;
      console.log("one recomputation, " + what + ": " + timesText(await recomputations(tab, change, 40)) + " (goal: 16 ms)");
    }
    await tab.close();
  } finally {
    await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch(function (error) {
  console.error(error);
  process.exitCode = 1;
});
