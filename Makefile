# The two commands: `make run` plays the game, `make test` builds and runs every test.
# `make test SANITIZE=1` builds into build-sanitize with the address and undefined-behaviour
# sanitizers and runs every test under them; leaks inside system libraries are suppressed.
SANITIZE ?=
ifeq ($(SANITIZE),1)
BUILD ?= build-sanitize
CMAKE_OPTIONS += -DQUILLOW_SANITIZE=ON
export ASAN_OPTIONS := detect_leaks=1:check_initialization_order=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS := suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS := print_stacktrace=1:halt_on_error=1
else
BUILD ?= build
endif
# DEBUG_INFO=0 builds without debug information, a third quicker (CI, where nobody steps
# through the programs); the code built is the same. Developers keep RelWithDebInfo's.
DEBUG_INFO ?= 1
CMAKE_OPTIONS += -DQUILLOW_DEBUG_INFO=$(if $(filter 0,$(DEBUG_INFO)),OFF,ON)
# UNITY=0 compiles source by source instead of in unity batches of 8 (a quicker rebuild after
# an edit in a large target; a slower clean build).
UNITY ?= 1
CMAKE_OPTIONS += -DQUILLOW_UNITY_BUILD=$(if $(filter 0,$(UNITY)),OFF,ON)
JOBS ?= $(shell nproc)
ARGS ?=
SERVER_DB ?= $(HOME)/.local/share/quillow-server/server.db
# Where `make install` puts the game and the server (DESTDIR=... installs into a staging root).
PREFIX ?= /usr/local

.PHONY: all deps configure build run test bench bench-server server install package clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_OPTIONS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/quillow $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done
	@echo "== server load: uploads and account information, 64 connections"
	@$(BUILD)/bench/quillow-server-load --self --connections 64 --seconds 5

# nginx and quillow-server side by side on loopback, on SQLite and on PostgreSQL, in one table.
bench-server: build
	@bench/server-bench.sh $(BUILD)

server: build
	@mkdir -p $(dir $(SERVER_DB))
	$(BUILD)/server/quillow-server --listen 127.0.0.1:8080 --db $(SERVER_DB)

# The game, the server, the data, the menu entry, the icons, the metainfo and the server's unit.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The two Debian packages (quillow, quillow-server) in $(BUILD)/packages.
package: build
	cd $(BUILD) && cpack -G DEB -B packages

clean:
	rm -rf $(BUILD)
