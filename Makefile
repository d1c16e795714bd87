# Everything goes through CMake; these targets only add the set-up.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test bench run clean format

all: build

deps:
	@sh tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: CMAKE_FLAGS += -DPOMREL_WERROR=ON
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/pomrel-bench
	$(BUILD)/bench/pomrel-realworld-bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/pomrel-startup-bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/pomrel-clock-bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/pomrel-editor-bench

run: build
	$(BUILD)/app/pomrel

clean:
	rm -rf $(BUILD)

format:
	find app document editor preview ani dialogs resources framework tests bench tools \
	    -name '*.cpp' -o -name '*.h' | xargs clang-format -i
