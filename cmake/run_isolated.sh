#!/usr/bin/env bash
# Runs one test program in a fresh folder of its own: its registry, runtime
# folder, configuration home and working directory are private to this run,
# so parallel tests never share state and nothing lands in the user's home.
set -u
root=$(mktemp -d "${TMPDIR:-/tmp}/zor-test.XXXXXX")
mkdir -p "$root/registry" "$root/runtime" "$root/config" "$root/work" "$root/tmp"
chmod 700 "$root/runtime"
export ZOR_REGISTRY_DIR="$root/registry" ZOR_RUNTIME_DIR="$root/runtime" XDG_CONFIG_HOME="$root/config"
# The temporary folders the test makes (each case's own included) go with this one.
export TMPDIR="$root/tmp"
# These folders are the case's own already (ctest runs one case per process),
# so the test programs' per-case folders stand aside: switching the
# environment as a case ends would race the threads it leaves finishing.
export ZOR_TEST_CASE_DIR="$root"
# The sanitizers' tracking of dynamic thread-local blocks guesses a header
# layout of glibc 2.19 to 2.24: on a later glibc it misreads a block that
# happens to start 16 bytes into a page, and the leak check at exit then
# scans a made-up range and dies ("Tracer caught signal 11"); the thread
# sanitizer would reset the same range. The blocks are heap blocks of the
# dynamic linker, which the leak check scans anyway, so nothing is lost.
export ASAN_OPTIONS="intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan_suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export TSAN_OPTIONS="intercept_tls_get_addr=0:suppressions=$(dirname "$0")/tsan_suppressions.txt${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
# Windows stay headless unless a test opens a display of its own.
unset DISPLAY
cd "$root/work"
"$@"
status=$?
rm -rf "$root"
exit $status
