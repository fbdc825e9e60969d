// Measures tolvane against the plain C baseline and prints each figure with its target:
//   1. throughput on 10^7 pairs, mixed and plain number forms (median ratio of alternating runs)
//   2. peak memory with 10^7 pairs against 10^4 pairs
//   3. an aircraft count of 2^31-1 over a sheet of two pairs, against the tiny example
//   4. start-up: the tiny example against the straightforward C program doing the same job
//      (fscanf the three files, fopen("w") the result file, printf the report)
//   5. tolvane-inspect against tolvane on the 10^7-pair mixed sheet, output to /dev/null
//   6. tolvane-inspect's planner: heavy aircraft whose CG lies on a limit, where only the
//      rounding decides each tenth, a budget spent in full, and 500 rooms sharing the run's one
//      budget, against the example
//   7. tolvane-inspect on the worst profile of 1 MiB: a list of empty stations, each a fault
//   8. tolvane-inspect's ways back on a 20-station aircraft outside its limits, with a burn
// Usage: tolvane_bench [WORK_DIR]   (default /tmp/tolvane-bench; about 250 MB of sheets)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

struct Sample {
  double seconds;
  long peakKiB;
};

// Runs `program` in `dir` with standard output and error discarded.
Sample runIn(const fs::path& dir, const std::string& program, const std::string& output = "") {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int out = output.empty() ? open("/dev/null", O_WRONLY)
                                   : open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(open("/dev/null", O_WRONLY), 2);
    // The command's words, split at blanks: exec'd directly, so no shell's memory is counted.
    std::vector<std::string> words;
    for (std::size_t at = 0; at < program.size();) {
      const std::size_t blank = std::min(program.find(' ', at), program.size());
      words.push_back(program.substr(at, blank - at));
      at = blank + 1;
    }
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {elapsed.count(), usage.ru_maxrss};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Median of the ratios of A to B over `runs` alternating pairs, after one warm-up each.
double medianRatio(const fs::path& dirA, const std::string& a, const fs::path& dirB,
                   const std::string& b, int runs, double* medianA = nullptr) {
  runIn(dirA, a);
  runIn(dirB, b);
  std::vector<double> ratios;
  std::vector<double> timesA;
  for (int i = 0; i < runs; ++i) {
    const double ta = runIn(dirA, a).seconds;
    const double tb = runIn(dirB, b).seconds;
    ratios.push_back(ta / tb);
    timesA.push_back(ta);
  }
  if (medianA != nullptr) *medianA = median(timesA);
  return median(ratios);
}

void copyInputs(const fs::path& from, const fs::path& to) {
  for (const char* name : {"MODEL.dat", "AIRCRAFT.dat", "FLIGHT.dat"}) {
    fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing);
  }
}

void row(const char* what, const std::string& figure, const char* target, bool met) {
  std::printf("%-44s %-22s %-26s %s\n", what, figure.c_str(), target, met ? "met" : "MISSED");
}

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path work = argc > 1 ? argv[1] : "/tmp/tolvane-bench";
  const fs::path examples = fs::path(TOLVANE_SOURCE_DIR) / "examples";
  const std::string tolvane = TOLVANE_PROGRAM;
  const std::string inspect = INSPECT_PROGRAM;
  const std::string naive = NAIVE_PROGRAM;
  const std::string naiveRun = NAIVE_RUN_PROGRAM;
  const std::string makeSheet = MAKE_SHEET_PROGRAM;

  const fs::path tiny = work / "tiny";
  const fs::path mixed = work / "mixed";
  const fs::path plain = work / "plain";
  const fs::path small = work / "small";
  const fs::path count = work / "count";
  for (const fs::path& dir : {tiny, mixed, plain, small, count}) {
    fs::create_directories(dir);
    copyInputs(examples, dir);
  }
  std::printf("generating sheets in %s ...\n", work.c_str());
  runIn(mixed, makeSheet + " mixed 10000000 1", (mixed / "FLIGHT.dat").string());
  runIn(plain, makeSheet + " plain 10000000 1", (plain / "FLIGHT.dat").string());
  runIn(small, makeSheet + " plain 10000 1", (small / "FLIGHT.dat").string());
  std::ofstream(count / "AIRCRAFT.dat") << "2147483647\n1100 36.2\n80 28\n";

  std::printf("\n%-44s %-22s %-26s %s\n", "measurement", "figure", "target", "");
  double naiveMixed = 0;
  const double mixedRatio = medianRatio(mixed, naive, mixed, tolvane, 5, &naiveMixed);
  row("1. throughput, mixed forms, 10^7 pairs", format("%.2fx faster", mixedRatio),
      ">= 5x faster than fscanf", mixedRatio >= 5);
  const double plainRatio = medianRatio(plain, naive, plain, tolvane, 5);
  row("1. throughput, plain forms, 10^7 pairs", format("%.2fx faster", plainRatio),
      ">= 8x faster than fscanf", plainRatio >= 8);

  std::vector<double> bigPeak;
  std::vector<double> smallPeak;
  for (int i = 0; i < 3; ++i) {
    bigPeak.push_back(static_cast<double>(runIn(plain, tolvane).peakKiB));
    smallPeak.push_back(static_cast<double>(runIn(small, tolvane).peakKiB));
  }
  const double growth = median(bigPeak) / median(smallPeak) - 1;
  row("2. peak memory, 10^7 against 10^4 pairs",
      format("%+.1f %%", 100 * growth) + format(" (%.0f KiB)", median(bigPeak)), "within 5 %",
      growth <= 0.05);

  double countSeconds = 0;
  double tinySeconds = 0;
  medianRatio(count, tolvane, tiny, tolvane, 51, &countSeconds);
  medianRatio(tiny, tolvane, count, tolvane, 51, &tinySeconds);
  const double extraMs = 1000 * (countSeconds - tinySeconds);
  row("3. count 2^31-1 over two pairs, extra time", format("%+.2f ms", extraMs),
      "a few ms over a tiny run", extraMs < 3);

  const double startRatio = medianRatio(tiny, tolvane, tiny, naiveRun, 201);
  row("4. start-up, tiny run against a plain C run", format("%.2f x the baseline", startRatio),
      "<= 1.00 x the baseline", startRatio <= 1.0);

  const double inspectRatio = medianRatio(mixed, inspect, mixed, tolvane, 5);
  row("5. tolvane-inspect per item, mixed 10^7 pairs", format("%.2f x tolvane", inspectRatio),
      "<= 3.00 x tolvane", inspectRatio <= 3.0);

  // The planner, whole runs. A CG on a limit with the weight moved at that CG: the rounding
  // alone decides each tenth, so each is evaluated as tolvane would.
  const std::string heavyModel =
      "100000 10\n100000 10\n1000000 10\n100000 33.3\n1000000 33.3\n1000000 33.3\n";
  const std::string heavierModel =
      "100000 10\n2000000 10\n2000000 10\n100000 33.3\n2000000 33.3\n2000000 33.3\n";
  const std::string endlessModel =
      "100000 10\n1e15 10\n1e15 10\n100000 33.3\n1e15 33.3\n1e15 33.3\n";
  struct Plan {
    const char* what;
    std::string model, aircraft, options;
    double targetSeconds;
  } const plans[] = {
      {"6. burn 250,000 lb at the CG of 750,000", heavyModel, "1\n750000 33.3\n",
       " --burn 250000@33.3", 1.0},
      {"6. room at the CG of 250,000 lb", heavyModel, "1\n250000 33.3\n", " --room 33.3", 1.0},
      {"6. burn 400,000 lb at the CG of 1,400,000", heavierModel, "1\n1400000 33.3\n",
       " --burn 400000@33.3", 1.0},
      {"6. room on a limit to 10^14 lb: budget spent", endlessModel, "1\n250000 10\n", " --room 10",
       1.0},
      {"6. a burn and 500 rooms on a limit: one budget", endlessModel, "1\n250000 10\n",
       " --burn 100@10" + repeated(" --room 10", 500), 1.0},
  };
  for (const Plan& plan : plans) {
    const fs::path dir = work / "plan";
    fs::create_directories(dir);
    std::ofstream(dir / "MODEL.dat") << plan.model;
    std::ofstream(dir / "AIRCRAFT.dat") << plan.aircraft;
    std::ofstream(dir / "FLIGHT.dat") << "";
    std::vector<double> seconds;
    for (int i = 0; i < 5; ++i)
      seconds.push_back(runIn(dir, inspect + plan.options + " .").seconds);
    row(plan.what, format("%.3f s", median(seconds)), "well under 1 s",
        median(seconds) < plan.targetSeconds / 2);
  }
  std::vector<double> exampleSeconds;
  for (int i = 0; i < 11; ++i) {
    exampleSeconds.push_back(runIn(tiny, inspect + " --burn 180@48 --room 95 --room 73 .").seconds);
  }
  row("6. the example's burn and two rooms", format("%.1f ms", 1000 * median(exampleSeconds)),
      "a few ms", median(exampleSeconds) < 0.02);

  // The most values toml++ makes of 1 MiB, and the most faults: the faults are bounded, what
  // is left is toml++'s own tree.
  const fs::path faulty = work / "profile";
  fs::create_directories(faulty);
  copyInputs(examples, faulty);
  {
    std::string profile = "station = [";
    while (profile.size() + 5 <= std::size_t{1} << 20) profile += "{},";
    std::ofstream(faulty / "PROFILE.toml") << profile << "]\n";
  }
  std::vector<double> profileSeconds;
  std::vector<double> profilePeak;
  for (int i = 0; i < 5; ++i) {
    const Sample sample = runIn(faulty, inspect + " .");
    profileSeconds.push_back(sample.seconds);
    profilePeak.push_back(static_cast<double>(sample.peakKiB));
  }
  row("7. a 1 MiB profile of empty stations",
      format("%.3f s, ", median(profileSeconds)) + format("%.0f KiB", median(profilePeak)),
      "< 1 s and < 64 MiB", median(profileSeconds) < 1 && median(profilePeak) < 64 * 1024);

  // Twenty stations, one of them fuel, loaded aft of the aft limit at takeoff and at zero fuel,
  // with a burn: an off-load at each station and two moves, each searched and confirmed.
  const fs::path ways = work / "ways";
  fs::create_directories(ways);
  std::ofstream(ways / "MODEL.dat") << "10000 300\n25000 300\n40000 320\n"
                                       "10000 424\n40000 424\n40000 424\n";
  std::ofstream(ways / "AIRCRAFT.dat") << "1\n15000 350\n";
  {
    std::ofstream profile(ways / "PROFILE.toml");
    std::ofstream flight(ways / "FLIGHT.dat");
    profile << "max_landing_weight = 38000.0\nmax_zero_fuel_weight = 34000.0\n";
    for (int i = 0; i < 20; ++i) {
      const int arm = 150 + 35 * i;
      if (i == 7) {
        profile << "[[station]]\nname = \"Fuel\"\narm = " << arm
                << "\nfuel = { density = 6.7, unit = \"gal\", usable = 1500.0, taxi = 20.0 }\n";
        flight << "5000 " << arm << "\n";
      } else {
        profile << "[[station]]\nname = \"Station " << i + 1 << "\"\narm = " << arm
                << "\nmax = 2000.0\n";
        flight << 200 + 30 * i << " " << arm << "\n";
      }
    }
  }
  std::vector<double> waysSeconds;
  for (int i = 0; i < 11; ++i) {
    waysSeconds.push_back(runIn(ways, inspect + " --burn 3000@Fuel .").seconds);
  }
  row("8. ways back, 20 stations outside, a burn", format("%.1f ms", 1000 * median(waysSeconds)),
      "a few ms", median(waysSeconds) < 0.02);
  return 0;
}
