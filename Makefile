# The two commands: `make run` builds gtd alone and starts the suite on the demo installation,
# `make test` builds everything and runs every test; `make install` puts gtd under PREFIX. All
# install missing Debian packages first (as root), or say what to run.
PACKAGES := cmake ninja-build g++ libgtest-dev libgmock-dev googletest libbenchmark-dev \
            zlib1g-dev libvterm-dev tmux ncal ccache python3 clang-format clang-14 libclang-rt-14-dev \
            libpng-dev fonty-rg python3-dbfread gdal-bin dbview nlohmann-json3-dev libexpat1-dev \
            libcairo2-dev libfontconfig-dev fonts-dejavu-core poppler-utils python3-jsonschema \
            python3-num2words libreoffice-calc-nogui libreoffice-base-drivers
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: run test test-sanitized build gtd install bench bench-smoke deps format format-check fuzz clean

# The options of each build folder. A folder configured with other options (an older Makefile,
# a hand-run cmake) is configured anew: its cache goes, the compiler cache keeps the objects.
BUILD_OPTIONS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
RELEASE_OPTIONS := -G Ninja -DCMAKE_BUILD_TYPE=Release
SANITIZED_OPTIONS := -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGTD_SANITIZE=ON -DGTD_BENCH=OFF
FUZZ_OPTIONS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGTD_FUZZ=ON -DGTD_BENCH=OFF \
                -DCMAKE_CXX_COMPILER=clang++-14
FUZZ_SECONDS ?= 20
FUZZ_PARALLEL ?= 8
define configure
	@if [ ! -f $(1)/build.ninja ] || [ "$$(cat $(1)/gtd-options 2>/dev/null)" != "$(2)" ]; then \
	  rm -f $(1)/CMakeCache.txt; \
	  cmake -S . -B $(1) $(2) && echo "$(2)" > $(1)/gtd-options; \
	fi
endef

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:" $$missing; \
	    (apt-get install -y --no-install-recommends $$missing || (apt-get update && apt-get install -y --no-install-recommends $$missing)) >/tmp/gtd-apt.log 2>&1 \
	      || { cat /tmp/gtd-apt.log; exit 1; }; \
	  else \
	    echo "missing packages; run: sudo apt-get install -y $$missing"; exit 1; \
	  fi; \
	fi

build: deps
	$(call configure,build,$(BUILD_OPTIONS))
	cmake --build build -j $(JOBS)

# gtd and its print preview alone: the demo installation is built from data/ when gtd first
# runs; the preview is what README's printing section has the operator read printouts with.
gtd: deps
	$(call configure,build,$(BUILD_OPTIONS))
	cmake --build build -j $(JOBS) --target installed_programs

run: gtd
	./build/gtd

install: deps
	$(call configure,build,$(BUILD_OPTIONS))
	cmake --build build -j $(JOBS) --target installed_programs
	cmake --install build --prefix "$(PREFIX)"

test: build
	cd build && ctest --output-on-failure -j $(JOBS)

# Every benchmark in bench/ on a release build and the large installation (built once, kept in
# build-release/bench/large-root), as one table, then the growth table over the installations
# of 1, 10 and 100 times its size (each built once beside it); see bench/README.md. Both always run;
# a missed budget in either fails.
bench: deps
	$(call configure,build-release,$(RELEASE_OPTIONS))
	cmake --build build-release -j $(JOBS) --target benchmarks
	python3 bench/run build-release; table=$$?; python3 bench/run build-release --growth && exit $$table

# Every benchmark once on a small generated installation, on the test build (as CI runs it): a
# benchmark that stops building or a check row that fails fails this; budgets are only shown.
bench-smoke: build
	python3 bench/run build --smoke

test-sanitized: deps
	$(call configure,build-sanitized,$(SANITIZED_OPTIONS))
	cmake --build build-sanitized -j $(JOBS)
	cd build-sanitized && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

format-check: deps
	git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run -Werror

# Every fuzz target, built with clang and the libraries instrumented, FUZZ_SECONDS each on its
# seed corpus of fuzz/corpus/, FUZZ_PARALLEL at a time; one line per target with the edges
# reached (fuzz/README.md). New inputs go to a scratch folder, removed unless the target failed.
fuzz: deps
	$(call configure,build-fuzz,$(FUZZ_OPTIONS))
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	fuzz/run_targets build-fuzz/fuzz fuzz/corpus $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

clean:
	rm -rf build build-sanitized build-fuzz build-release
