#!/usr/bin/env bash
# Writes docs/screens/*.png of the game's own scenes through the real GL backend offscreen.
# Usage: tools/content/screens.sh [build/dev/hillhold]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
game=${1:-build/dev/hillhold}
mkdir -p docs/screens
ASAN_OPTIONS=detect_leaks=0 "$game" script tools/content/screens.hhs --content content >/dev/null
ls docs/screens/*.png
