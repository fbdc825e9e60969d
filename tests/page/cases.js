// The cases the page's engine is held to against the native programs: the examples, the
// end-to-end fixtures, and sheets, profiles and option sets generated from a fixed seed. Each
// case is {name, files: {NAME: bytes}, args}; the runs are tolvane-inspect with `args` and
// tolvane, in a directory holding the files.
"use strict";

const fs = require("fs");
const path = require("path");

const kInputs = ["MODEL.dat", "AIRCRAFT.dat", "FLIGHT.dat", "PROFILE.toml", "load.toml"];

// The directories of checked-in files: each one case with no option and one with the ones a
// pilot uses most.
function fixtureCases(source) {
  const dirs = [path.join(source, "examples")];
  for (const parent of ["examples", "tests/e2e"]) {
    for (const name of fs.readdirSync(path.join(source, parent)).sort()) {
      const dir = path.join(source, parent, name);
      if (fs.statSync(dir).isDirectory()) dirs.push(dir);
    }
  }
  const cases = [];
  for (const dir of dirs) {
    const files = {};
    for (const name of kInputs) {
      const file = path.join(dir, name);
      if (fs.existsSync(file) && fs.statSync(file).isFile()) files[name] = fs.readFileSync(file);
    }
    const label = path.relative(source, dir);
    cases.push({ name: label, files: files, args: [] });
    cases.push({ name: label + " --json", files: files, args: ["--json", "--svg", "chart.svg", "--html", "sheet.html"] });
    const asks = files["PROFILE.toml"]
      ? ["--burn", "10gal", "--room", "Fuel", "--room", "95"]
      : ["--burn", "180@48", "--room", "95", "--room", "0"];
    cases.push({ name: label + " burn and rooms", files: files, args: asks.concat(["--json"]) });
    if (files["load.toml"]) {
      cases.push({
        name: label + " --load",
        files: files,
        args: ["--load", "load.toml", "--write-flight", "out.dat", "--svg", "chart.svg"],
      });
    }
  }
  return cases;
}

// A small fast generator (mulberry32), so that the cases are the same on every machine.
function generator(seed) {
  let state = seed >>> 0;
  const next = function () {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const rng = {
    next: next,
    int: (n) => Math.floor(next() * n),
    chance: (p) => next() < p,
    pick: (list) => list[Math.floor(next() * list.length)],
  };
  return rng;
}

// A number as a pilot, a spreadsheet or a hostile file writes one: plain, with a point or an
// exponent, very long, past the double range or below it, subnormal, or a slip.
function numberText(rng, around) {
  const value = around * (0.5 + rng.next());
  switch (rng.int(24)) {
    case 0:
      return String(Math.round(value));
    case 1:
      return value.toFixed(1);
    case 2:
      return value.toFixed(2);
    case 3:
      return (value / 100).toFixed(3) + "e2";
    case 4:
      return "+" + Math.round(value);
    case 5:
      return rng.pick([".5", "150.", "-0", "0", "00012", "1E+02", "2.5E-1"]);
    case 6:
      return value.toFixed(1).replace(".", ",");
    case 7:
      return rng.pick(["1e309", "-1e309", "1e-400", "4.9e-324", "2.2250738585072011e-308", "1e308", "1.7976931348623157e308"]);
    case 8:
      return String(Math.round(value)) + "0".repeat(rng.int(30)) + "." + "9".repeat(rng.int(40));
    case 9:
      return "0." + "0".repeat(rng.int(20)) + String(rng.int(1e9));
    case 10:
      return rng.pick(["abc", "#", "// note", "1,100", "12 gal", "nan", "inf", "0x1A", "--5"]);
    case 11:
      return (value * 1e-3).toPrecision(17);
    case 12:
      return String(Math.round(value)) + "." + String(rng.int(1000)).padStart(3, "0") + "e-" + rng.int(330);
    default:
      return value.toFixed(rng.int(4));
  }
}

function separator(rng) {
  return rng.pick([" ", " ", " ", "\t", "  ", " \t "]);
}

function lineEnd(rng, crlf) {
  return crlf ? "\r\n" : rng.chance(0.05) ? "\n\n" : "\n";
}

function modelText(rng) {
  const crlf = rng.chance(0.1);
  const min = 1000 + rng.int(1000);
  const max = min + 500 + rng.int(2000);
  const fwd = 30 + rng.int(40);
  const aft = fwd + 5 + rng.int(20);
  const pairs = [
    [min, fwd], [min + (max - min) * rng.next(), fwd], [max, fwd + 5 * rng.next()],
    [min, aft], [max - 100 * rng.next(), aft], [max, aft - 3 * rng.next()],
  ];
  let text = rng.chance(0.05) ? "\ufeff" : "";
  const shown = rng.chance(0.85) ? 6 : rng.int(7);
  for (let i = 0; i < shown; ++i) {
    const [weight, cg] = pairs[i];
    const w = rng.chance(0.9) ? weight.toFixed(rng.int(3)) : numberText(rng, weight);
    const c = rng.chance(0.9) ? cg.toFixed(rng.int(3)) : numberText(rng, cg);
    text += w + separator(rng) + c + lineEnd(rng, crlf);
  }
  return { text: text, min: min, max: max, fwd: fwd, aft: aft };
}

function itemsText(rng, count, arms, crlf) {
  let text = "";
  for (let i = 0; i < count; ++i) {
    const weight = rng.chance(0.9) ? String(rng.int(300) + (rng.chance(0.3) ? rng.int(10) / 10 : 0)) : numberText(rng, 150);
    const arm = rng.chance(0.8) ? rng.pick(arms) : rng.chance(0.9) ? (20 + rng.int(100)).toString() : numberText(rng, 50);
    text += weight + separator(rng) + arm + lineEnd(rng, crlf);
    if (rng.chance(0.03)) text += rng.pick(["1,5 37\n", "bags 30\n", "# rear\n", "170\n37\n", "12 gal 48\n"]);
  }
  return text;
}

function aircraftText(rng, arms) {
  const count = 1 + rng.int(4);
  const crlf = rng.chance(0.1);
  const written = rng.chance(0.9) ? String(count) : rng.pick(["010", "0x3", String(count + 2), "2147483647", "abc", "-1", "3.0"]);
  return written + lineEnd(rng, crlf) + itemsText(rng, count, arms, crlf);
}

// A profile around the arms the sheets use, now and then with a fault in it (a misspelt key,
// a value that is no number, a name that is markup, envelopes that cross).
function profileText(rng, model, arms) {
  const lines = [];
  const quote = (text) => JSON.stringify(text);
  if (rng.chance(0.8)) lines.push("registration = " + quote(rng.pick(["N4712T", "G-ABCD", "<b>N1</b>", "D-E&FG"])));
  if (rng.chance(0.6)) lines.push("type = " + quote(rng.pick(["Example Skyfarer", "Twin \"Star\"", "</script><i>x</i>"])));
  if (rng.chance(0.1)) lines.push('units = "' + rng.pick(["kg,mm", "kg,cm", "kg,m", "lb,in", "st,ft"]) + '"');
  if (rng.chance(0.1)) lines.push("mac = { leading_edge = " + model.fwd + ", length = " + (20 + rng.int(50)) + " }");
  if (rng.chance(0.5)) lines.push("max_ramp_weight = " + (model.max + rng.int(20)));
  if (rng.chance(0.4)) lines.push("max_landing_weight = " + (model.max - rng.int(100)));
  if (rng.chance(0.4)) lines.push("max_zero_fuel_weight = " + (model.max - 100 - rng.int(400)));
  if (rng.chance(0.05)) lines.push("max_ramp_wieght = 10");
  const names = ["Front seats", "Rear seats", "Baggage area 1", "Baggage area 2", "Nose locker", "Cargo <pod>"];
  let fuelDone = false;
  arms.forEach(function (arm, i) {
    lines.push("", "[[station]]", "name = " + quote(names[i % names.length]));
    lines.push("arm = " + (rng.chance(0.95) ? arm : rng.pick(["1e-400", '"48"', "1e999", "-0.0"])));
    if (!fuelDone && rng.chance(0.4)) {
      fuelDone = true;
      const unit = rng.pick(["gal", "L"]);
      lines.push(
        "fuel = { density = " + rng.pick(["6.0", "0.72", "6"]) + ', unit = "' + unit + '", usable = ' +
          (20 + rng.int(200)) + (rng.chance(0.7) ? ", taxi = " + rng.pick(["1.2", "0.5", "2"]) : "") + " }"
      );
    } else if (rng.chance(0.7)) {
      lines.push("max = " + (50 + rng.int(400)));
    }
  });
  if (rng.chance(0.15) && arms.length >= 2) {
    lines.push("", "[[limit]]", 'name = "Baggage"', "stations = [" + quote(names[0]) + ", " + quote(names[1]) + "]", "max = " + (100 + rng.int(300)));
  }
  if (rng.chance(0.3)) {
    for (const name of rng.chance(0.5) ? ["Normal", "Utility"] : ["Normal"]) {
      const top = name === "Normal" ? model.max : model.max - 200;
      const forward = rng.chance(0.9)
        ? "[[" + model.min + ", " + model.fwd + "], [" + top + ", " + (model.fwd + 3) + "]]"
        : "[[" + top + ", " + model.fwd + "], [" + model.min + ", " + (model.fwd + 3) + "]]";
      lines.push("", "[[envelope]]", "name = " + quote(name), "forward = " + forward,
        "aft = [[" + model.min + ", " + model.aft + "], [" + top + ", " + model.aft + "]]");
    }
  }
  return { text: lines.join("\n") + "\n", names: names.slice(0, arms.length), fuel: fuelDone };
}

function loadText(rng, profile) {
  const lines = [];
  for (const name of profile.names) {
    if (rng.chance(0.3)) continue;
    lines.push(JSON.stringify(name) + " = " + rng.pick(["170", "[190, 170]", '"12 gal"', '"40 gal"', "1,5", '"1,5 gal"', "30", "-5"]));
  }
  if (rng.chance(0.1)) lines.push('"Nowhere" = 10');
  return lines.join("\n") + "\n";
}

function optionsFor(rng, profile) {
  const args = [];
  if (rng.chance(0.5)) args.push("--json");
  if (rng.chance(0.3)) args.push("--svg", rng.pick(["chart.svg", "out/../chart.svg"]).replace("out/../", ""));
  if (rng.chance(0.2)) args.push("--html", "sheet.html");
  if (rng.chance(0.35)) {
    const burns = ["180@48", "60@37", "0@48", "5000@48", "1,5@48", "-3@48", "30@inf"];
    if (profile) burns.push("10gal", "5L", "20@" + profile.names[0], "3gal@" + profile.names[0], "12 gal@Fuel");
    args.push("--burn", rng.pick(burns));
  }
  for (let rooms = rng.int(4); rooms > 0; --rooms) {
    args.push("--room", rng.chance(0.5) || !profile ? rng.pick(["95", "37", "48", "0", "-20", "1e300", "abc"]) : rng.pick(profile.names));
  }
  if (profile && rng.chance(0.2)) args.push("--category", rng.pick(["Normal", "Utility", "Aerobatic"]));
  if (rng.chance(0.08)) args.push("--units", rng.pick(["kg,mm", "kg,cm", "kg,m", "lb,in", "lb"]));
  if (rng.chance(0.08)) args.push("--mac", rng.pick(["25.9,58.8", "30,40", "1,0"]));
  if (rng.chance(0.03)) args.push(rng.pick(["--brun", "--version", "--help", "--json=1"]));
  if (profile && rng.chance(0.15)) {
    args.push("--load", "load.toml");
    if (rng.chance(0.5)) args.push("--write-flight", "out.dat");
  }
  return args;
}

// `count` generated cases from `seed`.
function generatedCases(seed, count) {
  const rng = generator(seed);
  const cases = [];
  for (let i = 0; i < count; ++i) {
    const model = modelText(rng);
    const arms = [];
    for (let n = 2 + rng.int(4); n > 0; --n) arms.push(String(model.fwd - 10 + rng.int(60)) + (rng.chance(0.3) ? ".5" : ""));
    const files = { "MODEL.dat": model.text };
    if (rng.chance(0.97)) files["AIRCRAFT.dat"] = aircraftText(rng, arms);
    if (rng.chance(0.97)) files["FLIGHT.dat"] = itemsText(rng, rng.int(8), arms, rng.chance(0.1));
    let profile = null;
    if (rng.chance(0.5)) {
      profile = profileText(rng, model, arms);
      files["PROFILE.toml"] = profile.text;
      files["load.toml"] = loadText(rng, profile);
    }
    const encoded = {};
    for (const name of Object.keys(files)) encoded[name] = Buffer.from(files[name], "utf8");
    cases.push({ name: "generated " + i + " (seed " + seed + ")", files: encoded, args: optionsFor(rng, profile) });
  }
  return cases;
}

module.exports = { fixtureCases, generatedCases };
