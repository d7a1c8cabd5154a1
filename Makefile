# The commands of the README; everything else is CMake's.
BUILD := build
WINDOWS := build-windows
WEB   := build-web
JOBS  := $(shell nproc 2>/dev/null || echo 2)
MAKEFLAGS += --no-print-directory

.PHONY: all run test web install package clean windows

all: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/Makefile:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

run: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target korvan
	./$(BUILD)/korvan $(ARGS)

# korvan.exe and the Windows tests, cross-compiled with mingw-w64.
windows: $(WINDOWS)/Makefile
	cmake --build $(WINDOWS) -j $(JOBS)

$(WINDOWS)/Makefile:
	cmake -S . -B $(WINDOWS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The Linux build's ctest also runs the Windows build's tests under wine.
test: all windows
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The browser page, build-web/korvan.html, with Emscripten. Its tools need
# Node.js to find the acorn module where Debian puts it.
web: export NODE_PATH := /usr/share/nodejs
web: $(WEB)/Makefile
	cmake --build $(WEB) -j $(JOBS)

$(WEB)/Makefile:
	emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release

# make install PREFIX=/opt/korvan; without PREFIX under /usr/local.
install: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target korvan
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# The Debian package, build/korvan_<version>_<architecture>.deb.
package: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target korvan
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(WINDOWS) $(WEB)
