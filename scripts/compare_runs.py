#!/usr/bin/env python3
"""Runs two builds of tolvane and tolvane-inspect on the same inputs and compares what a user
sees, byte for byte: standard output and error, the exit status and every file a run leaves
(loadrep.out, the chart, the load sheet). Called by scripts/compare-builds.sh, which builds them.

  compare_runs.py BASE_BIN WORK_BIN SOURCE_DIR COUNT DIFF_DIR

The inputs are every directory of SOURCE_DIR/examples, every fixture of SOURCE_DIR/tests/e2e
with the setup tests/e2e_test.cc gives it, and COUNT generated directories (from a fixed seed,
SEED in the environment to change it) of plausible and hostile sheets, half with a profile.
A run that differs is kept under DIFF_DIR: its inputs, its command line and both outcomes.
"""

import difflib
import hashlib
import json
import os
import random
import re
import resource
import shlex
import shutil
import stat
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ProcessPoolExecutor

INPUTS = ("MODEL.dat", "AIRCRAFT.dat", "FLIGHT.dat")
PROFILE = "PROFILE.toml"
TIMEOUT = 60  # seconds; a run that takes longer is an outcome of its own ("timed out")

# The load sheet's "Made by ..." line is the one output that depends on when it was made. Both
# builds cannot be run at the same instant (a second may tick between two runs, and they run one
# after the other), so its time stamp is replaced on that line only, wherever the sheet goes (a
# file, or a standard stream with --html /dev/stderr): the one UTC stamp a person reads
# (madeAtText "15 Dec 2026 10:47 UTC", or the seconds when the calendar cannot hold the time),
# and the ISO 8601 local and UTC stamps that builds before it printed, so that either can be
# the base.
MADE_LINE = re.compile(rb'^<p class="made">.*$', re.M)
TIME_STAMP = re.compile(rb"(?:-?\d+ s after )?\d\d [A-Z][a-z][a-z] -?\d+ \d\d:\d\d UTC"
                        rb"|\d{4,}-\d\d-\d\dT\d\d:\d\d:\d\d(?:[+-]\d\d:\d\d|Z)|-?\d+ s after ")


def without_time_stamps(data):
    return MADE_LINE.sub(lambda line: TIME_STAMP.sub(b"<time>", line.group(0)), data)


# ---------------------------------------------------------------------------------------------
# Cases: a directory of inputs, how it is set up, and the runs made in it.


class Case:
    def __init__(self, kind, name, files, setup, runs):
        self.kind = kind  # "examples", "e2e" or "generated"
        self.name = name  # the directory's name; both builds see DIR under this same name
        self.files = files  # file name -> bytes, or a path to copy
        self.setup = setup  # what is done to the directory or the process before a run
        self.runs = runs  # (program, arguments, "in" or "beside" the directory)


# tests/e2e_test.cc's setups for its fixtures (kCases): the directory or process as each needs.
E2E_SETUPS = {
    "model_missing": ["plain", "stale-result"],
    "model_is_directory": ["model-is-directory"],
    "result_not_created": ["result-is-directory", "result-is-fifo"],
    "result_is_an_input": ["result-links-to-flight", "result-is-flight"],
    "flight_is_the_result": ["flight-links-to-result"],
    "model_is_the_result": ["model-links-to-result"],
    "result_on_full_disk": ["result-on-full-disk", "no-file-size"],
    "fifo_inputs": ["inputs-are-fifos"],
    "flight_read_error": ["flight-read-error"],
    "hostile_huge_token": ["huge-token"],
    "hostile_blank_lines": ["million-blank-lines"],
}

TOLVANE_RUNS = [("tolvane", [], "in")]
# As tests/e2e_test.cc runs the examples: arguments, which change nothing but a line on standard
# error, and the setups of the result file and the standard streams.
EXAMPLE_TOLVANE_RUNS = TOLVANE_RUNS + [("tolvane", ["--help", "-v", "FLIGHT.dat"], "in")]
EXAMPLE_TOLVANE_SETUPS = ["stale-result", "result-is-dev-null", "standard-closed"]

EXAMPLE_INSPECT_OPTIONS = [
    [],
    ["--json"],
    ["--burn", "180@48", "--room", "95", "--room", "Rear seats"],
    ["--burn=30gal", "--json"],
    ["--burn", "110L@Fuel", "--room", "Baggage area 1", "--svg", "out.svg", "--html", "out.html"],
    ["--units", "kg,mm", "--mac", "30,60", "--room", "140", "--room=0", "--json"],
    ["--units", "kg,cm", "--mac", "25.9,58.8", "--burn", "60@Fuel", "--html", "/dev/stderr"],
    ["--svg", "/dev/stderr", "--room", "37"],
    ["--svg", "same", "--html", "same"],
    ["--brun", "180@48"],
    ["--units", "kg,ft"],
    ["--burn", "1e9@48", "--json"],
    ["--svg", "{dir}/MODEL.dat", "--"],
    ["--profile", "missing.toml"],
    ["--version"],
    ["--help"],
]

E2E_INSPECT_OPTIONS = [
    [],
    ["--json"],
    ["--burn", "180@48", "--room", "95", "--svg", "out.svg", "--html", "out.html"],
]


def source_cases(source):
    cases = []
    examples = os.path.join(source, "examples")
    for path in [examples] + sorted(
        os.path.join(examples, d) for d in os.listdir(examples)
        if os.path.isdir(os.path.join(examples, d))
    ):
        files = {n: os.path.join(path, n) for n in INPUTS + (PROFILE,)
                 if os.path.isfile(os.path.join(path, n))}
        name = os.path.basename(path)
        for setup in EXAMPLE_TOLVANE_SETUPS:
            cases.append(Case("examples", name, files, setup, TOLVANE_RUNS))
        runs = EXAMPLE_TOLVANE_RUNS + [("tolvane-inspect", o, "beside")
                                       for o in EXAMPLE_INSPECT_OPTIONS]
        runs += [("tolvane-inspect", [], "in"), ("tolvane-inspect", ["--svg", "chart.svg"], "in")]
        cases.append(Case("examples", name, files, "plain", runs))
    fixtures = os.path.join(source, "tests", "e2e")
    for name in sorted(os.listdir(fixtures)):
        path = os.path.join(fixtures, name)
        if not os.path.isdir(path):
            continue
        files = {n: os.path.join(path, n) for n in INPUTS if os.path.isfile(os.path.join(path, n))}
        runs = TOLVANE_RUNS + [("tolvane-inspect", o, "beside") for o in E2E_INSPECT_OPTIONS]
        for setup in E2E_SETUPS.get(name, ["plain"]):
            cases.append(Case("e2e", name, files, setup, runs))
    return cases


# ---------------------------------------------------------------------------------------------
# Generated directories: plausible sheets, and the hostile forms pilots' files come in.

WORDS = ["bags", "Fuel", "n/a", "TBD", "pilot:", "x", "nan", "inf", "-inf", "infinity", "0x1A",
         "1e", "e5", "--3", "+-2", ".", "-", "+", "1..2", "12kg", "\u00bd", "\u0661\u0662"]
NAMES = ["Front seats", "Rear seats", "Fuel", "Baggage area 1", "Baggage area 2", "Pilot",
         "Cargo hold", "Aux tank", "Row 3", "Nose locker", "Gep\u00e4ck", "Bags & <tools>",
         "Seat \"B\""]
HOSTILE_NAMES = ["2nd row", "", "-aft", ".5 tank", "Tab\there", "Bell\u0007", "\u202eevil",
                 "x" * 120, "C1\u0085"]


def number_text(r, value):
    """`value` written as a sheet might write it."""
    style = r.random()
    if style < 0.35:
        return f"{value:.1f}"
    if style < 0.55:
        return str(round(value))
    if style < 0.65:
        return f"{value:.2f}"
    if style < 0.72:
        return repr(float(value))
    if style < 0.78:
        return f"{value:.3{r.choice('eE')}}"
    if style < 0.82:
        return f"{value:.0f}."
    if style < 0.86:
        return "+" + f"{value:.1f}" if value >= 0 else f"{value:.1f}"
    if style < 0.90 and abs(value) < 1:
        return f"{value:.2f}".replace("0.", ".", 1)
    return f"{value:.6g}"


def hostile_text(r, text):
    """One of the forms that end, bend or overflow a sheet, in place of `text`."""
    kind = r.randrange(14)
    if kind == 0:
        return text.replace(".", ",") if "." in text else text + ",5"
    if kind == 1:
        return r.choice(WORDS)
    if kind == 2:
        return r.choice(["1e308", "1.8e308", "-1.8e308", "1e99999", "9" * r.randint(16, 400)])
    if kind == 3:
        return r.choice(["4.9e-324", "2e-324", "1e-330", "-1e-400", "0." + "0" * 330 + "1",
                         "2.2250738585072011e-308"])
    if kind == 4:
        return "-" + text.lstrip("+-")
    if kind == 5:
        return text + r.choice(["e3", "E-2", "e+0", "e400", "e-400", "e"])
    if kind == 6:
        return "0" * r.randint(1, 40) + text
    if kind == 7:
        return text + "," + str(r.randint(0, 99))
    if kind == 8:
        return f"{r.randint(1, 9)},{r.randint(0, 999):03d}"
    if kind == 9:
        return r.choice(["-0", "+0", "0e0", "-0.0", ".0", "0."])
    if kind == 10:
        return ""
    if kind == 11:
        return text + " " + text
    if kind == 12:
        return "#" + text
    return text + r.choice(["kg", "lb", "\"", ";", ")"])


def sheet(r, rows, hostility):
    """Rows of number texts as one file: separators, line ends and hostile forms drawn."""
    end = r.choices(["\n", "\r\n", "\r"], [80, 17, 3])[0]
    lines = []
    for row in rows:
        fields = [hostile_text(r, t) if r.random() < hostility else t for t in row]
        lines.append(r.choice([" ", " ", "\t", "  ", " \t "]).join(f for f in fields if f))
        if r.random() < 0.03:
            lines.append("")
    text = end.join(lines) + (end if r.random() < 0.9 else "")
    if r.random() < 0.04:
        text = r.choice(["# weights in lb\n", "weight arm\n", "\n\n"]) + text
    if r.random() < 0.08:
        text += " ".join(number_text(r, r.uniform(-50, 500)) for _ in range(r.randint(1, 5)))
    if r.random() < 0.03:
        return "\ufeff" + text
    return text


def encoded(r, text):
    roll = r.random()
    if roll < 0.015:
        return text.encode("utf-16")
    if roll < 0.025:
        return bytes(r.randrange(256) for _ in range(r.randint(1, 200)))
    if roll < 0.065:
        return b""
    return text.encode("utf-8")


def toml_text(text):
    return json.dumps(text, ensure_ascii=False)


def toml_number(r, value):
    return str(round(value)) if r.random() < 0.3 else repr(float(value))


def generated_files(seed, index):
    """The inputs of generated directory `index`: the same for a seed, whichever worker."""
    r = random.Random(seed * 1_000_003 + index)
    hostility = 0.0 if r.random() < 0.55 else r.choice([0.02, 0.05, 0.1, 0.3])

    # The envelope: six records of weight and CG, now and then crossed, inverted, swapped or
    # in other units than the sheets.
    low = r.uniform(500, 2500)
    high = low + r.uniform(300, 3000) * (-0.2 if r.random() < 0.05 else 1)
    fwd = r.uniform(10, 60)
    aft = fwd + (r.uniform(-3, 0) if r.random() < 0.05 else r.uniform(3, 25))
    aft_break = r.uniform(low, high * (1.2 if r.random() < 0.1 else 1))
    records = [(low, fwd), (r.uniform(low, high), fwd), (high, fwd + r.uniform(0, 8)),
               (low, aft), (aft_break, aft), (high, aft + r.uniform(-3, 3))]
    if r.random() < 0.05:
        records = [(cg, weight) for weight, cg in records]
    if r.random() < 0.05:
        records = [(weight, cg * 25.4) for weight, cg in records]
    # A field given twice is written the same both times, as a flight manual's table gives it.
    texts = {}
    rows = [[texts.setdefault(v, number_text(r, v)) for v in record] for record in records]
    del rows[len(rows) - (r.randrange(7) if r.random() < 0.1 else 0):]

    # The loading: mostly near the envelope, so that many are within limits and the planner's
    # bounds are met; stations at the arms the flight items are loaded at.
    width = aft - fwd
    arms = sorted({round(r.uniform(fwd - 2, aft + 2) if r.random() < 0.9 else
                         r.uniform(fwd - 2 * width, aft + 3 * width), r.choice([0, 0, 1, 2]))
                   for _ in range(r.randint(2, 6))})
    fuel_arm = r.choice(arms)
    empty = low * r.uniform(0.6, 0.95)
    count = r.randint(1, 6)
    items = [[number_text(r, empty * 0.95), number_text(r, fwd + width * r.uniform(0.1, 0.9))]]
    items += [[number_text(r, empty * 0.05 / (count - 1)), number_text(r, r.uniform(0, 150))]
              for _ in range(count - 1)]
    if r.random() < 0.15:
        del items[r.randint(1, len(items)):]
    count_forms = [
        "0" + format(count, "o"), "0" + format(count + 8, "o"), f"0x{count:X}", f"0X{count:x}",
        "+" + str(count), "-1", "0", str(count + r.randint(1, 5)), str(max(count - 1, 0)),
        "2147483647", "4294967299", "99999999999", f"{count}.0", "three", "",
    ]
    aircraft = [[str(count) if r.random() < 0.75 else r.choice(count_forms)]] + items

    flight = []
    load = (max(high, low) - empty) * r.uniform(0.2, 0.95)
    n = r.randint(0, 8)
    for _ in range(n):
        arm = r.choice(arms) if r.random() < 0.9 else r.uniform(-10, 200)
        flight.append([number_text(r, load / n * r.uniform(0.6, 1.4)),
                       f"{arm:g}" if r.random() < 0.8 else str(arm)])
    if r.random() < 0.8:
        flight.insert(r.randint(0, n), [number_text(r, load / max(n, 1) * r.uniform(0.3, 1)),
                                        f"{fuel_arm:g}"])
    if r.random() < 0.1:
        flight.append([number_text(r, r.uniform(1, 100))])
    if r.random() < 0.05:
        flight = [row + [str(i + 1)] for i, row in enumerate(flight)]

    files = {}
    for name, rows in zip(INPUTS, (rows, aircraft, flight)):
        if r.random() < 0.03:
            continue  # the file is missing
        files[name] = encoded(r, sheet(r, rows, hostility))

    names, fuel_name = [], None
    if r.random() < 0.5:
        names, fuel_name, files[PROFILE] = profile(r, arms, fuel_arm, high, load / max(n, 1))
    return files, [f"{a:g}" for a in arms], names, fuel_name


def profile(r, arms, fuel_arm, max_gross, item):
    """A PROFILE.toml with stations at `arms` (or some of them), whose items weigh about `item`:
    its station names, the fuel station's name (or None) and its text."""
    lines = []
    hostile = r.random() < 0.15
    if r.random() < 0.7:
        lines.append(f"registration = {toml_text('N' + str(r.randint(1, 99999)) + 'T')}")
    if r.random() < 0.5:
        lines.append(f"type = {toml_text(r.choice(['Skyfarer', 'Example <b>&amp;', 'Ünïcode']))}")
    if r.random() < 0.15:
        lines.append(f"units = {toml_text(r.choice(['lb,in', 'kg,mm', 'kg,m', 'kg,ft']))}")
    if r.random() < 0.15:
        lines.append(f"mac = {{ leading_edge = {toml_number(r, r.uniform(20, 40))}, "
                     f"length = {toml_number(r, r.uniform(30, 70))} }}")
    for key in ("max_ramp_weight", "max_landing_weight", "max_zero_fuel_weight"):
        if r.random() < 0.5:
            lines.append(f"{key} = {toml_number(r, max_gross * r.uniform(0.85, 1.2))}")
    names, fuel_name = [], None
    for arm in r.sample(arms, len(arms) if r.random() < 0.7 else r.randint(0, len(arms))):
        name = r.choice(NAMES) if not hostile or r.random() < 0.7 else r.choice(HOSTILE_NAMES)
        names.append(name)
        lines += ["", "[[station]]", f"name = {toml_text(name)}", f"arm = {toml_number(r, arm)}"]
        if arm == fuel_arm and r.random() < 0.8:
            fuel_name = name
            unit = r.choice(["gal", "gal", "L", "qt"] if hostile else ["gal", "L"])
            density = 6.0 if unit == "gal" else r.choice([0.72, 0.8, 1.5])
            parts = [f"density = {toml_number(r, density)}", f"unit = {toml_text(unit)}",
                     f"usable = {toml_number(r, item / density * r.uniform(0.5, 4))}"]
            if r.random() < 0.6:
                parts.append(f"taxi = {toml_number(r, r.uniform(0, 3))}")
            lines.append("fuel = { " + ", ".join(parts) + " }")
        elif r.random() < 0.6:
            lines.append(f"max = {toml_number(r, item * r.uniform(0.5, 4))}")
    if hostile:
        lines.insert(r.randint(0, len(lines)), r.choice([
            "arm = = 3", "colour = \"red\"", "max_ramp_weight = \"2500\"",
            "max_landing_weight = -5",
            "max_zero_fuel_weight = 1e12", "max_ramp_weight = nan", "[[station]]\narm = inf",
            "[[station]]\nname = \"Lost\"", "registration = [1, 2]", "type = \"a\"\ntype = \"b\"",
            "[station", "\x00",
        ]))
    end = "\r\n" if r.random() < 0.1 else "\n"
    return names, fuel_name, (end.join(lines) + end).encode("utf-8")


def drawn_options(r, arms, names, fuel_name):
    """An option set for tolvane-inspect drawn from those pilots use; now and then one that is
    not valid here, whose error and status are compared as well."""
    rare = lambda: r.random() < 0.03
    station = lambda: r.choice(names) if names and not rare() else "Nowhere"
    fuel = [name for name in names if name == fuel_name]
    arm = lambda: r.choice(arms) if not rare() else r.choice(["0", "1e300", "-40", "inf"])
    picks = r.sample(["json", "burn", "room", "room-name", "units", "mac", "svg", "html"],
                     r.choice([0, 1, 1, 2, 2, 3, 3, 4]))
    options = []
    for pick in picks:
        if pick == "json":
            options.append(["--json"])
        elif pick == "burn" and (not fuel or r.random() < 0.6) and not rare():
            weight = r.choice(["0", "10", "30", "60", "180"]) if not rare() else r.choice(
                ["-5", "1e12", "5000"])
            at = arm() if not names or r.random() < 0.8 else station()
            options.append(["--burn", f"{weight}@{at}"])
        elif pick == "burn":
            amount = r.choice(["30gal", "5gal", "110L", "0L"]) if not rare() else "gal"
            at = r.choice(fuel + [station()]) if fuel and r.random() < 0.5 else None
            options.append(["--burn", amount + (f"@{at}" if at else "")])
        elif pick == "room":
            for _ in range(r.randint(1, 3)):
                options.append(["--room", arm()] if r.random() < 0.8 else [f"--room={arm()}"])
        elif pick == "room-name" and (names or rare()):
            options.append(["--room", station()])
        elif pick == "units":
            options.append(["--units", r.choice(["kg,mm", "kg,cm", "lb,in"])])
        elif pick == "mac":
            options.append(["--mac", r.choice(["30,60", "25.9,58.8"]) if not rare() else "30"])
        elif pick == "svg":
            options.append(["--svg", "out.svg" if not rare() else "{dir}/FLIGHT.dat"])
        elif pick == "html":
            options.append(["--html", "out.html" if not rare() else "out.svg"])
    if rare():
        options.append(["--profile", r.choice(["{dir}/PROFILE.toml", "none.toml"])])
    if rare():
        options.append([r.choice(["--brun", "--jsn", "--rom", "-x"])])
    r.shuffle(options)
    return [a for option in options for a in option] + (["--"] if r.random() < 0.3 else [])


def generated_case(seed, index):
    files, arms, names, fuel_name = generated_files(seed, index)
    r = random.Random(seed * 1_000_003 + index + 500_000_000)
    runs = TOLVANE_RUNS + [("tolvane-inspect", drawn_options(r, arms, names, fuel_name),
                            "in" if r.random() < 0.1 else "beside") for _ in range(2)]
    return Case("generated", f"g{index:05d}", files, "plain", runs)


# ---------------------------------------------------------------------------------------------
# Running: the directory prepared anew for each run, the same for both builds.


class Writers:
    """A FIFO in place of each input, written by a writer that keeps it open until the run is
    over, as tests/e2e_test.cc's FifoWriters."""

    def __init__(self, directory):
        self.paths, self.threads, self.over = [], [], threading.Event()
        for name in INPUTS:
            path = os.path.join(directory, name)
            with open(path, "rb") as f:
                data = f.read()
            os.remove(path)
            os.mkfifo(path)
            thread = threading.Thread(target=self.write, args=(path, data))
            thread.start()
            self.paths.append(path)
            self.threads.append(thread)

    def write(self, path, data):
        with open(path, "wb") as f:
            f.write(data)
            f.flush()
            self.over.wait()

    def close(self):
        self.over.set()
        readers = [os.open(p, os.O_RDONLY | os.O_NONBLOCK) for p in self.paths]
        for thread in self.threads:
            thread.join()
        for fd in readers:
            os.close(fd)


def prepare(case, directory):
    """Writes the case's inputs into `directory` and sets it up; gives what to undo after."""
    os.makedirs(directory)
    for name, content in case.files.items():
        target = os.path.join(directory, name)
        if isinstance(content, bytes):
            with open(target, "wb") as f:
                f.write(content)
        else:
            shutil.copyfile(content, target)
    at = lambda name: os.path.join(directory, name)
    setup = case.setup
    if setup == "stale-result":
        with open(at("loadrep.out"), "w") as f:
            f.write("x" * 5000 + "\n")
    elif setup == "result-is-directory":
        os.mkdir(at("loadrep.out"))
    elif setup == "result-is-fifo":
        os.mkfifo(at("loadrep.out"))
    elif setup == "result-on-full-disk":
        os.symlink("/dev/full", at("loadrep.out"))
    elif setup == "result-is-dev-null":
        os.symlink("/dev/null", at("loadrep.out"))
    elif setup == "model-is-directory":
        os.mkdir(at("MODEL.dat"))
    elif setup == "flight-read-error":
        # Reading the process's own memory at address 0 fails with EIO: a real read error.
        os.symlink("/proc/self/mem", at("FLIGHT.dat"))
    elif setup == "result-links-to-flight":
        os.symlink("FLIGHT.dat", at("loadrep.out"))
    elif setup == "result-is-flight":
        os.link(at("FLIGHT.dat"), at("loadrep.out"))
    elif setup == "flight-links-to-result":
        os.symlink("loadrep.out", at("FLIGHT.dat"))
    elif setup == "model-links-to-result":
        os.symlink("loadrep.out", at("MODEL.dat"))
    elif setup == "huge-token":
        with open(at("FLIGHT.dat"), "w") as f:
            f.write("170." + "0" * 20_000_000 + " 37\n150 37\n")
    elif setup == "million-blank-lines":
        with open(at("AIRCRAFT.dat"), "w") as f:
            f.write("3" + "\n" * 1_000_000 + "1100 36.2 80 28 20 95\n")
    elif setup == "inputs-are-fifos":
        return Writers(directory)
    return None


def in_child(setup):
    """What the process does to itself before it runs the program, for setups that need it."""
    if setup == "standard-closed":
        return lambda: [os.close(fd) for fd in (0, 1, 2)]
    if setup == "no-file-size":
        return lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))
    return None


def snapshot(root):
    """Every entry under `root` as a user would find it: a file's bytes (a digest above 1 MiB,
    for the inputs too large to show), a link's target, or its type."""
    entries = {}
    for parent, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(dirs + files):
            path = os.path.join(parent, name)
            info = os.lstat(path)
            key = os.path.relpath(path, root)
            if stat.S_ISLNK(info.st_mode):
                entries[key] = b"(link to " + os.fsencode(os.readlink(path)) + b")"
            elif stat.S_ISDIR(info.st_mode):
                entries[key] = b"(directory)"
            elif stat.S_ISREG(info.st_mode):
                with open(path, "rb") as f:
                    data = f.read()
                if len(data) > 1 << 20:
                    entries[key] = f"(sha256 {hashlib.sha256(data).hexdigest()})".encode()
                else:
                    entries[key] = without_time_stamps(data)
            else:
                entries[key] = b"(special file)"
    return entries


def run_once(program, case, args, where, root):
    directory = os.path.join(root, case.name)
    undo = prepare(case, directory)
    if where == "in":
        cwd, args = directory, [a.replace("{dir}", ".") for a in args]
    else:
        cwd, args = root, [a.replace("{dir}", case.name) for a in args] + [case.name]
    name = os.path.basename(program)
    try:
        done = subprocess.run([name] + args, executable=program, cwd=cwd,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=TIMEOUT,
                              preexec_fn=in_child(case.setup))
        status = str(done.returncode).encode()
        if done.returncode < 0:
            status = b"killed by signal " + str(-done.returncode).encode()
        out, err = done.stdout, done.stderr
    except subprocess.TimeoutExpired as timeout:
        status, out, err = b"timed out", timeout.stdout or b"", timeout.stderr or b""
    finally:
        if undo is not None:
            undo.close()
    outcome = {"status": status, "stdout": without_time_stamps(out),
               "stderr": without_time_stamps(err)}
    outcome.update({"file " + k: v for k, v in snapshot(root).items()})
    shutil.rmtree(root)
    return [name] + args, outcome


def first_differences(base, work, limit=8):
    lines = []
    for part in sorted(set(base) | set(work)):
        a, b = base.get(part), work.get(part)
        if a == b:
            continue
        if a is None or b is None:
            lines.append(f"  {part}: only in the {'work' if a is None else 'base'} build's run")
            continue
        diff = list(difflib.unified_diff(
            a.decode("utf-8", "backslashreplace").splitlines(),
            b.decode("utf-8", "backslashreplace").splitlines(), "base", "work", lineterm="", n=0))
        lines.append(f"  {part}:")
        lines += ["    " + line[:200] for line in diff[2:2 + limit]]
    return lines


def keep(case, run_index, where, command, base, work, diff_dir):
    """The inputs, the command line and both outcomes of a run that differs."""
    kept = os.path.join(diff_dir, f"{case.kind}-{case.name}-{case.setup}-run{run_index}")
    os.makedirs(os.path.join(kept, "inputs"))
    for name, content in case.files.items():
        target = os.path.join(kept, "inputs", name)
        if isinstance(content, bytes):
            with open(target, "wb") as f:
                f.write(content)
        else:
            shutil.copyfile(content, target)
    with open(os.path.join(kept, "command"), "w") as f:
        f.write(f"setup: {case.setup}\nrun {where}\ncommand: {shlex.join(command)}\n")
    for build, outcome in (("base", base), ("work", work)):
        for part, data in outcome.items():
            target = os.path.join(kept, build, part.replace("file ", "files/"))
            if data == b"(directory)":
                os.makedirs(target, exist_ok=True)
                continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as f:
                f.write(data)
    return kept


# Set in each worker process.
BINS = {}


def start_worker(base_bin, work_bin, seed, scratch, diff_dir):
    BINS.update(base=base_bin, work=work_bin, seed=seed, diff_dir=diff_dir,
                root=os.path.join(scratch, str(os.getpid())))


def compare_case(case):
    """Each run of the case with both builds: (kind, identical, report lines) for each."""
    if isinstance(case, int):
        case = generated_case(BINS["seed"], case)
    results = []
    for index, (program, args, where) in enumerate(case.runs):
        outcomes = [run_once(os.path.join(BINS[build], program), case, args, where, BINS["root"])
                    for build in ("base", "work")]
        (command, base), (_, work) = outcomes
        if base == work:
            results.append((case.kind, True, []))
            continue
        where = (f"in {case.name} (the inputs)" if where == "in" else
                 f"in the directory that holds {case.name} (the inputs)")
        kept = keep(case, index, where, command, base, work, BINS["diff_dir"])
        report = [f"DIFFERS: {os.path.relpath(kept)} ({case.kind} {case.name}, setup {case.setup}: "
                  f"{shlex.join(command)})"] + first_differences(base, work)
        results.append((case.kind, False, report))
    return results


def main():
    base_bin, work_bin, source, count, diff_dir = sys.argv[1:6]
    base_bin, work_bin = os.path.abspath(base_bin), os.path.abspath(work_bin)
    count, seed = int(count), int(os.environ.get("SEED", "20261215"))
    shutil.rmtree(diff_dir, ignore_errors=True)
    os.makedirs(diff_dir)
    scratch = tempfile.mkdtemp(prefix="compare-runs.")
    cases = source_cases(source)
    jobs = int(os.environ.get("JOBS", "2"))
    tally = {}
    try:
        with ProcessPoolExecutor(jobs, initializer=start_worker,
                                 initargs=(base_bin, work_bin, seed, scratch, diff_dir)) as pool:
            for results in pool.map(compare_case, cases + list(range(count)), chunksize=8):
                for kind, same, report in results:
                    runs, identical = tally.get(kind, (0, 0))
                    tally[kind] = (runs + 1, identical + same)
                    for line in report:
                        print(line, flush=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if not os.listdir(diff_dir):
        os.rmdir(diff_dir)

    def runs_per_dir(kind):
        return sum(len(c.runs) for c in cases if c.kind == kind) // max(dirs(kind), 1)

    def dirs(kind):
        return len({c.name for c in cases if c.kind == kind}) if kind != "generated" else count

    setups = {kind: sum(1 for c in cases if c.kind == kind) for kind in ("examples", "e2e")}
    described = {
        "examples": f"examples: {dirs('examples')} dirs x {runs_per_dir('examples')} runs "
                    f"(tolvane {len(EXAMPLE_TOLVANE_RUNS) + len(EXAMPLE_TOLVANE_SETUPS)} ways, "
                    f"tolvane-inspect with {len(EXAMPLE_INSPECT_OPTIONS) + 2} option sets)",
        "e2e": f"tests/e2e fixtures: {dirs('e2e')} dirs in {setups['e2e']} setups x "
               f"{1 + len(E2E_INSPECT_OPTIONS)} runs (tolvane and tolvane-inspect with "
               f"{len(E2E_INSPECT_OPTIONS)} option sets)",
        "generated": f"generated: {count} dirs (seed {seed}) x 3 runs (tolvane and tolvane-inspect "
                     f"with 2 drawn option sets)",
    }
    passed = failed = 0
    for kind in ("examples", "e2e", "generated"):
        runs, identical = tally.get(kind, (0, 0))
        passed, failed = passed + identical, failed + runs - identical
        differ = f", {runs - identical} differ" if runs > identical else ""
        print(f"{described[kind]}, {identical} identical{differ}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
