# The two commands of the README. Everything else goes through CMake presets.
JOBS ?= $(shell nproc)

.PHONY: play test build

build:
	@scripts/install-deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

play: build
	@scripts/play

test: build
	@ctest --preset default -j $(JOBS)
