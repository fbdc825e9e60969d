// The load sheet of tolvane-inspect: one self-contained HTML page to print, sign and file with
// the flight, laid out as a flight manual's sample loading problem: the verdict with the
// takeoff and landing, one table from the empty aircraft to the fuel left at landing, each line
// with its verdict mark, then the chart, what the checks found and the signature.
#ifndef TOLVANE_INSPECT_LOAD_SHEET_H_
#define TOLVANE_INSPECT_LOAD_SHEET_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "inspect/findings.h"
#include "inspect/listing.h"

namespace tolvane {

class LoadSheet : public FindingsWriter {
 public:
  // A hostile file can give millions of rows and notes: the page keeps the first of a sheet's
  // rows and of the notes, and says what it leaves out, so that it stays a page to print.
  static constexpr std::int64_t kMostRows = 300;
  static constexpr int kMostNotes = 300;
  // The widest text of each figure column of the loading table (weight, arm or CG, moment,
  // moment / 1000, mark), in characters: the columns are sized to the figures the table holds,
  // so that none is broken across lines on a page of any width.
  using FigureWidths = std::array<std::size_t, 5>;

  // The sheet of the aircraft in `directory`, made at `madeAt`.
  LoadSheet(Wording words, std::string directory, std::time_t madeAt);

  void beginFile(InputFile file) override;
  void envelopeNumber(const EnvelopeNumber& number) override;
  void envelope(const CgEnvelope& envelope) override;
  void count(const CountSeen& count) override;
  void items(const ItemsSeen& items) override;
  void stop(InputFile file, const StopSeen& stop) override;
  void sheetTotals(InputFile sheet, const LoadTotals& totals) override;
  void error(const std::string& line) override;
  void profile(const char* file, const Profile& profile) override;
  void assessment(const Assessment& assessment) override;
  // The whole page, with `chart`, an SVG document, drawn inline.
  std::string document(const std::string& chart) const;

 protected:
  void writeNote(NoteKind kind, const char* file, TextPlace place,
                 const std::string& text) override;

 private:
  // One item sheet, AIRCRAFT.dat or FLIGHT.dat, as its facts arrive: the flight sheet's rows
  // are written as they come, and only as many as a page can take are kept.
  struct Sheet {
    const char* file = "";
    std::string count;  // the count as read; empty for the flight sheet
    std::string rows;   // the table rows so far
    std::int64_t rowsShown = 0;
    ItemStretch stretch;  // items not listed one by one, not yet a row
    ItemsSeen hidden;     // the rows past kMostRows, as one
    std::int64_t rowsHidden = 0;
    std::string stop;  // where the file stopped, and why
  };

  // Counts the row of `items` among the hidden ones when the sheet has kMostRows already;
  // returns false when the row is to be shown.
  static bool hides(Sheet& sheet, const ItemsSeen& items);
  // Makes the pending stretch a row.
  void flushStretch(Sheet& sheet) const;
  // Flushes the stretch, then makes the hidden rows one row: the sheet's rows are complete.
  void closeRows(Sheet& sheet) const;
  std::string notesSection() const;
  // The loading table's rows, from the empty aircraft to the fuel left at landing.
  void loadingTable(const Assessment& assessment);
  // One leg of a burn plan, as the loading table lists it.
  struct Leg {
    const BurnAsked* asked = nullptr;  // its station and volume, if it was asked by them
    const Burn* burn = nullptr;
    const Loading* landing = nullptr;  // the landing it ends in
    std::size_t number = 0;            // of a plan of several legs, from 1; 0 for the one burn
    bool last = true;                  // it ends in the landing, not in the next leg
  };
  // The rows of `leg`: the burn, with whether the loading stays within limits all the way,
  // and the landing after it.
  std::string legRows(const Assessment& assessment, const Leg& leg);
  // The takeoff and landing weight, CG and margin to the nearer limit, under the verdict.
  std::string keyFigures(const Assessment& assessment) const;
  // The box of a loading with its verdict: red when it is not SAFE, or when `flagged`.
  std::string loadingBox(const Assessment& assessment, const Loading& loading,
                         const std::string& title, const std::string& more, bool flagged) const;
  void landing(const Assessment& assessment, const Loading& landing);
  // The notes on `loading`, where the text shows them.
  void notesOn(const Assessment& assessment, LoadingKind loading);
  void verdict(const Assessment& assessment);

  std::string directory_;
  std::time_t madeAt_;
  std::string verdict_;    // the overall verdict's box, at the top, with the key figures
  std::string modelStop_;  // where MODEL.dat stopped
  Sheet aircraft_;         // its count and where it stopped: the table gives its total
  Sheet flight_;
  Sheet* sheet_ = nullptr;  // the sheet being read, if any
  // The profile names stations: the table has a row for each, and the flight sheet's own rows
  // are only its items at no station.
  bool byStation_ = false;
  std::string table_;      // the loading table's rows
  FigureWidths widest_{};  // of the rows in table_ and in the flight sheet's
  bool within_ = false;    // the verdict is WITHIN LIMITS: a mark that passes may be green
  std::string stations_;   // the profile's stations and combined limits with what they hold
  std::string outcome_;    // the gross loading's box
  std::string landing_;    // the landing's box, when a burn is given
  std::string rooms_;      // a line for each station asked about
  std::string loadings_;   // the loadings the profile asks to check
  std::string notes_;      // the first kMostNotes notes
  int notesKept_ = 0;
  std::string errors_;  // the first kMostNotes error lines
  int errorsSeen_ = 0;
};

// "15 Dec 2026 10:47 UTC": when the sheet was made, as a pilot files it, to the minute (not
// rounded up into a minute still to come), whatever the machine's time zone.
std::string madeAtText(std::time_t time);

// A moment divided by 1000, with two decimals, as a flight manual's loading problem prints it:
// rounded once, half away from zero, from the moment's own decimal digits (the 17 significant
// ones every printed figure is read from), so that 43965.0 is 43.97, as dividing the printed
// moment gives, and not the 43.96 that the division in binary would round to.
std::string perThousandText(double moment);

}  // namespace tolvane

#endif  // TOLVANE_INSPECT_LOAD_SHEET_H_
