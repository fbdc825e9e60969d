# The front door: `make run` runs the example, `make test` builds and runs every test.
BUILD := build
JOBS := 2

.PHONY: run test test-plain test-sanitize bench clean

run:
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF >/dev/null
	cmake --build $(BUILD)/release -j$(JOBS) --target tolvane
	rm -rf $(BUILD)/example && mkdir -p $(BUILD)/example && cp examples/*.dat $(BUILD)/example/
	cd $(BUILD)/example && ../release/tolvane; echo "(exit status $$?)"
	@echo "--- loadrep.out:" && cat $(BUILD)/example/loadrep.out

test: test-plain test-sanitize

test-plain:
	cmake -S . -B $(BUILD)/test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD)/test -j$(JOBS)
	ctest --test-dir $(BUILD)/test --output-on-failure -j$(JOBS)

test-sanitize:
	cmake -S . -B $(BUILD)/sanitize -DCMAKE_BUILD_TYPE=Debug -DTOLVANE_SANITIZE=ON >/dev/null
	cmake --build $(BUILD)/sanitize -j$(JOBS)
	ctest --test-dir $(BUILD)/sanitize --output-on-failure -j$(JOBS)

bench:
	cmake -S . -B $(BUILD)/bench -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF -DTOLVANE_BENCH=ON >/dev/null
	cmake --build $(BUILD)/bench -j$(JOBS)
	$(BUILD)/bench/tolvane_bench

clean:
	rm -rf $(BUILD)
