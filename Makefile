# The commands of the README; everything else is CMake's.
BUILD   := build
SAN     := build-san
WINDOWS := build-windows
WEB     := build-web
JOBS    := $(shell nproc 2>/dev/null || echo 2)
MAKEFLAGS += --no-print-directory

# The parts that need a tool of their own are left out where it is missing.
CLANGXX := $(shell command -v clang++ 2>/dev/null)
MINGW   := $(shell command -v x86_64-w64-mingw32-g++-posix 2>/dev/null)
EMCMAKE := $(shell command -v emcmake 2>/dev/null)

.PHONY: all run deps test unit web install package clean windows

all: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/Makefile:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

run: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target korvan
	./$(BUILD)/korvan $(ARGS)

# Everything the tests use, from the system's archive where it is missing
# (through sudo unless run as root).
deps:
	tools/install_deps.sh

# The unit tests and the fuzzers, with AddressSanitizer and UBSan, in a tree
# of their own (KORVAN_SANITIZE); under clang where it is installed, which the
# fuzzers need.
unit: $(SAN)/Makefile
	cmake --build $(SAN) -j $(JOBS)
	cd $(SAN) && ctest --output-on-failure -j $(JOBS)

$(SAN)/Makefile:
	cmake -S . -B $(SAN) -DKORVAN_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	      $(if $(CLANGXX),-DCMAKE_CXX_COMPILER=$(CLANGXX))

# korvan.exe and the Windows tests, cross-compiled with mingw-w64.
windows: $(WINDOWS)/Makefile
	cmake --build $(WINDOWS) -j $(JOBS)

$(WINDOWS)/Makefile:
	@test -n "$(MINGW)" || { echo "make windows needs mingw-w64 (g++-mingw-w64-x86-64-posix)"; exit 1; }
	cmake -S . -B $(WINDOWS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The unit tests under the sanitizers, then the rest of the product tree's
# tests: the whole program, the Windows build under wine and the page (their
# builds are tests too, into build/windows and build/page). The product tree's
# own run of the unit tests, without sanitizers, is left to a plain ctest.
test: unit all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE '^unit$$'


# The browser page, build-web/korvan.html, with Emscripten. Its tools need
# Node.js to find the acorn module where Debian puts it.
web: export NODE_PATH := /usr/share/nodejs
web: $(WEB)/Makefile
	cmake --build $(WEB) -j $(JOBS)

$(WEB)/Makefile:
	@test -n "$(EMCMAKE)" || { echo "make web needs Emscripten (emscripten)"; exit 1; }
	emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release

# make install PREFIX=/opt/korvan; without PREFIX under /usr/local.
install: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target installed_files
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# The Debian package, build/korvan_<version>_<architecture>.deb.
package: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target installed_files
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SAN) $(WINDOWS) $(WEB)
