#!/usr/bin/env bash
# Runs the demo against a built tree: tools/demo.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
demo="$build/demo"
rm -rf "$demo"
mkdir -p "$demo/registry" "$demo/runtime" "$demo/work"
chmod 700 "$demo/runtime"
export ZOR_REGISTRY_DIR="$demo/registry" ZOR_RUNTIME_DIR="$demo/runtime"
export LD_LIBRARY_PATH="$build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

echo "== utility library: logging, formatting, hashing"
# The log viewer prints what reaches the display threshold; it quits when the
# last host that logs to it unloads the library.
"$build/bin/zdmsg" | sed -u 's/^/viewer: /' &
viewer=$!
for _ in $(seq 100); do [ -S "$demo/runtime/ZDMsgs" ] && break; sleep 0.05; done
"$build/bin/zddemo" "$demo/work"
wait "$viewer" || true
for f in "$demo"/work/LOGS/*.log; do
  echo "== the day's log file, $f"
  cat "$f"
done
