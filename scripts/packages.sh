#!/usr/bin/env bash
# The Debian packages that Tolvane's build, tests, lint and fuzzing need: one list, used by
# `make run`, `make test` and CI. As root, installs the missing ones; otherwise prints the one
# apt-get line that installs them, and fails.
#   scripts/packages.sh                   everything (make test, lint, fuzz, CI)
#   scripts/packages.sh build             only what building both programs needs (make run)
#   scripts/packages.sh page              that and emscripten: the page's engine (make page)
#   scripts/packages.sh --print-build     installs nothing: prints the build's packages, one a line
#   scripts/packages.sh --print-not-build installs nothing: prints the packages of everything
#                                         that the build does not need, one a line (CI removes
#                                         them, to start as a fresh machine does)
set -euo pipefail

build=(cmake make g++
  nlohmann-json3-dev    # tolvane-inspect's JSON report
  libtomlplusplus-dev   # toml++ (headers only), installed ahead of the code that reads TOML with it
)
not_build=(
  libgtest-dev          # the tests
  librsvg2-bin          # the chart test renders the SVG (rsvg-convert)
  groff-base            # the man page test
  emscripten            # make page: the engine of the what-if page, in WebAssembly (and node,
                        # which runs it against the native programs in the tests)
  chromium              # the load sheet and page tests print and measure them in a browser
  poppler-utils         # ... and reads the PDF back (pdfinfo, pdftotext)
  libxml2-utils         # ... and checks the HTML parses (xmllint)
  clang libclang-rt-14-dev  # make fuzz: libFuzzer with ASan and UBSan
  clang-tidy cppcheck clang-format  # make lint
)
case "${1:-}" in
  --print-build) printf '%s\n' "${build[@]}"; exit 0 ;;
  --print-not-build) printf '%s\n' "${not_build[@]}"; exit 0 ;;
  build) wanted=("${build[@]}") ;;
  page) wanted=("${build[@]}" emscripten) ;;
  "") wanted=("${build[@]}" "${not_build[@]}") ;;
  *) echo "usage: scripts/packages.sh [build | page | --print-build | --print-not-build]" >&2; exit 64 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages. Install them, then run this again:"
  echo "  sudo apt-get install ${missing[*]}"
  exit 1
fi
echo "Installing: ${missing[*]}"
apt-get update -q
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
