// The page's engine against the native programs, byte for byte, in node: the examples, the
// end-to-end fixtures, and a few thousand generated sheets, profiles and option sets from a
// fixed seed. Every number the engine prints passes through the charconv shims, so this is
// also their test in the build that uses them.
//   node engine_test.js BUILD SOURCE [COUNT] [SEED]
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawnSync } = require("child_process");
const { fixtureCases, generatedCases } = require("./cases.js");
const { engineFromPage, nativeRuns, engineRuns, difference } = require("./runs.js");

async function main() {
  const [build, source] = process.argv.slice(2, 4).map((dir) => path.resolve(dir));
  const count = Number(process.argv[4] || 3000);
  const seed = Number(process.argv[5] || 20240611);
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tolvane-page-engine-"));
  try {
    // The engine as a page holds it: a page written by the program under test.
    const page = path.join(scratch, "page.html");
    const made = spawnSync(path.join(build, "tolvane-inspect"), ["--page", page, path.join(source, "examples")]);
    if (made.status !== 0) throw new Error("tolvane-inspect --page failed: " + made.stdout + made.stderr);
    const engine = engineFromPage(page, "/aircraft");
    await engine.ready;

    const cases = fixtureCases(source).concat(generatedCases(seed, count));
    let passed = 0;
    const failures = [];
    cases.forEach(function (testCase, index) {
      const dir = path.join(scratch, "case" + index);
      const native = nativeRuns(build, dir, testCase);
      const found = difference(native, engineRuns(engine, dir, testCase));
      if (found === null) {
        passed += 1;
      } else {
        failures.push(testCase.name + " [" + testCase.args.join(" ") + "]: " + found);
      }
    });
    for (const failure of failures.slice(0, 10)) console.log("FAILED: " + failure + "\n");
    console.log(passed + " passed, " + failures.length + " failed");
    process.exitCode = failures.length === 0 ? 0 : 1;
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch(function (error) {
  console.log("FAILED: " + (error.stack || error));
  process.exitCode = 1;
});
