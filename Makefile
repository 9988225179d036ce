# Wraps CMake: `make run` and `make test` are the whole set-up.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
# The end-to-end scripts spend much of their time waiting on a real window:
# two tests more than processors keep a small machine busy without
# crowding a large one (the scripts' waits are not made for that).
TEST_JOBS  ?= $(shell echo $$(( $$(nproc) + 2 )))
FUZZ_TIME  ?= 60
FUZZ_BUILD ?= build-fuzz
FUZZ_SHORT_TIME ?= 15
FUZZ_CC    ?= clang
FUZZ_CXX   ?= clang++

.PHONY: all deps configure build run test test-plain test-asan test-fuzz fuzz fuzz-build bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	mkdir -p $(BUILD)/game
	cd $(BUILD)/game && ../zorblat2

test: deps test-plain test-asan test-fuzz

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS)

# -O1: unoptimised code under the sanitizers runs several times slower;
# -g1: the line tables their reports need, at less cost than full -g.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORBLAT2_SANITIZE=ON -DZORBLAT2_BENCH=OFF \
		-DCMAKE_C_FLAGS_DEBUG="-g1 -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1"
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(TEST_JOBS)

# libFuzzer targets (clang, ASan, UBSan) in their own build directory; their
# seeds take from the data set the plain build wrote.
fuzz-build: build
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_C_COMPILER=$(FUZZ_CC) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) \
		-DZORBLAT2_FUZZ=ON -DZORBLAT2_BENCH=OFF -DZORBLAT2_FUZZ_DATA=$(CURDIR)/$(BUILD)/game
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Every target for FUZZ_TIME seconds, growing its kept corpus.
fuzz: fuzz-build
	fuzz/run-all $(FUZZ_BUILD) $(FUZZ_TIME)

# A short, repeatable run of every target: part of `make test`.
test-fuzz: fuzz-build
	fuzz/run-all --short $(FUZZ_BUILD) $(FUZZ_SHORT_TIME)

bench: build
	$(BUILD)/bench/zorblat2-bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
