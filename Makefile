# Everything goes through CMake; these targets only add the set-up.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build asan-build check-layers check-format test bench run install package \
    clean format fuzz

# Every C++ source and header of ours: what make format rewrites and make test checks.
SOURCE_DIRS = core app document editor preview dialogs resources framework stockeditor convert xcursor \
    desktop fuzz tests bench tools
FIND_SOURCES = find $(SOURCE_DIRS) -name '*.cpp' -o -name '*.h'

all: build

deps:
	@sh tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Everything and its tests once more with AddressSanitizer and
# UndefinedBehaviorSanitizer, so that a bad read in a reader fails the run.
# A debug build: it compiles in a third of the time and the tests are quick.
asan-build: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPOMREL_SANITIZE=ON -DPOMREL_WERROR=ON \
	    -DPOMREL_BUILD_APP=OFF -DPOMREL_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Each file includes only its own folder and the layers below it; the core no Qt.
check-layers:
	sh tools/check-layers.sh

# The layer and format checks come first: they fail in seconds, before anything is built.
test: CMAKE_FLAGS += -DPOMREL_WERROR=ON
test: check-layers check-format build asan-build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/pomrel-bench
	$(BUILD)/bench/pomrel-realworld-bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/pomrel-startup-bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/pomrel-clock-bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/pomrel-idle-bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/pomrel-editor-bench
	xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb $(BUILD)/bench/pomrel-editor-bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/pomrel-stock-editor-bench

# libFuzzer targets with clang in a folder of their own; each runs FUZZ_SECONDS.
fuzz:
	@sh tools/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DPOMREL_BUILD_FUZZ=ON \
	    -DPOMREL_BUILD_APP=OFF -DPOMREL_BUILD_TESTS=OFF -DPOMREL_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	sh tools/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Only the editor and what it needs; ARGS are the files to open (make run ARGS=FILE.vx).
ARGS ?=
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target pomrel
	$(BUILD)/app/pomrel $(ARGS)

# DESTDIR, when set, is put in front of every installed path.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, in $(BUILD): pomrel_VERSION_ARCH.deb
package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

format:
	$(FIND_SOURCES) | xargs clang-format -i

# Fails when make format would change a file, and names each such file.
check-format: deps
	$(FIND_SOURCES) | xargs clang-format --dry-run --Werror
