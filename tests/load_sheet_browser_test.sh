#!/usr/bin/env bash
# Opens load sheets in headless Chromium, as a pilot prints them and reads them on a phone:
# printed on A4 and on Letter, the example's and a full loading's (twelve flight items on twelve
# stations, three rooms and a burn) are one page each, signature included, with no text under
# 7 pt and no figure broken across lines; on a half-letter kneeboard the full loading takes at
# most two pages, with the table and the verdict on the first; a sheet outside its limits prints
# its NOT FOR FLIGHT mark; and 390 px wide no sheet needs scrolling sideways, not even one with a
# 300-digit weight, the verdict with the takeoff and landing weight, CG and margin is on the
# first screen, and the chart's texts are at least 11 px and none lies on another.
# Skipped (status 77) where Chromium or poppler-utils is missing, unless TOLVANE_REQUIRE_BROWSER=1.
set -euo pipefail
build=$1
source=$2

for tool in chromium pdfinfo pdftotext timeout; do
  if ! command -v "$tool" >/dev/null; then
    if [ "${TOLVANE_REQUIRE_BROWSER:-0}" = 1 ]; then
      echo "FAILED: $tool is missing (Debian: chromium, poppler-utils) and TOLVANE_REQUIRE_BROWSER=1"
      exit 1
    fi
    echo "SKIPPED: $tool is missing (Debian: chromium, poppler-utils)"
    exit 77
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
log=$scratch/chromium.log

# The browser's own chatter (D-Bus, GPU) goes to the log, shown only when a check fails.
browser() {
  timeout 120 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --no-pdf-header-footer --user-data-dir="$scratch/profile" "$@" 2>>"$log"
}
fail() {
  echo "FAILED: $1"
  tail -n 20 "$log" 2>/dev/null || true
  exit 1
}

# Prints the sheet $1 on paper of size $2 (a CSS page size) to $3.
print_on() {
  sed "s|</head>|<style>@page { size: $2; }</style>\n</head>|" "$1" >"${1%.html}.print.html"
  browser --print-to-pdf="$3" "file://${1%.html}.print.html" ||
    fail "chromium did not print $1 on $2"
}
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
# Fails unless every word of the PDF $1 is at least 7 pt: a word's box is as tall as its font's
# ascent and descent, 1.164 em in DejaVu Sans, so 7 pt makes it 8.15 pt tall.
no_small_text() {
  local smallest
  smallest=$(pdftotext -bbox "$1" - |
    sed -n 's/.*yMin="\([0-9.]*\)".*yMax="\([0-9.]*\)">\([^<]*\)<.*/\1 \2 \3/p' |
    awk '{ h = $2 - $1; if (!n++ || h < least) { least = h; word = $3 } }
         END { printf "%.2f %s\n", least, word }')
  awk -v h="${smallest%% *}" 'BEGIN { exit !(h >= 8.1) }' ||
    fail "$2: \"${smallest#* }\" is under 7 pt: ${smallest%% *} pt tall"
}

mkdir "$scratch/example" "$scratch/full" "$scratch/wide"
"$build/tolvane-inspect" --burn 180@48 --room 95 --room 0 --html "$scratch/example/sheet.html" \
  "$source/examples" >/dev/null || fail "tolvane-inspect did not write the example's sheet"
# A burn plan of two legs: the mains, then the auxiliary tanks.
"$build/tolvane-inspect" --burn "40gal@Main tanks" --burn "15gal@Aux tanks" \
  --room "Aft baggage" --room "Cargo pod" \
  --room "Hat shelf" --html "$scratch/full/sheet.html" "$source/tests/load_sheet/twelve_items" \
  >/dev/null || fail "tolvane-inspect did not write the full loading's sheet"

for paper in A4 letter; do
  print_on "$scratch/example/sheet.html" "$paper" "$scratch/$paper.pdf"
  n=$(pages "$scratch/$paper.pdf")
  [ "$n" = 1 ] || fail "the example's sheet takes $n pages on $paper, not 1"
  text=$(pdftotext -layout "$scratch/$paper.pdf" -)
  for word in "WITHIN LIMITS" 1760.0 1200.0 "Pilot in command" "Minimum weight"; do
    grep -qF "$word" <<<"$text" || fail "the sheet printed on $paper does not say $word"
  done
  no_small_text "$scratch/$paper.pdf" "the example's sheet on $paper"

  # The full loading: one page to file, signature included, each figure whole on its line.
  print_on "$scratch/full/sheet.html" "$paper" "$scratch/full-$paper.pdf"
  n=$(pages "$scratch/full-$paper.pdf")
  [ "$n" = 1 ] || fail "the full loading's sheet takes $n pages on $paper, not 1"
  text=$(pdftotext -layout "$scratch/full-$paper.pdf" -)
  # (An item's name may wrap in its cell: only words that stay on one line are looked for.)
  for word in "WITHIN LIMITS" "Zero fuel" "61.5 gal" "Taxi allowance" "Burn 1 from" "Burn 2 from" \
    "Fuel left at landing" "175802.0" "331169.0" "331.17" "Room at Hat shelf" \
    "Pilot in command" "Signature"; do
    grep -qF "$word" <<<"$text" || fail "the full loading printed on $paper does not say $word"
  done
  no_small_text "$scratch/full-$paper.pdf" "the full loading's sheet on $paper"
done

# On a kneeboard, half a letter page: at most two pages, the verdict and the whole table on the
# first.
print_on "$scratch/full/sheet.html" "5.5in 8.5in" "$scratch/kneeboard.pdf"
n=$(pages "$scratch/kneeboard.pdf")
[ "$n" -le 2 ] || fail "the full loading's sheet takes $n pages on a kneeboard, not 2 at most"
first=$(pdftotext -f 1 -l 1 -layout "$scratch/kneeboard.pdf" -)
for word in "WITHIN LIMITS" "Takeoff" "Landing" "Empty aircraft" "Fuel left at landing"; do
  grep -qF "$word" <<<"$first" || fail "the kneeboard's first page does not say $word"
done
grep -qF "Pilot in command" <<<"$(pdftotext -layout "$scratch/kneeboard.pdf" -)" ||
  fail "the kneeboard print has no signature block"
no_small_text "$scratch/kneeboard.pdf" "the full loading's sheet on a kneeboard"

# A sheet outside its limits carries its mark on paper too.
mkdir "$scratch/fwd"
"$build/tolvane-inspect" --html "$scratch/fwd/sheet.html" "$source/examples/fwd_loaded" \
  >/dev/null || [ $? = 3 ] || fail "tolvane-inspect did not write the forward-loaded sheet"
browser --print-to-pdf="$scratch/fwd.pdf" "file://$scratch/fwd/sheet.html" ||
  fail "chromium did not print the forward-loaded sheet"
text=$(pdftotext -layout "$scratch/fwd.pdf" -)
for word in "OUTSIDE LIMITS" "NOT FOR FLIGHT" "forward of the forward limit by 2.28 in"; do
  grep -qF "$word" <<<"$text" || fail "the forward-loaded sheet printed does not say $word"
done

# A sheet with a number 300 digits long, and a directory name as long, must still wrap.
cp "$source"/examples/*.dat "$scratch/wide/"
echo "1e300 40" >>"$scratch/wide/FLIGHT.dat"
widedir=$scratch/wide/$(printf 'N%.0s' {1..120})
mkdir "$widedir" && cp "$scratch"/wide/*.dat "$widedir/"
"$build/tolvane-inspect" --html "$scratch/wide/sheet.html" "$widedir" >/dev/null ||
  [ $? = 3 ] || fail "tolvane-inspect did not write the wide sheet"

# The sheet needs no script: the measuring is done by a page of the test's own, which holds the
# sheet in a frame as wide as a phone and writes down how wide the sheet's content is.
for sheet in example/sheet.html full/sheet.html wide/sheet.html; do
  cat >"$scratch/measure.html" <<EOF
<!DOCTYPE html>
<html><body style="margin:0">
<iframe id="sheet" src="$sheet" style="width:390px;height:20000px;border:0"></iframe>
<pre id="width">not measured</pre>
<script>
document.getElementById("sheet").onload = function () {
  var page = this.contentDocument.documentElement;
  var verdict = this.contentDocument.getElementById("verdict").getBoundingClientRect();
  // The takeoff and landing figures, inside the verdict's box.
  var key = this.contentDocument.getElementById("key");
  // Each of the chart's texts as the phone draws it: its size in px, and its box.
  var least = 1000, overlaps = 0, boxes = [];
  this.contentDocument.querySelectorAll(".chart svg text").forEach(function (t) {
    var m = t.getScreenCTM();  // turned, for the weight axis's title
    var size = parseFloat(this.getComputedStyle(t).fontSize) * Math.hypot(m.a, m.b);
    least = Math.min(least, size);
    boxes.push(t.getBoundingClientRect());
  }, this.contentWindow);
  boxes.forEach(function (a, i) {
    boxes.slice(i + 1).forEach(function (b) {
      if (a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 &&
          b.top < a.bottom - 0.5) overlaps++;
    });
  });
  document.getElementById("width").textContent = "width " + page.scrollWidth + " of " +
    page.clientWidth + " verdict " + Math.ceil(verdict.bottom) + " text " +
    Math.floor(least * 100) + " overlaps " + overlaps + " of " + boxes.length + " key " +
    Math.ceil(key.getBoundingClientRect().bottom) + " " + key.textContent.replace(/\s+/g, " ");
};
</script>
</body></html>
EOF
  measured=$(browser --allow-file-access-from-files --virtual-time-budget=5000 --dump-dom \
    "file://$scratch/measure.html" | sed -n 's/.*<pre id="width">\([^<]*\)<.*/\1/p')
  read -r _ width _ client _ _ _ least _ overlaps _ texts _ key keytext <<<"$measured" || true
  [ "$client" = 390 ] || fail "$sheet was not measured 390 px wide: '$measured'"
  [ "$width" -le 390 ] || fail "$sheet is $width px wide on a 390 px screen"
  # The verdict with the takeoff and landing figures under it is on the first screen of a
  # phone: 844 px tall, less about 180 px of the browser's own bars. (The wide sheet's heading
  # is 120 characters of directory name, which wraps as its letters are wide: it is not held
  # to it.)
  [ "$sheet" = wide/sheet.html ] || [ "$key" -le 660 ] ||
    fail "$sheet's verdict with its takeoff and landing figures ends $key px down on a phone"
  if [ "$sheet" = full/sheet.html ]; then
    for word in "Takeoff 3532.0 lb CG 93.76 in 1.74 in forward of the aft limit" \
      "Landing 3202.0 lb CG 93.49 in 2.01 in forward of the aft limit"; do
      grep -qF "$word" <<<"$keytext" || fail "the full loading's first screen does not say $word"
    done
  fi
  [ "$texts" -ge 20 ] || fail "$sheet's chart has only '$texts' texts on a phone"
  [ "$least" -ge 1100 ] || fail "$sheet's chart has text of $((least / 100)).$((least % 100)) px on a phone"
  [ "$overlaps" = 0 ] || fail "$sheet's chart has $overlaps texts on one another on a phone"
done
echo "load sheet browser test passed"
