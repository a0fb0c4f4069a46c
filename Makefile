# Thin wrappers over CMake and CTest.
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
CMAKE ?= cmake

.PHONY: all test sanitize shared example bench mko-table clean

all: test

build/CMakeCache.txt:
	$(CMAKE) -S . -B build -DCMAKE_BUILD_TYPE=Release

test: build/CMakeCache.txt
	$(CMAKE) --build build -j $(JOBS)
	cd build && ctest --output-on-failure -j $(JOBS)

build-sanitize/CMakeCache.txt:
	$(CMAKE) -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVO_SANITIZE=ON

sanitize: build-sanitize/CMakeCache.txt
	$(CMAKE) --build build-sanitize -j $(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

build-shared/CMakeCache.txt:
	$(CMAKE) -S . -B build-shared -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON

shared: build-shared/CMakeCache.txt
	$(CMAKE) --build build-shared -j $(JOBS)
	cd build-shared && ctest --output-on-failure -j $(JOBS)

example: build/CMakeCache.txt
	$(CMAKE) --build build -j $(JOBS)
	cd example && ../build/example/kelvo_example

# Fits the mean-Keplerian correction table to the precise propagation and
# rewrites its source (a few minutes at most); not part of the tests.
mko-table: build/CMakeCache.txt
	$(CMAKE) --build build -j $(JOBS) --target kelvo_mko_table
	./build/orbit/tools/mko_table/kelvo_mko_table --gravity orbit/tests/data/egm96.grv \
		--out orbit/src/mko/mko_correction_table.cpp

build-bench/CMakeCache.txt:
	$(CMAKE) -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKELVO_BENCH=ON -DKELVO_TESTS=OFF

bench: build-bench/CMakeCache.txt
	$(CMAKE) --build build-bench -j $(JOBS)
	@for b in build-bench/bench/*; do \
		if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b"; "$$b" || exit 1; fi; \
	done

clean:
	rm -rf build build-sanitize build-shared build-bench
