# The two commands: `make run` plays the game, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
ARGS ?=
SERVER_DB ?= $(HOME)/.local/share/quillow-server/server.db

.PHONY: all deps configure build run test bench server clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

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

server: build
	@mkdir -p $(dir $(SERVER_DB))
	$(BUILD)/server/quillow-server --listen 127.0.0.1:8080 --db $(SERVER_DB)

clean:
	rm -rf $(BUILD)
