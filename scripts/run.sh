#!/usr/bin/env bash
# Installs what is missing, builds, and opens the window in samples/, where the name it starts
# with, Glyphcast.txt, is a sample drawing: press Enter to convert it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
scripts/build.sh
cd samples
exec ../build/bin/glyphcast
