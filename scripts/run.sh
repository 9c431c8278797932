#!/usr/bin/env bash
# Installs what is missing, builds, and converts the sample drawing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
scripts/build.sh
echo "--- samples/Glyphcast.txt"
cat samples/Glyphcast.txt
cd samples
../build/bin/glyphcast-convert Glyphcast.txt
cat GlyphcastConv.txt
