#!/usr/bin/env bash
# The same replay must give the same state in every build. Records the bot's battles over the
# fixture missions with the g++ dev build, then plays each replay with the g++ build, the clang
# build (the fuzz preset's hillhold) and the browser build under node (hillhold_replay_node.js
# of the web preset). Run by ./test after those three builds; prints a line per replay and
# build, then "replays: N passed, M failed". Exits 1 when any replay came out differently.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! build/dev/hillhold sim --missions 1-3 --out "$out" >"$out/sim.log" 2>&1; then
    cat "$out/sim.log"
    echo "replays: 0 passed, 1 failed"
    exit 1
fi

players=(
    "g++|build/dev/hillhold replay"
    "clang|build/fuzz/hillhold replay"
    "browser|node build/web/hillhold_replay_node.js"
)
passed=0
failed=0
for replay in "$out"/replays/*.hhr; do
    for entry in "${players[@]}"; do
        name=${entry%%|*}
        read -r -a player <<<"${entry#*|}"
        output=$("${player[@]}" "$replay" 2>&1)
        result=$(grep -E '^(hash = |the same as recorded|DIFFERS)' <<<"$output" | tr '\n' ' ')
        if grep -qx 'the same as recorded' <<<"$output"; then
            passed=$((passed + 1))
            echo "ok     $name $(basename "$replay"): $result"
        else
            failed=$((failed + 1))
            echo "FAILED $name $(basename "$replay"): ${result:-$(tail -n 3 <<<"$output")}"
        fi
    done
done
echo "replays: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
