# The two commands a user needs: `make run` and `make test`.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
CLANG_BUILD ?= build-clang
RELEASE_BUILD ?= build-release
PACKAGE_BUILD ?= build-package
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)

.PHONY: all build run test test-sanitize test-clang test-release install package bench clean format

all: build

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target zymaro
	./$(BUILD)/zymaro $(ARGS)

# The tests build with warnings as errors; a plain build only shows them.
test:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DZYMARO_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) test-sanitize

test-sanitize:
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZYMARO_SANITIZE=ON \
	  -DZYMARO_WERROR=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# The other compiler, optimised: clang in Release.
test-clang:
	CXX=clang++ cmake -S . -B $(CLANG_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZYMARO_WERROR=ON
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	ctest --test-dir $(CLANG_BUILD) --output-on-failure -j $(JOBS)

# g++ optimised as well, where its optimiser warns of more than at the default level.
test-release:
	cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZYMARO_WERROR=ON
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	ctest --test-dir $(RELEASE_BUILD) --output-on-failure -j $(JOBS)

# The two programs, their data and their manual pages, stripped.
install:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS) --target zymaro zymaro-calc
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# A Debian package (build-package/zymaro_*.deb), built without the tests and benchmarks.
package:
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DZYMARO_BUILD_TESTS=OFF -DZYMARO_BUILD_BENCH=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack

bench: build
	bench/idle_cpu.sh $(BUILD)/zymaro
	bench/keystroke_bytes.sh $(BUILD)/zymaro
	bench/keys_and_bytes.sh $(BUILD)/zymaro
	bench/wakeups.sh $(BUILD)/zymaro
	bench/arrow_steps.sh $(BUILD)/bench/arrow_prompt
	$(BUILD)/bench/menu_key_bench
	bench/scroll_bytes.sh $(BUILD)/zymaro
	$(BUILD)/bench/scroll_menu_bench
	bench/calc_runs.sh $(BUILD)/zymaro-calc
	bench/frame_bytes.sh $(BUILD)/zymaro
	bench/menu_cpu.sh $(BUILD)/zymaro

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(CLANG_BUILD) $(RELEASE_BUILD) $(PACKAGE_BUILD)
