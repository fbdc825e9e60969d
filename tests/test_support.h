// What the tests share: reading and writing files, scratch directories, and what a FILE* took.
#ifndef TOLVANE_TESTS_TEST_SUPPORT_H_
#define TOLVANE_TESTS_TEST_SUPPORT_H_

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tolvane::test {

namespace fs = std::filesystem;

// The whole file as bytes; empty when it cannot be read.
inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Everything written to `file` so far, from its start.
inline std::string fileText(std::FILE* file) {
  std::string text;
  std::fflush(file);
  std::rewind(file);
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  return text;
}

// A directory of its own under /tmp, removed with the object.
class ScratchDir {
 public:
  ScratchDir() {
    char pattern[] = "/tmp/tolvane-test-XXXXXX";
    if (mkdtemp(pattern) != nullptr) dir_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const fs::path& dir() const { return dir_; }

  // The three input files, as given.
  void writeInputs(const std::string& model, const std::string& aircraft,
                   const std::string& flight) const {
    writeFile(dir_ / "MODEL.dat", model);
    writeFile(dir_ / "AIRCRAFT.dat", aircraft);
    writeFile(dir_ / "FLIGHT.dat", flight);
  }

 private:
  fs::path dir_;
};

}  // namespace tolvane::test

#endif  // TOLVANE_TESTS_TEST_SUPPORT_H_
