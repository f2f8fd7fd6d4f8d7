# Set-up and everyday commands. Everything the build needs is installed by scripts/install-deps.
BUILD      ?= build
BENCH_BUILD ?= build-bench
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_SANITIZE ?= address,undefined
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
PREFIX     ?= /usr/local

# A private configuration folder, so tests never see or change the user's settings.
TEST_ENV = QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$(CURDIR)/$(BUILD)/test-config

.PHONY: all deps configure build test demo install package bench asan fuzz clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	rm -rf $(BUILD)/test-config && mkdir -p $(BUILD)/test-config
	cd $(BUILD) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS)

# Plays the demo panel until its window is closed. Without a display, zol runs it headless and
# prints the path of a PNG of the window.
demo: build
	$(BUILD)/bin/zol --run examples/demo.zol

# A relocatable tree under PREFIX (docs/install.md); DESTDIR stages it as usual.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package $(BUILD)/zolvanta_<version>_amd64.deb, its dependencies computed.
package: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/zolvanta_*_amd64.deb

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOL_BUILD_TESTS=OFF -DZOL_BUILD_BENCH=ON $(CMAKE_ARGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $$(find $(BENCH_BUILD) -name "*_bench" -type f -perm -u+x -not -path "*/CMakeFiles/*" | sort); do QT_QPA_PLATFORM=offscreen "$$b" || exit 1; done

# The test suites under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZOL_SANITIZE=address,undefined $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	rm -rf $(ASAN_BUILD)/test-config && mkdir -p $(ASAN_BUILD)/test-config
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$(CURDIR)/$(ASAN_BUILD)/test-config \
	  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Builds the libFuzzer targets (clang, ASan+UBSan) and runs each for FUZZ_SECONDS seconds on its
# corpus in fuzz/corpus/, merging new coverage back (docs/fuzzing.md). FUZZ_SECONDS=0 replays the
# corpora; FUZZ_SANITIZE=undefined (with its own FUZZ_BUILD) is the faster build for long runs.
fuzz: deps
	cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
	  -DFUZZ_SANITIZE=$(FUZZ_SANITIZE)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
