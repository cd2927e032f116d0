#!/usr/bin/env bash
# Pictures of the gallery for docs/screens/: builds the game and its art (dev preset), then
# shoots every gallery page through the real GL backend, offscreen, at 1280 x 720.
#   tools/screens.sh [BUILD_DIR]     (default build/dev)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${1:-build/dev}

[ -f "$build/build.ninja" ] || cmake --preset dev
cmake --build "$build" -j 4 --target hillhold hillhold_art

out=docs/screens
mkdir -p "$out"
rm -f "$out"/gallery-*.png
# The GL driver's own allocations at exit are no leak of ours.
export ASAN_OPTIONS=detect_leaks=0
game="$build/hillhold"
pages=$(printf 'load 200\nframes 1\nget Gallery:Gallery.pageCount\n' |
        "$game" script - --content content | sed -n 's/.*pageCount = //p')
script=$(mktemp)
trap 'rm -f "$script"' EXIT
{
    echo "load 200"
    echo "frames 20"
    for ((page = 1; page <= pages; page++)); do
        echo "screenshot $out/gallery-$page.png 1280 720"
        echo "call Gallery:Gallery.NextPage"
        echo "frames 20"
    done
} > "$script"
"$game" script "$script" --content content
