# The two commands of the README. Everything else goes through CMake presets.
JOBS ?= $(shell nproc)

.PHONY: play test build configure

configure:
	@scripts/install-deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

# Only what the game needs: the executable and its generated content.
play: configure
	@cmake --build --preset default -j $(JOBS) --target game
	@scripts/play

test: build
	@ctest --preset default -j $(JOBS)
