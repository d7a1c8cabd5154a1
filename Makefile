# The commands of the README; everything else is CMake's.
BUILD := build
JOBS  := $(shell nproc 2>/dev/null || echo 2)
MAKEFLAGS += --no-print-directory

.PHONY: all run test install package clean

all: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/Makefile:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

run: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target korvan
	./$(BUILD)/korvan $(ARGS)

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# make install PREFIX=/opt/korvan; without PREFIX under /usr/local.
install: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target korvan
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# The Debian package, build/korvan_<version>_<architecture>.deb.
package: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target korvan
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
