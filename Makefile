# The two commands: `make run` builds gtd alone and starts the suite on the demo installation,
# `make test` builds everything and runs every test; `make install` puts gtd under PREFIX. All
# install missing Debian packages first (as root), or say what to run.
PACKAGES := cmake ninja-build g++ libgtest-dev libgmock-dev googletest libbenchmark-dev \
            zlib1g-dev libvterm-dev tmux ncal ccache
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: run test test-sanitized build gtd install deps format clean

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

build/build.ninja:
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps build/build.ninja
	cmake --build build -j $(JOBS)

# gtd alone: the demo installation is built from data/ when it first runs.
gtd: deps build/build.ninja
	cmake --build build -j $(JOBS) --target gtd

run: gtd
	./build/gtd

install: gtd
	cmake --install build --prefix "$(PREFIX)"

test: build
	cd build && ctest --output-on-failure -j $(JOBS)

build-sanitized/build.ninja:
	cmake -S . -B build-sanitized -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGTD_SANITIZE=ON -DGTD_BENCH=OFF

test-sanitized: deps build-sanitized/build.ninja
	cmake --build build-sanitized -j $(JOBS)
	cd build-sanitized && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf build build-sanitized
