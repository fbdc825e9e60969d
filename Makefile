# The front door: `make run` runs the example, `make test` builds and runs every test.
# The builds CI runs (test, test-configs, lint, fuzz) make every warning an error (TOLVANE_WERROR);
# the builds a user makes to use the program (run, install) only show them.
BUILD := build
JOBS := 2

.PHONY: run install packages page engine test test-plain test-sanitize test-configs lint format bench \
  fuzz clean

# What the build and the tests need from Debian: installed when missing, as root; otherwise the
# one apt-get line to run is printed and make stops.
packages:
	@scripts/packages.sh

# Builds both programs, build/release/tolvane and build/release/tolvane-inspect, and runs tolvane
# on the example. The build speaks only when it fails: its log is printed then, and the run does
# not happen.
run:
	@scripts/packages.sh build
	@mkdir -p $(BUILD)
	@{ cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF -DTOLVANE_WERROR=OFF && \
	  cmake --build $(BUILD)/release -j$(JOBS); } >$(BUILD)/run-build.log 2>&1 || \
	  { cat $(BUILD)/run-build.log; exit 1; }
	@rm -rf $(BUILD)/example && mkdir -p $(BUILD)/example && cp examples/*.dat $(BUILD)/example/
	@cd $(BUILD)/example && ../release/tolvane; echo "(exit status $$?)"
	@echo "--- loadrep.out:" && cat $(BUILD)/example/loadrep.out

# The what-if page (tolvane-inspect --page FILE): the engine, tolvane-inspect and tolvane compiled
# to WebAssembly with Debian's emscripten into the page template (build/engine), then
# build/release/tolvane-inspect built with the template in it. make run stays as light as it is:
# it builds no engine, and keeps one that make page configured.
ENGINE := $(BUILD)/engine
PAGE_TEMPLATE = $(abspath $(ENGINE))/tolvane-page.html
page: engine
	@scripts/packages.sh build
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF -DTOLVANE_WERROR=OFF \
	  -DTOLVANE_PAGE=$(PAGE_TEMPLATE) >/dev/null
	cmake --build $(BUILD)/release -j$(JOBS)
	@echo "build/release/tolvane-inspect --page FILE [DIR] writes the page"

# The engine at -Oz: the smallest module, and no slower than -O2 here.
engine:
	@scripts/packages.sh page
	emcmake cmake -S . -B $(ENGINE) -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_CXX_FLAGS_MINSIZEREL="-Oz -DNDEBUG" \
	  -DTOLVANE_TESTS=OFF -DTOLVANE_WERROR=ON >/dev/null
	cmake --build $(ENGINE) -j$(JOBS) --target tolvane-page

PREFIX ?= /usr/local
install:
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF -DTOLVANE_WERROR=OFF >/dev/null
	cmake --build $(BUILD)/release -j$(JOBS)
	cmake --install $(BUILD)/release --prefix $(PREFIX)

test: packages
	$(MAKE) engine
	$(MAKE) test-plain test-sanitize

# Both test builds hold the page, so that its tests (the engine against the native programs, the
# page in a browser) run, and --page is tested as users build it.
test-plain: engine
	cmake -S . -B $(BUILD)/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_WERROR=ON \
	  -DTOLVANE_PAGE=$(PAGE_TEMPLATE) >/dev/null
	cmake --build $(BUILD)/test -j$(JOBS)
	ctest --test-dir $(BUILD)/test --output-on-failure -j$(JOBS)

test-sanitize: engine
	cmake -S . -B $(BUILD)/sanitize -DCMAKE_BUILD_TYPE=Debug -DTOLVANE_SANITIZE=ON -DTOLVANE_WERROR=ON \
	  -DTOLVANE_PAGE=$(PAGE_TEMPLATE) >/dev/null
	cmake --build $(BUILD)/sanitize -j$(JOBS)
	ctest --test-dir $(BUILD)/sanitize --output-on-failure -j$(JOBS)

# The builds users make themselves, which make test does not: g++ at Release's -O3, and clang.
# They warn differently (sometimes falsely) and may compile differently, so each is built with
# warnings as errors and runs the tests. Neither holds the page, as make run's does not.
test-configs: packages
	cmake -S . -B $(BUILD)/test-release -DCMAKE_BUILD_TYPE=Release -DTOLVANE_WERROR=ON -DTOLVANE_PAGE= >/dev/null
	cmake --build $(BUILD)/test-release -j$(JOBS)
	ctest --test-dir $(BUILD)/test-release --output-on-failure -j$(JOBS)
	CXX=clang++ cmake -S . -B $(BUILD)/test-clang -DTOLVANE_WERROR=ON -DTOLVANE_PAGE= >/dev/null
	cmake --build $(BUILD)/test-clang -j$(JOBS)
	ctest --test-dir $(BUILD)/test-clang --output-on-failure -j$(JOBS)

SOURCES := $(filter-out %_test.cc,$(wildcard src/*/*.cc))
lint:
	cmake -S . -B $(BUILD)/lint -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DTOLVANE_TESTS=OFF -DTOLVANE_WERROR=ON >/dev/null
	clang-tidy -p $(BUILD)/lint --quiet $(SOURCES)
	cppcheck --quiet --enable=warning,style,performance,portability --std=c++20 --language=c++ \
	  --inline-suppr --suppress=useStlAlgorithm --error-exitcode=1 -I src $(SOURCES)
	clang-format --dry-run --Werror $(FORMATTED)

# Every C and C++ file is kept as clang-format (.clang-format) writes it: `make format`.
FORMATTED = $(shell git ls-files '*.cc' '*.h' '*.c' 2>/dev/null)
format:
	clang-format -i $(FORMATTED)

# The page's figures (size, opening, one recomputation) come from headless Chromium
# (bench/page_bench.js), after the program's.
bench: engine
	cmake -S . -B $(BUILD)/bench -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF -DTOLVANE_BENCH=ON \
	  -DTOLVANE_PAGE=$(PAGE_TEMPLATE) >/dev/null
	cmake --build $(BUILD)/bench -j$(JOBS)
	$(BUILD)/bench/tolvane_bench
	node bench/page_bench.js $(BUILD)/bench/tolvane-inspect .

# Each fuzz target runs FUZZ_SECONDS on its checked-in seeds (new inputs go to the build
# directory); any finding fails, and its input is kept in $(BUILD)/fuzz/findings.
FUZZ_SECONDS := 60
FUZZ_TARGETS := number_reader format run chart reports profile
fuzz:
	CXX=clang++ cmake -S . -B $(BUILD)/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_FUZZ=ON -DTOLVANE_TESTS=OFF \
	  -DTOLVANE_WERROR=ON >/dev/null
	cmake --build $(BUILD)/fuzz -j$(JOBS)
	mkdir -p $(BUILD)/fuzz/findings
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(BUILD)/fuzz/corpus/$$t && \
	  $(BUILD)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(BUILD)/fuzz/findings/$$t- $(BUILD)/fuzz/corpus/$$t fuzz/corpus/$$t \
	    || exit 1; \
	done

clean:
	rm -rf $(BUILD)
