// What the tests share: reading and writing files, scratch directories, and what a FILE* took.
#ifndef TOLVANE_TESTS_TEST_SUPPORT_H_
#define TOLVANE_TESTS_TEST_SUPPORT_H_

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "inspect/inspect.h"

namespace tolvane::test {

namespace fs = std::filesystem;

// The example aircraft of the source tree.
inline const fs::path kExamples = fs::path(TOLVANE_SOURCE_DIR) / "examples";

// The whole file as bytes; empty when it cannot be read.
inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `text` as the whole of the file, as bytes.
inline void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The three input files, as given, in `dir`.
inline void writeInputs(const fs::path& dir, const std::string& model, const std::string& aircraft,
                        const std::string& flight) {
  writeFile(dir / "MODEL.dat", model);
  writeFile(dir / "AIRCRAFT.dat", aircraft);
  writeFile(dir / "FLIGHT.dat", flight);
}

// Everything written to `file` so far, from its start.
inline std::string fileText(std::FILE* file) {
  std::string text;
  std::fflush(file);
  std::rewind(file);
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  return text;
}

// tolvane-inspect run as its main() runs it, with `args` after the program's name: the exit
// status, and what it writes on standard output in `text`.
inline int inspectWith(const std::vector<std::string>& args, std::string& text) {
  std::vector<const char*> argv = {"tolvane-inspect"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::FILE* console = std::tmpfile();
  std::FILE* diagnostics = std::tmpfile();
  const int status = inspectMain(static_cast<int>(argv.size()), argv.data(), console, diagnostics);
  text = fileText(console);
  std::fclose(console);
  std::fclose(diagnostics);
  return status;
}

// A directory of its own under /tmp, removed with the object. When none can be made, the test
// fails and dir() is empty.
class ScratchDir {
 public:
  ScratchDir() {
    char pattern[] = "/tmp/tolvane-test-XXXXXX";
    if (mkdtemp(pattern) != nullptr) {
      dir_ = pattern;
    } else {
      ADD_FAILURE() << "no scratch directory: " << std::strerror(errno);
    }
  }
  // One that holds the three input files, as given.
  ScratchDir(const std::string& model, const std::string& aircraft, const std::string& flight)
      : ScratchDir() {
    writeInputs(model, aircraft, flight);
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const fs::path& dir() const { return dir_; }

  // A new directory `name` inside this one; its path.
  fs::path subdir(const std::string& name) const {
    const fs::path sub = dir_ / name;
    fs::create_directory(sub);
    return sub;
  }

  // The three input files, as given.
  void writeInputs(const std::string& model, const std::string& aircraft,
                   const std::string& flight) const {
    test::writeInputs(dir_, model, aircraft, flight);
  }

 private:
  fs::path dir_;
};

}  // namespace tolvane::test

#endif  // TOLVANE_TESTS_TEST_SUPPORT_H_
