// How tolvane-inspect prints: lines, notes in the form editors jump to, and the texts of its
// numbers, with the units the user chose.
#ifndef TOLVANE_INSPECT_PRINTER_H_
#define TOLVANE_INSPECT_PRINTER_H_

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "balance/loads.h"
#include "balance/number_reader.h"

namespace tolvane {

// The labels of weights and arms. Only labels: the numbers are the files' numbers.
struct Units {
  std::string weight = "lb";
  std::string arm = "in";
  std::string moment() const { return weight + "-" + arm; }
};

// The mean aerodynamic chord, for CGs stated as a percentage of it.
struct Chord {
  double leadingEdge = 0.0;  // LEMAC, as an arm
  double length = 1.0;       // as arms are measured; above 0
};

class Printer {
 public:
  Printer(std::FILE* out, Units units, std::optional<Chord> mac = std::nullopt)
      : out_(out), units_(std::move(units)), mac_(mac) {}
  void line(const std::string& text) { std::fputs((text + "\n").c_str(), out_); }
  // "FILE:LINE:COLUMN: note: TEXT", the form editors and terminals jump to.
  void note(const char* file, TextPlace place, const std::string& text) {
    line(location(file, place) + ": note: " + text);
    ++notes_;
  }
  static std::string location(const char* file, TextPlace place) {
    return std::string(file) + ":" + std::to_string(place.line) + ":" +
           std::to_string(place.column);
  }
  int notes() const { return notes_; }
  const Units& units() const { return units_; }
  std::FILE* stream() const { return out_; }
  // "1500.0 lb", "35.00 in": a weight with one decimal, an arm or CG with two, and the unit.
  std::string weight(double value) const;
  std::string arm(double value) const;
  // A CG as arm() gives it, then "(23.4 % MAC)" when a chord is given.
  std::string cg(double value) const;
  // "1760.0 lb, 67320.0 lb-in, CG 38.25"
  std::string totals(const LoadTotals& totals) const;

 private:
  std::FILE* out_;
  Units units_;
  std::optional<Chord> mac_;
  int notes_ = 0;
};

// A weight with one decimal and a CG with two, without a unit.
std::string weightText(double value);
std::string armText(double value);
// "1 item", "2 items".
std::string counted(std::uint64_t n, const char* noun);
// "LINE:COLUMN"
std::string placeText(TextPlace place);
// A byte as a note quotes it: itself if printable, else "\xHH".
std::string printable(char c);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_PRINTER_H_
