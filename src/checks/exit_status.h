// The exit statuses of tolvane-inspect. DO NOT CHANGE THESE VALUES: scripts act on them.
// A script's `tolvane-inspect DIR && go` goes only on a verdict of WITHIN LIMITS.
#ifndef TOLVANE_CHECKS_EXIT_STATUS_H_
#define TOLVANE_CHECKS_EXIT_STATUS_H_

namespace tolvane {

inline constexpr int kInspectWithin = 0;     // within limits, the files read without a note
inline constexpr int kInspectCheck = 1;      // check the input: notes, or a weight below the
                                             // envelope, or a bound that cannot be placed
inline constexpr int kInspectFileError = 2;  // an input file did not open or could not be
                                             // read, or the chart, the load sheet or the
                                             // report could not be written
inline constexpr int kInspectOutside = 3;    // a loading checked is outside its limits; wins
                                             // over kInspectCheck
inline constexpr int kInspectUsage = 64;     // a bad command line, or a burn past empty

}  // namespace tolvane

#endif  // TOLVANE_CHECKS_EXIT_STATUS_H_
