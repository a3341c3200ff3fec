#!/usr/bin/env bash
# Installs what is missing, builds with the address and undefined-behaviour
# sanitizers, and runs every test on SQLite and on a throwaway PostgreSQL server
# started on 127.0.0.1 and stopped afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${RIS_TEST_BUILD_DIR:-build-tests}
# GCC collects its garbage each time a compilation's memory grows past a small
# heap; letting each grow to half a gigabyte first takes about a tenth off the
# build and a sixth off the include check, for some forty megabytes more a
# compiler.
flags=
if c++ --version 2>/dev/null | grep -q 'Free Software Foundation'; then
    flags='--param=ggc-min-expand=100 --param=ggc-min-heapsize=524288'
fi
# One build, of what the tests run: the benchmarks are built and run by hand
# (README), so they are left out here.
# Line tables only (-g1): the sanitizers' reports still name file and line, and
# the build is a fifth quicker and a quarter smaller than with full debug data.
# Shared libraries: the program's code is linked once, not into each of the
# forty-odd test programs.
# Unity batches (sixteen files compiled as one): the headers are parsed once a
# batch, not once a file, which takes the build's processor time to about a
# third; the sanitizers' data of inline functions is kept once a batch too, so
# each test program also starts a fifth quicker.
# Each test process spends most of a second of processor time starting the
# sanitizers and checking for leaks at exit. Where few cores run them, their
# processes take more cases each (sixteen on eight cores, forty-eight on two).
cores=$(nproc)
shard=$((128 / cores))
shard=$((shard < 16 ? 16 : shard > 48 ? 48 : shard))
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIS_SANITIZE=ON \
    -DRIS_BUILD_BENCH=OFF -DRIS_SHARED_LIBS=ON -DRIS_UNITY=ON -DRIS_TEST_SHARD_SIZE="$shard" \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build "$build"
# The batches hide a source's missing include behind its batch mates' ones,
# which the builds without batches (a developer's, the benchmarks') then meet:
# every batched source is parsed once more on its own, nothing compiled.
scripts/check-includes.py "$build"

pgdir=$(mktemp -d /tmp/ris-pg.XXXXXX)
trap 'scripts/pg-throwaway.sh stop "$pgdir"' EXIT
export RIS_TEST_PG
RIS_TEST_PG=$(scripts/pg-throwaway.sh start "$pgdir")
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
log=$(mktemp /tmp/ris-ctest.XXXXXX)
trap 'scripts/pg-throwaway.sh stop "$pgdir"; rm -f "$log"' EXIT
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 1800 2>&1 | tee "$log" ||
    status=$?
if [ "$status" -ne 0 ]; then
    # The leak checker's own tracer sometimes crashes at a process's exit
    # ("Tracer caught signal 11"), after every case has passed and without a
    # leak report. Only when that crash is the whole of what failed (as many
    # crashes as failed programs, no failed case, no leak found) are the failed
    # programs run once more; anything else fails as it is.
    failed=$(grep -c '^[[:space:]]*[0-9]*/[0-9]* Test *#[0-9]*: .*\*\*\*' "$log" || true)
    crashes=$(grep -c 'Tracer caught signal' "$log" || true)
    if [ "$failed" -gt 0 ] && [ "$crashes" -eq "$failed" ] &&
        ! grep -q '^\[  FAILED  \]\|ERROR: LeakSanitizer: detected\|ERROR: AddressSanitizer' "$log"; then
        echo "The leak checker's tracer crashed in $failed test program(s); running them again."
        status=0
        ctest --test-dir "$build" --output-on-failure --rerun-failed --timeout 1800 || status=$?
    fi
fi
exit "$status"
