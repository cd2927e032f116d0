#!/bin/sh
# Redraws docs/screens/battle-*.png from tools/campaign/screens.hhs under a virtual display.
# Usage: tools/campaign/screens.sh [path/to/hillhold]   (default build/dev/hillhold)
set -e
cd "$(dirname "$0")/../.."
hillhold=${1:-build/dev/hillhold}
xvfb-run -a -s "-screen 0 1280x720x24" "$hillhold" script tools/campaign/screens.hhs --content content
