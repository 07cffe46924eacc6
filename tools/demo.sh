#!/usr/bin/env bash
# Runs the demo against a built tree: tools/demo.sh BUILD_DIR
set -euo pipefail
build=${1:?build folder}
echo "demo: nothing to show yet ($build)"
