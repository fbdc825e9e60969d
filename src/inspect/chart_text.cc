#include "inspect/chart_text.h"

#include <algorithm>

#include "inspect/markup.h"
#include "report/number_format.h"

namespace tolvane::chart {
namespace {

// Advances from " " to "~", in thousandths of an em, regular and bold: of DejaVu Sans, the
// chart's first font, or of Liberation Sans (Arial's widths), where it stands in, whichever is
// wider.
constexpr unsigned short kAdvance[95] = {
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361,  318, 337, 636, 636, 636,
    636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 556, 1015, 684, 686, 722, 770, 667,
    611, 778, 752, 295, 500, 667, 557, 863, 748, 787, 667, 787, 722, 667,  611, 732, 684, 989, 685,
    667, 685, 390, 337, 390, 838, 556, 500, 613, 635, 550, 635, 615, 352,  635, 634, 278, 278, 579,
    278, 974, 634, 612, 635, 635, 411, 521, 392, 634, 592, 818, 592, 592,  525, 636, 337, 636, 838};
constexpr unsigned short kBoldAdvance[95] = {
    348,  456, 521, 838, 696, 1002, 872, 306,  457, 457, 523, 838, 380, 415,  380, 365,
    696,  696, 696, 696, 696, 696,  696, 696,  696, 696, 400, 400, 838, 838,  838, 611,
    1000, 774, 762, 734, 830, 683,  683, 821,  837, 372, 556, 775, 637, 995,  837, 850,
    733,  850, 770, 720, 682, 812,  774, 1103, 771, 724, 725, 457, 365, 457,  838, 556,
    500,  675, 716, 593, 716, 678,  435, 716,  712, 343, 343, 665, 343, 1042, 712, 687,
    716,  716, 493, 595, 478, 712,  652, 924,  645, 652, 582, 712, 365, 712,  838};
// Kerning widens a pair of letters by at most 55 thousandths ("-J"): each letter is given half
// of that and a little more.
constexpr unsigned kKerning = 30;
// A character that is not ASCII is counted a full em, and drawn to its estimated width.
constexpr unsigned kOtherAdvance = 1000;
// Marks that combine with the letter before them, at most this many to a letter, as languages
// use them; more are left off, as they would stack over the lines above.
constexpr int kMostMarks = 2;

// A mark that combines with the character before it and takes no room of its own: combining
// diacritics, the joiner, variation selectors and skin tones.
bool combines(char32_t code) {
  return (code >= 0x300 && code <= 0x36F) || (code >= 0x1AB0 && code <= 0x1AFF) ||
         (code >= 0x1DC0 && code <= 0x1DFF) || (code >= 0x20D0 && code <= 0x20FF) ||
         (code >= 0xFE20 && code <= 0xFE2F) || (code >= 0xFE00 && code <= 0xFE0F) ||
         code == 0x200D || (code >= 0x1F3FB && code <= 0x1F3FF) ||
         (code >= 0xE0100 && code <= 0xE01EF);
}

// The index just past the character at `at` with the marks that combine with it, or past the
// entity that stands for one.
std::size_t nextCharacter(std::string_view markup, std::size_t at) {
  if (markup[at] == '&') {
    const std::size_t end = markup.find(';', at);
    if (end != std::string_view::npos) return end + 1;
  }
  std::size_t next = at + utf8At(markup, at).length;
  while (next < markup.size()) {
    const Utf8Character character = utf8At(markup, next);
    if (!combines(character.code)) break;
    next += character.length;
  }
  return next;
}

}  // namespace

Box grown(const Box& box, double by) {
  return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

bool overlaps(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

double textWidth(std::string_view text, double size, bool bold) {
  const unsigned short* const advance = bold ? kBoldAdvance : kAdvance;
  double thousandths = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t entityEnd = text[at] == '&' ? text.find(';', at) : std::string_view::npos;
    if (entityEnd != std::string_view::npos) {
      thousandths += 838 + kKerning;  // an entity: "&", "<", ">" or a quote, "<" and ">" the widest
      at = entityEnd + 1;
      continue;
    }
    const Utf8Character character = utf8At(text, at);
    if (character.code >= 32 && character.code < 127) {
      thousandths += advance[character.code - 32] + kKerning;
    } else if (!combines(character.code)) {
      thousandths += kOtherAdvance;
    }
    at += character.length;
  }
  return thousandths * size / 1000;
}

double widthOf(const Text& text) { return textWidth(text.markup, text.size, text.bold); }

Box boxOf(const Text& text) {
  const double width = widthOf(text);
  const std::string_view anchor(text.anchor);
  const double left = anchor == "start"    ? text.x
                      : anchor == "middle" ? text.x - width / 2
                                           : text.x - width;
  return {left, text.y - kAscent * text.size, left + width, text.y + kDescent * text.size};
}

std::string svgText(const Text& text) {
  std::string element = "  <text x=\"";
  element += svgNumber(text.x) + "\" y=\"" + svgNumber(text.y) + "\"";
  if (std::string_view(text.anchor) != "start") {
    element += " text-anchor=\"";
    element += text.anchor;
    element += '"';
  }
  if (text.size != kChartTextSize) element += " font-size=\"" + svgNumber(text.size) + "\"";
  if (text.bold) element += " font-weight=\"bold\"";
  // A character that is not ASCII may be drawn wider than the em it is counted: it is drawn to
  // the width its label was placed by.
  if (std::any_of(text.markup.begin(), text.markup.end(),
                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    element += " textLength=\"" + svgNumber(widthOf(text)) + "\" lengthAdjust=\"spacingAndGlyphs\"";
  }
  element += text.extra + ">" + text.markup + "</text>\n";
  return element;
}

std::string svgNumber(double value) { return formatFixed(value, 1); }

std::string fewerMarks(std::string_view text) {
  std::string kept;
  int marks = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = utf8At(text, at);
    marks = combines(character.code) ? marks + 1 : 0;
    if (marks <= kMostMarks) kept += text.substr(at, character.length);
    at += character.length;
  }
  return kept;
}

std::vector<std::string> wrapped(const std::string& markup, double size, bool bold, double width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < markup.size()) {
    std::size_t end = markup.find(' ', at);
    if (end == std::string::npos) end = markup.size();
    const std::string word = markup.substr(at, end - at);
    std::string joined = line;
    if (!joined.empty()) joined += ' ';
    joined += word;
    if (textWidth(joined, size, bold) <= width) {
      line = joined;
    } else {
      if (!line.empty()) lines.push_back(line);
      line.clear();
      // A word wider than a line goes a character at a time.
      for (std::size_t c = 0; c < word.size();) {
        const std::size_t next = nextCharacter(word, c);
        const std::string piece = word.substr(c, next - c);
        if (!line.empty() && textWidth(line + piece, size, bold) > width) {
          lines.push_back(line);
          line.clear();
        }
        line += piece;
        c = next;
      }
    }
    at = end + 1;
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

}  // namespace tolvane::chart
