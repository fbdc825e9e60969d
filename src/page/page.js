// The what-if page: the loading as rows a pilot changes, and at every change tolvane-inspect run
// on it by the engine, every figure and word shown as the engine gives them. The page keeps the
// loading as the flight sheet (FLIGHT.dat) tolvane reads: one line a row, each weight as typed,
// so that what the engine checked is what the pilot takes away. It computes no figure itself.
"use strict";

(function () {
  const data = JSON.parse(document.getElementById("tolvane-files").textContent);
  const byId = function (id) {
    return document.getElementById(id);
  };

  function bytesOfBase64(text) {
    const binary = atob(text.trim());
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  const files = {};
  for (const name of Object.keys(data.files)) files[name] = bytesOfBase64(data.files[name]);
  const wasm = bytesOfBase64(byId("tolvane-wasm").textContent);
  const tolvane = tolvaneEngine(createTolvaneEngine, wasm, data.directory);
  window.tolvane = tolvane;

  byId("aircraft").textContent = document.title;

  // What the page was made with: the options that shape every run (--units, --mac), and the
  // burn plan and category it starts from.
  const fixedArgs = [];
  const startBurns = [];
  let category = "";
  for (let i = 0; i + 1 < data.args.length; i += 2) {
    const [option, value] = [data.args[i], data.args[i + 1]];
    if (option === "--burn") startBurns.push(value);
    else if (option === "--category") category = value;
    else fixedArgs.push(option, value);
  }

  const state = {
    rows: [], // {kind: "station" | "item" | "rest", ...}; see rowsFrom
    edited: false, // the original FLIGHT.dat stands until the first change
    lineRows: [], // the row of each line of the flight sheet, for notes at their field
    legs: [], // the burn plan's legs as typed, in order; see legOf
    units: "lb,in",
    stations: [], // the profile's stations as the engine reports them
    last: null, // the last run's JSON document
    fuelCache: new Map(),
    burnNotes: [], // the last run's notes on the burn plan, shown at its legs
  };
  const hasProfile = "PROFILE.toml" in files;

  function words(kind, value) {
    return value === null || value === undefined ? "-" : tolvane.words(state.units, kind, value);
  }

  // Text from the files or the profile, set as the sheet and the chart set it: through the
  // engine's one escaping, so that a name is shown as text and never as markup.
  function setText(element, text) {
    element.innerHTML = tolvane.escaped(String(text));
  }

  function make(tag, className, text) {
    const element = document.createElement(tag);
    if (className) element.className = className;
    if (text !== undefined) setText(element, text);
    return element;
  }

  // A field for a figure as typed: the decimal keyboard on a phone and no correction of the
  // text; `key` finds it again when its rows are built anew, and `typed` takes each edit.
  function figureInput(value, key, typed) {
    const input = document.createElement("input");
    input.type = "text";
    input.inputMode = "decimal";
    input.autocomplete = "off";
    input.spellcheck = false;
    input.value = value;
    input.dataset.key = key;
    input.addEventListener("input", () => typed(input.value));
    return input;
  }

  // The engine's JSON document, or null where it wrote none.
  function parsed(text) {
    try {
      return JSON.parse(text);
    } catch (e) {
      return null;
    }
  }

  function decode(bytes) {
    return new TextDecoder().decode(bytes);
  }

  // ---- The loading as rows ----

  // The rows of the loading the engine read in `doc`: with a profile one a station, holding
  // what the sheet loads there (a station's one item as it was typed; fuel as its volume at the
  // ramp); the items at no station, or all of them without a profile, one a row; and the text
  // of the sheet where reading stopped, as it stands.
  function rowsFrom(doc) {
    const rows = [];
    const items = doc.flight && doc.flight.items ? doc.flight.items : [];
    const atStation = new Map();
    for (const item of items) {
      if (item.station === undefined || !hasProfile) continue;
      if (!atStation.has(item.station)) atStation.set(item.station, []);
      atStation.get(item.station).push(item);
    }
    for (const station of doc.stations || []) {
      const held = atStation.get(station.name) || [];
      let text = "";
      if (station.fuel) {
        if (held.length > 0) {
          text = tolvane.rampVolume(station.weight, station.fuel.density, station.fuel.taxi);
        }
      } else if (held.length === 1) {
        text = held[0].weight.text;
      } else if (held.length > 1) {
        text = tolvane.words(state.units, "shortest", station.weight);
      }
      rows.push({
        kind: "station",
        name: station.name,
        arm: tolvane.words(state.units, "shortest", station.arm),
        fuel: station.fuel || null,
        text: text,
        lines: held.map(function (item) {
          return item.weight.line;
        }),
      });
    }
    for (const item of items) {
      if (hasProfile && item.station !== undefined) continue;
      rows.push({ kind: "item", text: item.weight.text, arm: item.arm.text, lines: [item.weight.line] });
    }
    const stop = doc.flight && doc.flight.stop;
    if (stop && stop.how !== "the file ends" && files["FLIGHT.dat"]) {
      const rest = restOfSheet(files["FLIGHT.dat"], stop.line, stop.column);
      if (rest.trim() !== "") rows.push({ kind: "rest", text: rest, lines: [stop.line] });
    }
    return rows;
  }

  // The sheet's text from LINE:COLUMN on, its line ends as blanks: it reads the same.
  function restOfSheet(bytes, line, column) {
    let at = 0;
    for (let seen = 1; seen < line && at < bytes.length; ++at) {
      if (bytes[at] === 10) ++seen;
    }
    return decode(bytes.subarray(Math.min(bytes.length, at + column - 1))).replace(/\s+/g, " ").trim();
  }

  // The flight sheet of the rows, and the row of each line: "WEIGHT ARM" a row, as typed; fuel
  // as the takeoff weight that the engine makes of its volume at the ramp (a figure it cannot
  // make is left as typed, with its unit, so that the reading notes it there).
  function flightSheet() {
    const lines = [];
    const owners = [];
    for (const row of state.rows) {
      const text = row.text.trim();
      if (row.kind === "rest") {
        if (text !== "") {
          lines.push(text);
          owners.push(row);
        }
        continue;
      }
      if (row.kind === "item") {
        const arm = row.arm.trim();
        if (text === "" && arm === "") continue;
        lines.push(arm === "" ? text : text + " " + arm);
        owners.push(row);
        continue;
      }
      row.fuelError = null;
      if (text === "") continue;
      if (row.fuel) {
        const fuel = fuelLine(row, text);
        if (fuel.line === null) {
          row.fuelError = fuel.errors;
          lines.push(text + " " + row.fuel.unit + " " + row.arm);
        } else {
          lines.push(fuel.line);
        }
      } else {
        lines.push(text + " " + row.arm);
      }
      owners.push(row);
    }
    return { text: lines.map((line) => line + "\n").join(""), owners: owners };
  }

  // The flight sheet line of fuel `text` at the ramp, in the station's unit, as --load makes
  // it: {line} or {line: null, errors}.
  function fuelLine(row, text) {
    const key = row.name + "\u0000" + text;
    if (state.fuelCache.has(key)) return state.fuelCache.get(key);
    const load = JSON.stringify(row.name) + " = " + JSON.stringify(text + " " + row.fuel.unit) + "\n";
    const run = tolvane.inspect(
      Object.assign({}, files, { "load.toml": load }),
      ["--json", "--load", "load.toml", "--write-flight", "fuel.dat"]
    );
    let result;
    if (run.flight !== null && run.flight.trim() !== "") {
      result = { line: run.flight.trim() };
    } else {
      const doc = parsed(run.stdout);
      result = { line: null, errors: doc ? doc.errors : [run.stderr] };
    }
    if (state.fuelCache.size > 500) state.fuelCache.clear();
    state.fuelCache.set(key, result);
    return result;
  }

  // ---- The question asked of the engine ----

  // A leg of the burn plan as --burn takes it, or null for a leg left empty, which is no leg.
  function legArg(leg) {
    const amount = leg.amount.trim();
    if (amount === "") return null;
    if (leg.unit === "arm") return amount + "@" + leg.at.trim();
    const volume = leg.unit === "weight" ? "" : leg.unit;
    return amount + volume + "@" + leg.at;
  }

  function typedLegs() {
    return state.legs.filter((leg) => legArg(leg) !== null);
  }

  function planArgs(legs) {
    const args = fixedArgs.slice();
    if (category) args.push("--category", category);
    for (const leg of legs) args.push("--burn", legArg(leg));
    return args;
  }

  function questionArgs(withRooms) {
    const args = planArgs(typedLegs());
    state.roomsAsked = [];
    if (withRooms) {
      for (const row of state.rows) {
        const where = row.kind === "station" ? row.name : row.kind === "item" ? row.arm.trim() : "";
        if (where === "" || state.roomsAsked.indexOf(where) !== -1) continue;
        state.roomsAsked.push(where);
        args.push("--room", where);
      }
    }
    return args;
  }

  function currentFiles() {
    const now = Object.assign({}, files);
    if (state.edited) now["FLIGHT.dat"] = state.flightText;
    return now;
  }

  // ---- One recomputation ----

  function recompute() {
    const started = performance.now();
    if (state.edited) {
      const sheet = flightSheet();
      state.flightText = sheet.text;
      state.lineRows = sheet.owners;
    }
    const asked = (withRooms) => ["--json", "--svg", "chart.svg"].concat(questionArgs(withRooms));
    let run = tolvane.inspect(currentFiles(), asked(true));
    // An arm typed at an item that is no number is no place for a room: it is noted as read,
    // and the rooms are left out rather than the whole run.
    if (run.status === 64 && !hasProfile) {
      const second = tolvane.inspect(currentFiles(), asked(false));
      if (second.status !== 64) run = second;
    }
    state.run = run;
    render(run, parsed(run.stdout));
    byId("took").textContent = "checked in " + (performance.now() - started).toFixed(1) + " ms";
  }

  // ---- Showing what the engine says ----

  function verdictOf(run, doc) {
    if (doc && doc.verdict) return doc.verdict;
    // A run the program refuses (a burn it cannot read, status 64) ends before any verdict:
    // never a go, and what it said is the reason.
    const lines = doc && doc.errors && doc.errors.length ? doc.errors : [run.stderr.trim()];
    return {
      code: "CHECK_INPUT",
      text: "CHECK INPUT",
      reasons: lines.filter(Boolean).map(function (line) {
        return { code: "refused", text: line };
      }),
    };
  }

  const verdictClass = { WITHIN_LIMITS: "within", CHECK_INPUT: "check", OUTSIDE_LIMITS: "outside" };

  function render(run, doc) {
    const verdict = verdictOf(run, doc);
    const box = byId("verdict");
    box.className = "overall " + (verdictClass[verdict.code] || "check");
    box.dataset.verdict = verdict.code;
    box.dataset.status = String(run.status);
    byId("verdict-text").textContent =
      verdict.text + (verdict.code === "WITHIN_LIMITS" ? "" : " - not for flight");
    const reasons = byId("reasons");
    reasons.replaceChildren();
    for (const reason of verdict.reasons) {
      reasons.appendChild(make("li", verdict.code === "OUTSIDE_LIMITS" ? "outside" : "", reason.text));
    }
    const usable = doc && doc.verdict;
    if (usable) state.last = doc;
    const shown = usable ? doc : state.last;
    for (const id of ["chart-section", "loadings-section", "rows"]) {
      byId(id).classList.toggle("stale", !usable);
    }
    if (shown) {
      if (shown.units) state.units = shown.units.weight + "," + shown.units.arm;
      renderCategory(shown);
      if (usable && run.svg !== null) byId("chart").innerHTML = run.svg;
      renderLoadings(shown);
    }
    renderRows(shown, usable ? doc : null);
    renderBurn(run, usable ? doc : null, verdict);
  }

  function renderCategory(doc) {
    const line = byId("category-line");
    const envelopes = doc.envelopes || [];
    line.hidden = envelopes.length < 2;
    if (line.hidden) return;
    const select = byId("category");
    if (select.options.length !== envelopes.length) {
      select.replaceChildren();
      for (const envelope of envelopes) {
        const option = make("option", "", envelope.name);
        option.value = envelope.name;
        select.appendChild(option);
      }
    }
    select.value = doc.verdict.category || envelopes[0].name;
    const beside = envelopes
      .filter((envelope) => !envelope.flown)
      .map((envelope) => envelope.name + (envelope.within ? ": also within" : ": outside"));
    setText(byId("beside"), beside.join("; "));
  }

  const loadingNames = [
    ["zeroFuel", "Zero fuel"],
    ["ramp", "Ramp"],
    ["takeoff", "Takeoff"],
    ["landing", "Landing"],
  ];

  function renderLoadings(doc) {
    const body = byId("loadings").tBodies[0];
    body.replaceChildren();
    const loadings = doc.loadings || {};
    if (!doc.loadings && doc.outcome) {
      loadings.takeoff = Object.assign({ within: doc.outcome.condition === "SAFE" }, doc.outcome);
      if (doc.landing) loadings.landing = Object.assign({ within: doc.landing.condition === "SAFE" }, doc.landing);
    }
    for (const [key, name] of loadingNames) {
      const loading = loadings[key];
      if (!loading) continue;
      const row = make("tr", loading.within === false ? "outside" : "");
      const margins = loading.margins || {};
      // The ramp is held to its maximum weight only: no margin to the envelope is its.
      const envelope = loading.againstEnvelope !== false;
      const cells = [
        name +
          (loading.maxWeight !== undefined ? " (max " + words("weight", loading.maxWeight) + ")" : "") +
          (loading.within === false ? ": outside" : ""),
        words("weight", loading.weight),
        words("arm", loading.cg),
        envelope ? words("arm", margins.fwd) : "-",
        envelope ? words("arm", margins.aft) : "-",
        envelope ? words("weight", margins.weight) : "-",
      ];
      for (const cell of cells) row.appendChild(make("td", "", cell));
      body.appendChild(row);
    }
    renderPlan(doc);
    const ways = byId("ways");
    ways.replaceChildren();
    for (const way of doc.waysBack || []) if (way.text) ways.appendChild(make("li", "", way.text));
  }

  // The notes of `doc` at their field: one on the flight sheet at the row that wrote its line;
  // the rest under the verdict's section of notes.
  function renderRows(shown, doc) {
    const container = byId("rows");
    const active = document.activeElement;
    const focusKey = active && active.dataset ? active.dataset.key : null;
    const caret = active && active.selectionStart !== undefined ? active.selectionStart : null;
    container.replaceChildren();
    const notesAt = new Map();
    const general = [];
    state.burnNotes = [];
    for (const note of doc ? doc.notes : []) {
      let row = null;
      // More burnt than the sheet loads where it is burnt: a note on the burn plan, at its legs.
      if (note.kind === "burn-beyond-sheet") {
        state.burnNotes.push(note.file + ":" + note.line + ":" + note.column + ": " + note.text);
        continue;
      }
      if (note.file === "FLIGHT.dat") {
        row = state.edited
          ? state.lineRows[note.line - 1] || null
          : state.rows.find((r) => r.lines && r.lines.indexOf(note.line) !== -1) || null;
      }
      const text = note.file + ":" + note.line + ":" + note.column + ": " + note.text;
      if (row) {
        if (!notesAt.has(row)) notesAt.set(row, []);
        notesAt.get(row).push(text);
      } else {
        general.push(text);
      }
    }
    const notes = byId("notes");
    notes.replaceChildren();
    for (const text of general) notes.appendChild(make("li", "", text));
    for (const line of doc ? doc.errors : []) notes.appendChild(make("li", "error", line));
    if (notes.children.length === 0) {
      const atFields = doc && doc.notes.length > 0;
      notes.appendChild(make("li", "quiet", atFields ? "each at its field above" : "none: the files were read as written"));
    }

    const stationsByName = new Map();
    for (const station of (shown && shown.stations) || []) stationsByName.set(station.name, station);
    const rooms = (shown && shown.rooms) || [];
    let itemNumber = 0;
    state.rows.forEach(function (row, index) {
      const element = make("div", "row");
      const inputId = "w-" + index;
      const entry = make("span", "entry");
      const input = figureInput(row.text, "w" + index, function (text) {
        row.text = text;
        changed();
      });
      input.id = inputId;
      const label = make("label", "name");
      label.htmlFor = inputId;
      if (row.kind === "station") {
        setText(label, row.name);
        input.dataset.station = row.name;
      } else if (row.kind === "item") {
        itemNumber += 1;
        setText(label, "Item " + itemNumber);
        input.dataset.item = String(itemNumber);
      } else {
        setText(label, "Not read");
        input.dataset.rest = "";
        input.classList.add("rest");
      }
      input.addEventListener("keydown", function (event) {
        if (event.key === "ArrowUp" || event.key === "ArrowDown") {
          event.preventDefault();
          step(row, input, event.key === "ArrowUp" ? 1 : -1);
        }
      });
      const unit = row.fuel ? row.fuel.unit + " at the ramp" : state.units.split(",")[0];
      if (row.kind !== "rest") {
        const less = make("button", "step", "\u2212");
        less.type = "button";
        less.setAttribute("aria-label", "Less at " + (row.name || "item " + itemNumber));
        less.addEventListener("click", () => step(row, input, -1));
        const more = make("button", "step", "+");
        more.type = "button";
        more.setAttribute("aria-label", "More at " + (row.name || "item " + itemNumber));
        more.addEventListener("click", () => step(row, input, 1));
        entry.append(less, input, more, make("span", "unit", unit));
      } else {
        entry.append(input);
      }
      if (row.kind === "item") {
        const arm = figureInput(row.arm, "a" + index, function (text) {
          row.arm = text;
          changed();
        });
        arm.className = "arm";
        arm.dataset.arm = String(itemNumber);
        arm.setAttribute("aria-label", "Arm of item " + itemNumber);
        entry.append(make("span", "unit", "at"), arm, make("span", "unit", state.units.split(",")[1]));
      }
      if (row.kind !== "station") {
        const remove = make("button", "", "Remove");
        remove.type = "button";
        remove.setAttribute("aria-label", "Remove " + (row.kind === "item" ? "item " + itemNumber : "the text not read"));
        remove.addEventListener("click", function () {
          state.rows.splice(index, 1);
          changed();
        });
        entry.append(remove);
      }
      element.append(label, entry);
      const facts = make("div", "facts");
      const station = row.kind === "station" ? stationsByName.get(row.name) : null;
      const parts = [];
      if (station) {
        const over = station.over ? " over" : "";
        let held = words("weight", station.weight);
        if (station.fuel) {
          held += " at takeoff (" + words("tenths", station.fuel.volume) + " " + station.fuel.unit + ")";
          if (station.fuel.usable !== undefined) {
            parts.push("usable " + words("tenths", station.fuel.usable) + " " + station.fuel.unit);
          }
        }
        parts.unshift(held);
        if (station.max !== undefined) parts.push("max " + words("weight", station.max));
        const room = rooms.find((r) => r.arm === station.arm);
        if (room) parts.push(roomWords(room));
        facts.className = "facts" + over;
      } else if (row.kind === "item" && shown && !hasProfile) {
        // Without a profile the rooms are asked at the items' arms, in order: the n-th is the
        // room at the n-th arm asked.
        const room = rooms[state.roomsAsked.indexOf(row.arm.trim())];
        if (room) parts.push(roomWords(room));
      }
      setText(facts, parts.join(" \u00b7 "));
      if (station && station.over) facts.innerHTML = '<span class="over">' + facts.innerHTML + " (over)</span>";
      element.appendChild(facts);
      const fieldNotes = make("ul", "lines field-notes");
      for (const error of row.fuelError || []) fieldNotes.appendChild(make("li", "error", error));
      for (const text of notesAt.get(row) || []) fieldNotes.appendChild(make("li", "", text));
      input.classList.toggle("refused", Boolean(row.fuelError && row.fuelError.length));
      input.classList.toggle("noted", notesAt.has(row));
      if (fieldNotes.children.length) element.appendChild(fieldNotes);
      container.appendChild(element);
    });
    if (focusKey) {
      const again = container.querySelector('[data-key="' + focusKey + '"]');
      if (again) {
        again.focus();
        if (caret !== null) again.setSelectionRange(caret, caret);
      }
    }
  }

  function roomWords(room) {
    if (room.within && room.most !== undefined) return "room " + words("weight", room.most);
    if (room.least !== undefined) {
      return "within from " + words("weight", room.least) + " to " + words("weight", room.most) + " added";
    }
    return "no room";
  }

  // ---- The burn plan ----

  // What a leg burns and where, as the engine read it: "60.0 lb (10.0 gal) from Fuel at 48.00 in".
  function legWords(burn) {
    const volume = burn.volume !== undefined ? " (" + words("tenths", burn.volume) + " " + burn.unit + ")" : "";
    const from = burn.station ? " from " + burn.station : "";
    return words("weight", burn.weight) + volume + from + " at " + words("arm", burn.arm);
  }

  // Whether the limits hold at every tenth burnt along a leg, or a plan: `where` is that leg's or
  // the plan's "leaves"/"unplaced", `first` whether it starts at takeoff.
  function throughWords(where, startsWithin, first) {
    if (!startsWithin) return first ? "not within limits at takeoff" : "not within limits at its start";
    if (where.unplaced) {
      return "within limits until " + words("weight", where.unplaced.from) +
        " burnt; from there it cannot be placed exactly";
    }
    if (!where.leaves) return "within limits at every tenth burnt";
    if (where.leaves.atLanding) return "outside limits only with the whole burn, at landing";
    return "leaves the limits at " + words("weight", where.leaves.burnt) + " burnt";
  }

  function throughOutside(where, startsWithin) {
    return !startsWithin || Boolean(where.leaves) || Boolean(where.unplaced);
  }

  // The plan as a whole, under the loadings: its burn and landing, and the first leg that
  // leaves the limits.
  function renderPlan(doc) {
    const plan = byId("burn-plan");
    plan.replaceChildren();
    if (!doc.landing || !doc.landing.burn) return;
    const landing = doc.landing;
    const legs = doc.burns || [];
    const burnt = legs.length > 1 ? "Burn plan of " + legs.length + " legs, " : "Burn ";
    const arm = landing.burn.arm !== null ? " at " + words("arm", landing.burn.arm) : "";
    plan.appendChild(
      make(
        "li",
        "",
        burnt + words("weight", landing.burn.weight) + arm + ": landing " + words("weight", landing.weight) +
          ", CG " + words("arm", landing.cg)
      )
    );
    const through = landing.leg ? "Through burn " + landing.leg + ": " : "Through the burn: ";
    plan.appendChild(
      make(
        "li",
        throughOutside(landing, landing.takeoffWithin) ? "outside" : "",
        through + throughWords(landing, landing.takeoffWithin, true)
      )
    );
  }

  // The first leg whose --burn the program refuses: the plan is asked again up to a leg, so that
  // the refusal is shown at the leg it concerns. A plan refused up to a leg is refused with any
  // leg after it (a leg it cannot read, or more burnt than there is, stays so), so the first is
  // found by halving. Null where the legs alone are not refused.
  function refusedLeg(legs) {
    const refusedUpTo = (count) =>
      tolvane.inspect(currentFiles(), ["--json"].concat(planArgs(legs.slice(0, count)))).status === 64;
    if (!refusedUpTo(legs.length)) return null;
    let low = 1;
    let high = legs.length;
    while (low < high) {
      const middle = Math.floor((low + high) / 2);
      if (refusedUpTo(middle)) high = middle;
      else low = middle + 1;
    }
    return legs[low - 1];
  }

  // At each leg, what the engine read of it and whether the limits hold along it; a refusal (the
  // verdict's reasons) at the leg it concerns.
  function renderBurn(run, doc, verdict) {
    const typed = typedLegs();
    const refused = run.status === 64 && typed.length > 0;
    const at = refused ? refusedLeg(typed) : null;
    const general = byId("burn-notes");
    general.replaceChildren();
    for (const leg of state.legs) {
      leg.view.facts.replaceChildren();
      leg.view.notes.replaceChildren();
      leg.view.input.classList.toggle("refused", leg === at);
    }
    if (refused) {
      for (const reason of verdict.reasons) {
        (at ? at.view.notes : general).appendChild(make("li", "error", reason.text));
      }
      return;
    }
    for (const text of state.burnNotes) general.appendChild(make("li", "", text));
    const burns = doc && doc.burns ? doc.burns : [];
    typed.forEach(function (leg, index) {
      const burn = burns[index];
      if (!burn) return;
      const outside = throughOutside(burn, burn.startsWithin);
      leg.view.facts.append(
        make("span", "", legWords(burn) + ": after it " + words("weight", burn.after.weight) + ", CG " +
          words("arm", burn.after.cg) + " \u00b7 "),
        make("span", outside ? "over" : "", throughWords(burn, burn.startsWithin, index === 0))
      );
    });
  }

  // ---- Changes ----

  // A step from the number typed: 10 of a weight, 1 of a volume, in the direction asked, with
  // the decimals typed. What is typed is the pilot's figure, not one the page works out: a text
  // that is no plain number is not stepped, and stays for the engine to note.
  function step(row, input, direction) {
    const typed = input.value.trim() === "" ? "0" : input.value.trim();
    if (!/^[+-]?(\d+\.?\d*|\.\d+)$/.test(typed)) return;
    const size = row.fuel ? 1 : 10;
    const decimals = (typed.split(".")[1] || "").length;
    const next = Math.max(0, Number(typed) + direction * size);
    input.value = next.toFixed(decimals);
    row.text = input.value;
    changed();
  }

  function changed() {
    state.edited = true;
    recompute();
  }

  function fuelStations() {
    return hasProfile ? state.stations.filter((station) => station.fuel) : [];
  }

  // A leg from its --burn text: "180@48", "30gal", "110L@Fuel". With a profile's fuel stations
  // a leg is burnt from one of them, by weight or in its unit; otherwise, or where the text
  // places it at an arm, it is a weight at an arm.
  function legOf(text) {
    let amount = text;
    let where = "";
    const split = text.indexOf("@"); // as tolvane-inspect reads it: the place follows the first @
    if (split !== -1) {
      amount = text.slice(0, split);
      where = text.slice(split + 1);
    }
    const fuels = fuelStations();
    const station = where === "" ? fuels[0] : fuels.find((fuel) => fuel.name === where);
    if (!station) return { amount: amount, unit: "arm", at: where };
    let unit = "weight";
    if (amount.endsWith(station.fuel.unit)) {
      unit = station.fuel.unit;
      amount = amount.slice(0, -unit.length);
    }
    return { amount: amount, unit: unit, at: station.name };
  }

  // A further leg, by default burnt as the one before it.
  function nextLeg() {
    const last = state.legs[state.legs.length - 1];
    return last ? { amount: "", unit: last.unit, at: last.unit === "arm" ? "" : last.at } : legOf("");
  }

  const mostLegs = 20; // as many legs as tolvane-inspect's --burn takes

  // The legs' rows, built again when a leg is added or removed or changes station: each an
  // amount, its unit, and the fuel station or arm it is burnt from, with what the engine says of
  // it beneath.
  function renderLegs() {
    const container = byId("legs");
    const active = document.activeElement;
    const focusKey = active && active.dataset ? active.dataset.key : null;
    container.replaceChildren();
    const several = state.legs.length > 1;
    const weightUnit = state.units.split(",")[0];
    const fuels = fuelStations();
    state.legs.forEach(function (leg, index) {
      const number = index + 1;
      const element = make("div", "burn");
      const id = index === 0 ? "burn" : "burn-" + number;
      const label = make("label", "", several ? "Burn " + number : "Burn");
      label.htmlFor = id;
      const entry = make("span", "entry");
      const input = figureInput(leg.amount, "b" + index, function (text) {
        leg.amount = text;
        recompute();
      });
      input.id = id;
      input.dataset.burn = String(number);
      entry.appendChild(input);
      if (leg.unit === "arm") {
        const arm = figureInput(leg.at, "ba" + index, function (text) {
          leg.at = text;
          recompute();
        });
        arm.className = "arm";
        arm.setAttribute("aria-label", "Arm of burn " + number);
        entry.append(make("span", "unit", weightUnit + " at"), arm, make("span", "unit", state.units.split(",")[1]));
      } else {
        const station = fuels.find((fuel) => fuel.name === leg.at) || fuels[0];
        const unit = document.createElement("select");
        unit.setAttribute("aria-label", "Burn " + number + " in");
        unit.dataset.key = "bu" + index;
        for (const [value, text] of [["weight", weightUnit], [station.fuel.unit, station.fuel.unit]]) {
          const option = make("option", "", text);
          option.value = value;
          unit.appendChild(option);
        }
        unit.value = leg.unit;
        unit.addEventListener("change", function () {
          leg.unit = unit.value;
          recompute();
        });
        entry.appendChild(unit);
        if (fuels.length > 1) {
          const select = document.createElement("select");
          select.setAttribute("aria-label", "Burn " + number + " from");
          select.dataset.key = "bs" + index;
          for (const fuel of fuels) {
            const option = make("option", "", fuel.name);
            option.value = fuel.name;
            select.appendChild(option);
          }
          select.value = leg.at;
          select.addEventListener("change", function () {
            // A volume is in the unit of the tanks it is burnt from.
            const now = fuels.find((fuel) => fuel.name === select.value);
            if (leg.unit !== "weight") leg.unit = now.fuel.unit;
            leg.at = select.value;
            renderLegs();
            recompute();
          });
          entry.append(make("span", "unit", "from"), select);
        } else {
          entry.appendChild(make("span", "unit", "from " + leg.at));
        }
      }
      if (several) {
        const remove = make("button", "", "Remove");
        remove.type = "button";
        remove.setAttribute("aria-label", "Remove burn " + number);
        remove.addEventListener("click", function () {
          state.legs.splice(index, 1);
          renderLegs();
          recompute();
          byId("add-leg").focus();
        });
        entry.appendChild(remove);
      }
      const facts = make("div", "facts");
      const notes = make("ul", "lines field-notes");
      element.append(label, entry, facts, notes);
      leg.view = { input: input, facts: facts, notes: notes };
      container.appendChild(element);
    });
    byId("add-leg").hidden = state.legs.length >= mostLegs;
    if (focusKey) {
      const again = container.querySelector('[data-key="' + focusKey + '"]');
      if (again) again.focus();
    }
  }

  function setUpBurn() {
    state.legs = startBurns.length ? startBurns.map(legOf) : [legOf("")];
    renderLegs();
    byId("add-leg").addEventListener("click", function () {
      if (state.legs.length >= mostLegs) return;
      state.legs.push(nextLeg());
      renderLegs();
      recompute();
      state.legs[state.legs.length - 1].view.input.focus();
    });
  }

  // ---- What the pilot takes away ----

  function download(name, text) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  function flightText() {
    return state.edited ? state.flightText : files["FLIGHT.dat"] ? decode(files["FLIGHT.dat"]) : "";
  }

  // The loading by station name, as --load reads it.
  function loadFile() {
    const lines = ["# The loading of the what-if page, for tolvane-inspect --load"];
    for (const row of state.rows) {
      const text = row.text.trim();
      if (text === "") continue;
      if (row.kind === "station") {
        lines.push(JSON.stringify(row.name) + " = " + (row.fuel ? JSON.stringify(text + " " + row.fuel.unit) : text));
      } else {
        lines.push("# not at a station: " + text + (row.kind === "item" ? " " + row.arm.trim() : ""));
      }
    }
    return lines.join("\n") + "\n";
  }

  function loadSheet() {
    const args = questionArgs(true).concat(["--html", "sheet.html"]);
    return tolvane.inspect(currentFiles(), args).html;
  }

  function printSheet() {
    const html = loadSheet();
    if (html === null) return;
    const frame = byId("sheet");
    frame.onload = function () {
      frame.onload = null;
      frame.contentWindow.focus();
      frame.contentWindow.print();
    };
    frame.srcdoc = html;
  }

  function copyJson() {
    const text = state.run ? state.run.stdout : "";
    const done = () => (byId("took").textContent = "JSON copied");
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(done, () => copyByHand(text, done));
    } else {
      copyByHand(text, done);
    }
  }

  function copyByHand(text, done) {
    const area = document.createElement("textarea");
    area.value = text;
    document.body.appendChild(area);
    area.select();
    document.execCommand("copy");
    area.remove();
    done();
  }

  // The page's own parts, for the tests and for scripts: the files and the options of the
  // loading shown, its flight sheet, its load file and its load sheet.
  tolvane.page = {
    files: currentFiles,
    question: () => questionArgs(true),
    flightText: flightText,
    loadFile: loadFile,
    loadSheet: loadSheet,
    recompute: recompute,
  };

  tolvane.ready.then(function () {
    const doc = parsed(tolvane.inspect(files, ["--json"].concat(planArgs([]))).stdout);
    if (doc && doc.units) state.units = doc.units.weight + "," + doc.units.arm;
    state.stations = (doc && doc.stations) || [];
    state.rows = doc ? rowsFrom(doc) : [];
    byId("add-item").addEventListener("click", function () {
      state.rows.push({ kind: "item", text: "", arm: "", lines: [] });
      changed();
      const inputs = byId("rows").querySelectorAll("input[data-item]");
      if (inputs.length) inputs[inputs.length - 1].focus();
    });
    byId("category").addEventListener("change", function (event) {
      category = event.target.value;
      recompute();
    });
    byId("download-flight").addEventListener("click", () => download("FLIGHT.dat", flightText()));
    byId("download-load").addEventListener("click", () => download("load.toml", loadFile()));
    byId("download-load").hidden = !hasProfile;
    byId("print").addEventListener("click", printSheet);
    byId("copy-json").addEventListener("click", copyJson);
    document.addEventListener("keydown", function (event) {
      if ((event.ctrlKey || event.metaKey) && event.key === "p") {
        event.preventDefault();
        printSheet();
      }
    });
    setUpBurn();
    recompute();
    document.documentElement.dataset.ready = "true";
  });
})();
