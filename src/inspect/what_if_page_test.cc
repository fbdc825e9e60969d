#include "inspect/what_if_page.h"

#include <gtest/gtest.h>

#include <string>

#include "inspect/page_template.h"
#include "test_support.h"

namespace tolvane {
namespace {

const char* const kShell =
    "<title><!--tolvane:title--></title>\n"
    "<script type=\"application/json\" id=\"files\"><!--tolvane:files--></script>";

// What no text from a file may bring into the page: an end to the data's script element, or
// the start of a comment that would keep it open.
TEST(WhatIfPage, HoldsAnyTextAsDataAndTheTitleAsText) {
  PageContents contents;
  contents.title = "<script>alert(1)</script> & \"N1\"";
  contents.directory = "/tmp/</script><!--";
  contents.files = {{"FLIGHT.dat", std::string("170 37\n\xff\xfe</script>\0x", 20)}};
  contents.args = {"--category", "</SCRIPT><script>"};
  const std::string page = pageDocument(kShell, contents);
  EXPECT_NE(page.find("<title>&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;N1&quot;</title>"),
            std::string::npos)
      << page;
  const std::string data = page.substr(page.find("id=\"files\">") + 11);
  EXPECT_EQ(data.find('<'), data.find("</script>")) << "a < inside the data: " << data;
  // The file's bytes, a NUL and bytes that are no UTF-8 among them, as base64.
  EXPECT_NE(data.find("\"FLIGHT.dat\":\"MTcwIDM3Cv/+PC9zY3JpcHQ+AHg=\""), std::string::npos)
      << data;
}

TEST(WhatIfPage, IsWrittenOnlyByABuildThatHoldsIt) {
  test::ScratchDir dir("1500 35\n", "1\n1100 36.2\n", "170 37\n");
  const std::string page = dir.dir().string() + "/page.html";
  std::string report;
  const int status = test::inspectWith({"--page", page, dir.dir().string()}, report);
  if (pageTemplate().empty()) {
    EXPECT_EQ(status, 64);
    EXPECT_FALSE(test::fs::exists(page));
    return;
  }
  EXPECT_EQ(status, 1) << report;  // a one-record envelope: noted, CHECK INPUT
  const std::string written = test::readFile(page);
  EXPECT_NE(written.find("\"MODEL.dat\":\"MTUwMCAzNQo=\""), std::string::npos);
  // Never over an input.
  EXPECT_EQ(
      test::inspectWith({"--page", dir.dir().string() + "/FLIGHT.dat", dir.dir().string()}, report),
      2);
  EXPECT_EQ(test::readFile(dir.dir().string() + "/FLIGHT.dat"), "170 37\n");
}

}  // namespace
}  // namespace tolvane
