#!/usr/bin/env bash
# Runs one test program in a fresh folder of its own: its registry, runtime
# folder, configuration home and working directory are private to this run,
# so parallel tests never share state and nothing lands in the user's home.
set -u
root=$(mktemp -d "${TMPDIR:-/tmp}/zor-test.XXXXXX")
mkdir -p "$root/registry" "$root/runtime" "$root/config" "$root/work"
chmod 700 "$root/runtime"
export ZOR_REGISTRY_DIR="$root/registry" ZOR_RUNTIME_DIR="$root/runtime" XDG_CONFIG_HOME="$root/config"
cd "$root/work"
"$@"
status=$?
rm -rf "$root"
exit $status
