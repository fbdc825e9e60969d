# Writes the C++ source that holds the page template (cmake -P), for a native tolvane-inspect
# built with the page (-DTOLVANE_PAGE=tolvane-page.html, as make page configures it).
#   cmake -DTEMPLATE=tolvane-page.html -DOUTPUT=page_template.cc -P embed.cmake
# The template is text: each line becomes one string literal, its backslashes and quotes
# escaped (and question marks, which could begin a trigraph), so that the compiler joins them back into the same bytes.
file(READ ${TEMPLATE} text)
string(FIND "${text}" "\r" carriage)
if(NOT carriage EQUAL -1)
  message(FATAL_ERROR "${TEMPLATE} holds a carriage return, which a string literal would not keep")
endif()
string(REPLACE "\\" "\\\\" text "${text}")
string(REPLACE "\"" "\\\"" text "${text}")
# "??(" and the like were trigraphs once: written "\?", no compiler reads one.
string(REPLACE "?" "\\?" text "${text}")
string(REPLACE "\n" "\\n\"\n\"" text "${text}")
file(WRITE ${OUTPUT} "// Made by src/page/embed.cmake from ${TEMPLATE}: do not edit.
#include \"inspect/page_template.h\"

namespace tolvane {
namespace {

constexpr char kTemplate[] =
\"${text}\";

}  // namespace

std::string_view pageTemplate() { return {kTemplate, sizeof kTemplate - 1}; }

}  // namespace tolvane
")
