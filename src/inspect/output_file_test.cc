/*
 * Runs writeOutputFile against real files, symbolic links, devices and a FIFO, then looks at what
 * is on disk afterwards. The tests share a fixture that gives them a scratch directory and counts
 * its entries, so a forgotten temporary file shows up as one entry too many.
 */
#include "inspect/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "test_support.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using test::readFile;

class OutputFile : public ::testing::Test {
 protected:
  // Counts direct children and does not follow links, so a dangling link counts as one entry.
  int entries() const {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++n;
    return n;
  }
  const test::ScratchDir scratch_;
  // Initialised from scratch_, which must therefore stay declared above it.
  const fs::path dir_ = scratch_.dir();
};

TEST_F(OutputFile, PlainFilesNewOrReplacedThroughLinks) {
  EXPECT_TRUE(writeOutputFile((dir_ / "new.svg").string(), "new"));
  EXPECT_EQ(readFile(dir_ / "new.svg"), "new");
  // Longer than its replacement, so that leftover bytes would show if the file were overwritten
  // without being cut.
  std::ofstream(dir_ / "old.svg") << "an earlier chart, longer than the new one";
  EXPECT_TRUE(writeOutputFile((dir_ / "old.svg").string(), "short"));
  EXPECT_EQ(readFile(dir_ / "old.svg"), "short");
  // A link stays a link; the file it names is replaced.
  fs::create_symlink("old.svg", dir_ / "link.svg");
  EXPECT_TRUE(writeOutputFile((dir_ / "link.svg").string(), "through the link"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.svg"));
  EXPECT_EQ(readFile(dir_ / "old.svg"), "through the link");
  EXPECT_EQ(entries(), 3) << "a temporary file was left behind";
}

TEST_F(OutputFile, DevicesAndFifosInPlaceOthersRefused) {
  EXPECT_TRUE(writeOutputFile("/dev/null", "gone"));
  struct stat null {};
  ASSERT_EQ(stat("/dev/null", &null), 0);
  EXPECT_TRUE(S_ISCHR(null.st_mode)) << "the device itself must never be replaced";
  // This device opens normally and fails at the write, so the result covers an error after the
  // open.
  EXPECT_FALSE(writeOutputFile("/dev/full", "no room"));

  const fs::path fifo = dir_ / "pipe.svg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_FALSE(writeOutputFile(fifo.string(), "no reader")) << "no reader: fails, no wait";
  std::string received;
  // The reader's open waits for a writer, and the writer fails until a reader is there, hence the
  // thread and the retries below.
  std::thread reader([&] { received = readFile(fifo); });
  while (!writeOutputFile(fifo.string(), "to the reader")) std::this_thread::yield();
  reader.join();
  EXPECT_EQ(received, "to the reader");
  EXPECT_TRUE(fs::is_fifo(fifo));

  fs::create_directory(dir_ / "dir.svg");
  EXPECT_FALSE(writeOutputFile((dir_ / "dir.svg").string(), "x"));
  fs::create_symlink("nowhere", dir_ / "dangling.svg");
  EXPECT_FALSE(writeOutputFile((dir_ / "dangling.svg").string(), "x"));
  EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
  EXPECT_EQ(entries(), 3);
}

}  // namespace
}  // namespace tolvane
