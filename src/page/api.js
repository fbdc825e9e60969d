// The page's engine as scripts and tests call it: tolvane-inspect and tolvane themselves, run on
// files given as text in a directory of the engine's memory file system, with what each prints
// and writes handed back. The same script runs in the page and under node.
"use strict";

// tolvaneEngine(createEngine, wasmBinary, home) -> {ready, inspect, run, escaped, words}
//   createEngine: the engine's factory (createTolvaneEngine); wasmBinary: its module's bytes;
//   home: the directory the runs are made in ("/aircraft" when none is given), which the load
//   sheet names when there is no profile.
function tolvaneEngine(createEngine, wasmBinary, home) {
  const reports = "/.engine-reports";
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  let engine = null;

  const api = {};
  api.ready = createEngine({
    wasmBinary: wasmBinary,
    // The engine prints nothing on the console: every run's output goes to a file.
    print: function () {},
    printErr: function () {},
  }).then(function (module) {
    engine = module;
    engine.FS.mkdirTree(reports);
    return api;
  });

  function ready() {
    if (engine === null) throw new Error("tolvane: the engine is not ready (await tolvane.ready)");
    return engine;
  }

  function bytesOf(content) {
    return typeof content === "string" ? encoder.encode(content) : content;
  }

  function textOf(bytes, raw) {
    if (bytes === null) return null;
    return raw ? bytes : decoder.decode(bytes);
  }

  function readIfThere(path) {
    try {
      return engine.FS.readFile(path);
    } catch (e) {
      return null;
    }
  }

  function removeAll(path) {
    const FS = engine.FS;
    for (const name of FS.readdir(path)) {
      if (name === "." || name === "..") continue;
      const inside = path + "/" + name;
      const node = FS.lstat(inside);
      if (FS.isDir(node.mode)) {
        removeAll(inside);
        FS.rmdir(inside);
      } else {
        FS.unlink(inside);
      }
    }
  }

  // Runs `body` in `dir` holding `files` and nothing else; the directory is emptied after.
  function inDirectory(files, dir, body) {
    const FS = engine.FS;
    dir = (dir || home || "/aircraft").replace(/\/+$/, "") || "/";
    FS.mkdirTree(dir);
    removeAll(dir);
    for (const name of Object.keys(files)) {
      if (files[name] === null || files[name] === undefined) continue;
      FS.writeFile(dir + "/" + name, bytesOf(files[name]));
    }
    FS.chdir(dir);
    try {
      return body(dir);
    } finally {
      FS.chdir("/");
      removeAll(dir);
    }
  }

  // A C string in the engine's memory, for as long as `body` runs.
  function withStrings(texts, body) {
    const pointers = texts.map(function (text) {
      const bytes = bytesOf(text);
      const at = engine._malloc(bytes.length + 1);
      engine.HEAPU8.set(bytes, at);
      engine.HEAPU8[at + bytes.length] = 0;
      return at;
    });
    try {
      return body(pointers);
    } finally {
      pointers.forEach(function (at) {
        engine._free(at);
      });
    }
  }

  // The file that option `name` (--svg, --html, --write-flight) names in `args`, as the program
  // reads its command line: "--svg FILE" or "--svg=FILE", up to a "--".
  function optionValue(args, name) {
    for (let i = 0; i < args.length; ++i) {
      if (args[i] === "--") break;
      if (args[i] === name && i + 1 < args.length) return args[i + 1];
      if (args[i].startsWith(name + "=")) return args[i].slice(name.length + 1);
    }
    return null;
  }

  // What tolvane-inspect prints and writes for `files` (name to text or bytes; a name left out
  // is a file not there) and the options `args`, run with no DIR in a directory holding the
  // files: {status, stdout, stderr, svg, html, flight}, the last three the chart, the load
  // sheet and the flight sheet when the options ask for them. options.dir: the directory;
  // options.raw: bytes instead of texts.
  api.inspect = function (files, args, options) {
    const module = ready();
    args = args || [];
    options = options || {};
    return inDirectory(files, options.dir, function () {
      const out = reports + "/stdout";
      const err = reports + "/stderr";
      const status = withStrings(["tolvane-inspect"].concat(args, [out, err]), function (at) {
        const argv = module._malloc(4 * (args.length + 1));
        for (let i = 0; i <= args.length; ++i) module.HEAPU32[(argv >> 2) + i] = at[i];
        try {
          return module._tolvane_inspect(args.length + 1, argv, at[args.length + 1], at[args.length + 2]);
        } finally {
          module._free(argv);
        }
      });
      const result = {
        status: status,
        stdout: textOf(readIfThere(out), options.raw),
        stderr: textOf(readIfThere(err), options.raw),
        svg: null,
        html: null,
        flight: null,
      };
      for (const [key, name] of [["svg", "--svg"], ["html", "--html"], ["flight", "--write-flight"]]) {
        const path = optionValue(args, name);
        if (path !== null) result[key] = textOf(readIfThere(path), options.raw);
      }
      return result;
    });
  };

  // What tolvane prints and writes for `files`: {status, console, loadrep}, loadrep null when
  // the run made no loadrep.out.
  api.run = function (files, options) {
    const module = ready();
    options = options || {};
    return inDirectory(files, options.dir, function (dir) {
      const console = reports + "/console";
      const status = withStrings([console], function (at) {
        return module._tolvane_run(at[0]);
      });
      return {
        status: status,
        console: textOf(readIfThere(console), options.raw),
        loadrep: textOf(readIfThere(dir + "/loadrep.out"), options.raw),
      };
    });
  };

  function handedBack(pointer) {
    const text = engine.UTF8ToString(pointer);
    engine._free(pointer);
    return text;
  }

  // `text` as markup that shows it as text: the escaping of the load sheet and the chart.
  api.escaped = function (text) {
    ready();
    return withStrings([text], function (at) {
      return handedBack(engine._tolvane_escaped(at[0]));
    });
  };

  // A number as tolvane-inspect words it: units "lb,in" (or "kg,mm", ...), kind "weight",
  // "arm", "tenths" or "shortest".
  api.words = function (units, kind, value) {
    ready();
    return withStrings([units, kind], function (at) {
      return handedBack(engine._tolvane_words(at[0], at[1], value));
    });
  };

  // The volume of fuel at the ramp, to the tenth, that gives `weight` at takeoff: the figure a
  // load file takes, as the report's stations give it.
  api.rampVolume = function (weight, density, taxi) {
    ready();
    return handedBack(engine._tolvane_ramp_volume(weight, density, taxi || 0));
  };

  return api;
}
