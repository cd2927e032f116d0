#!/usr/bin/env bash
# Peak memory of the game's window playing a late mission (docs/performance.md, "Memory"):
# the release window on an X server of its own (Xvfb), a player who has won 111 missions and
# owns the strongest castle, Play on the title and in the menu (mission 112), the battle left to
# run, then SIGTERM (which closes the window as the close button does). Prints the window's
# largest resident set, as /usr/bin/time -v reports it. Mesa's software GL keeps every texture
# in the process, so its pages count here; a GPU driver would hold them in video memory.
#   bench/window-memory.sh [BUILD_DIR] [SCREEN] [SECONDS] [fill]
# SCREEN is Xvfb's (default 1280x720, the window's own size); "fill" sizes the window to the
# whole screen first (taller than 1350 pixels: the art's 2x pages). With no window manager on
# Xvfb, F11 would not do: SDL's whole-screen mode then draws for a window X never resized.
set -euo pipefail
build=${1:-build/release}
screen=${2:-1280x720}
seconds=${3:-60}
fill=${4:-}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A display of its own.
exec 3> >(cat > "$work/display")
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 2>/dev/null &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT

printf 'store set LevelCompleted 111\nstore set CastleLevel 4\n' |
    "$build/hillhold" script - --data-dir "$work/data" >/dev/null

SDL_AUDIODRIVER=dummy /usr/bin/time -v -o "$work/time" \
    "$build/hillhold" --content "$root/content" --data-dir "$work/data" >/dev/null 2>&1 &
timer=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Hillhold$' | head -1)
sleep 3
if [ "$fill" = fill ]; then
    xdotool windowmove "$window" 0 0 windowsize "$window" "${screen%x*}" "${screen#*x}"
    sleep 2
fi
# Presses at the window's middle-relative points, wherever it now is: the title's Play, then
# the menu's.
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
w=${size%x*}
h=${size#*x}
press() { xdotool mousemove --window "$window" $(($1 * w / 1920)) $(($2 * h / 1080)) \
    mousedown 1 sleep 0.2 mouseup 1; }
press 960 720
sleep 4
press 480 558
sleep "$seconds"
kill -TERM "$(pgrep -P $timer)"
wait $timer || true
grep -E 'Maximum resident set size|Elapsed|Percent of CPU' "$work/time"
