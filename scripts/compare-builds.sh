#!/usr/bin/env bash
# Shows that a change left the programs' output as it was: builds tolvane and tolvane-inspect at
# BASE (a git revision) and from the working tree, runs both builds on the same inputs and
# compares, byte for byte, what a user sees: tolvane's standard output, loadrep.out and exit
# status; tolvane-inspect's standard output and error, exit status and the chart and load sheet
# it writes (their time stamps aside); and every other file either leaves behind.
#
#   scripts/compare-builds.sh BASE [COUNT]
#
# The inputs are every directory of examples/ (with its PROFILE.toml), every fixture of
# tests/e2e/ set up as tests/e2e_test.cc sets it up, and COUNT (2000) generated directories of
# plausible and hostile sheets and profiles, from a fixed seed (SEED=N to draw others). Prints
# one line of counts for each kind of input, then "N passed, M failed"; each run that differs
# is printed with its first differing lines and kept under build/compare-diff/. Exits 0 when
# every run is identical, 1 when any differs, 2 when a build or the command line fails.
#
# BASE is checked out with `git worktree add` into a temporary folder, removed at the end, and
# built in build/compare-base (kept for the next comparison with the same revision); the working
# tree (WORK_TREE, by default the checkout holding this script) in build/compare-work. Both are
# Release builds of the two programs only, with warnings not as errors, as a user builds them.
# JOBS (2) sets the build's and the runs' parallelism.
set -euo pipefail

usage() {
  echo "usage: scripts/compare-builds.sh BASE [COUNT]   (BASE: a git revision; COUNT: 2000)" >&2
  exit 2
}

# shellcheck disable=SC2317 # run by the trap
cleanup() {
  if [[ -d $scratch/base ]]; then
    git -C "$root" worktree remove --force "$scratch/base" >/dev/null 2>&1 || true
  fi
  rm -rf "$scratch"
  git -C "$root" worktree prune
}

# build SOURCE FOLDER: the two programs, quiet unless the build fails. A folder configured from
# another source tree is made anew, as CMake refuses to reuse it.
build() {
  local source=$1 folder=$2
  if [[ -f $folder/CMakeCache.txt ]] &&
    ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$source" "$folder/CMakeCache.txt"; then
    rm -rf "$folder"
  fi
  if ! { cmake -S "$source" -B "$folder" -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF \
    -DTOLVANE_WERROR=OFF && cmake --build "$folder" -j"$jobs" --target tolvane tolvane-inspect; } \
    >"$folder.log" 2>&1; then
    cat "$folder.log" >&2
    echo "compare-builds: the build of $source failed (log: $folder.log)" >&2
    exit 2
  fi
}

# The whole run is one function, read before it starts: bash reads a script as it runs it, and
# this file may be edited in the checkout while a comparison is running.
main() {
  [[ $# -ge 1 && $# -le 2 ]] || usage
  count=${2:-2000}
  [[ $count =~ ^[0-9]+$ ]] || usage

  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  work_tree=$(cd "${WORK_TREE:-$root}" && pwd)
  jobs=${JOBS:-2}
  base=$(git -C "$root" rev-parse --verify --quiet "$1^{commit}") || {
    echo "compare-builds: $1 is not a revision of $root" >&2
    exit 2
  }

  mkdir -p "$root/build"
  # Two comparisons at once in one checkout would build into and run from the same folders: the
  # later one waits for the earlier to end.
  exec 9>"$root/build/compare-builds.lock"
  if ! flock -n 9; then
    echo "compare-builds: waiting for another comparison in $root to end"
    flock 9
  fi
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/compare-builds.XXXXXX")
  trap cleanup EXIT
  trap 'exit 130' INT TERM

  # The base's worktree is a new folder each time, so its build starts from nothing; the programs
  # of a revision never change, so a build of the same revision is kept and used again.
  base_build=$root/build/compare-base
  if [[ -x $base_build/tolvane && -x $base_build/tolvane-inspect &&
    $(cat "$base_build/revision" 2>/dev/null) == "$base" ]]; then
    echo "base: $(git -C "$root" rev-parse --short "$base"), built before in build/compare-base"
  else
    echo "base: building $(git -C "$root" rev-parse --short "$base") in build/compare-base"
    rm -f "$base_build/revision"
    git -C "$root" worktree add --quiet --detach "$scratch/base" "$base"
    build "$scratch/base" "$base_build"
    echo "$base" >"$base_build/revision"
  fi
  echo "work: building $work_tree in build/compare-work"
  build "$work_tree" "$root/build/compare-work"

  cd "$root"
  status=0
  JOBS=$jobs python3 "$root/scripts/compare_runs.py" build/compare-base build/compare-work \
    "$work_tree" "$count" build/compare-diff || status=$?
  exit "$status"
}

main "$@"
