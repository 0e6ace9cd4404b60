# The two commands of the README. Everything else goes through CMake presets.
JOBS ?= $(shell nproc)

.PHONY: play test build configure services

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

# The local game-center service for developers on 127.0.0.1 until Ctrl-C
# (tools/devservices/README.md); a game reports to it with
# --setting gameCenterUrl=http://127.0.0.1:$(SERVICES_PORT).
SERVICES_PORT ?= 8470
SERVICES_STATE ?= build/devservices-state
services: configure
	@cmake --build --preset default -j $(JOBS) --target bc-devservices
	@build/default/tools/devservices/bc-devservices --port $(SERVICES_PORT) --state $(SERVICES_STATE)
