# Wraps CMake: `make run` and `make test` are the whole set-up.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
# The end-to-end scripts spend much of their time waiting on a real window:
# two tests more than processors keep a small machine busy without
# crowding a large one (the scripts' waits are not made for that).
TEST_JOBS  ?= $(shell echo $$(( $$(nproc) + 2 )))
# The sanitizer tree is built with clang, which compiles it in about half
# gcc's time and whose libFuzzer the fuzz targets need: the same tree holds
# the tests under ASan and UBSan and the fuzz targets.
SAN_CC     ?= clang
SAN_CXX    ?= clang++
FUZZ_TIME  ?= 60
FUZZ_SHORT_TIME ?= 15

.PHONY: all deps configure build game run test test-plain test-asan test-fuzz asan-build fuzz fuzz-build bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The game and its data alone: no test nor benchmark.
game: configure
	cmake --build $(BUILD) -j $(JOBS) --target zorblat2 game-data

run: game
	mkdir -p $(BUILD)/game
	cd $(BUILD)/game && ../zorblat2

test: deps test-plain test-asan test-fuzz

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS)

# -O1: unoptimised code under the sanitizers runs several times slower;
# -g1: the line tables their reports need, at less cost than full -g. The
# data set is the plain build's, copied.
# A tree configured before with another compiler starts afresh: CMake
# would stop once on the change.
asan-build: game
	@if [ -f $(ASAN_BUILD)/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*$(SAN_CXX)$$' $(ASAN_BUILD)/CMakeCache.txt; then \
		rm -f $(ASAN_BUILD)/CMakeCache.txt; fi
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_C_COMPILER=$(SAN_CC) -DCMAKE_CXX_COMPILER=$(SAN_CXX) \
		-DCMAKE_BUILD_TYPE=Debug -DZORBLAT2_SANITIZE=ON -DZORBLAT2_FUZZ=ON -DZORBLAT2_BENCH=OFF \
		-DCMAKE_C_FLAGS_DEBUG="-g1 -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
		-DZORBLAT2_GAME_DATA=$(CURDIR)/$(BUILD)/game
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: asan-build
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(TEST_JOBS)

# The libFuzzer targets are those of the sanitizer tree; their seeds take
# from its data set.
fuzz-build: asan-build

# Every target for FUZZ_TIME seconds, growing its kept corpus.
fuzz: fuzz-build
	fuzz/run-all $(ASAN_BUILD) $(FUZZ_TIME)

# A short, repeatable run of every target: part of `make test`.
test-fuzz: fuzz-build
	fuzz/run-all --short $(ASAN_BUILD) $(FUZZ_SHORT_TIME)

bench: build
	$(BUILD)/bench/zorblat2-bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
