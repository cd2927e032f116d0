#!/usr/bin/env bash
# The art figures of docs/performance.md: a clean pack of every group (timed), then each page
# with its size, and the bytes of packed art a browser downloads.
#   tools/art-figures.sh [BUILD_DIR]     (default build/dev, configured already)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${1:-build/dev}

cmake --build "$build" -j 4 --target hillhold_artpack >/dev/null
rm -f "$build"/art/*.rli "$build"/art/*.sprites.json
start=$(date +%s.%N)
cmake --build "$build" -j 4 --target hillhold_art >/dev/null
end=$(date +%s.%N)
svgs=$(find content/art -name '*.svg' | wc -l)
groups=$(find content/art -mindepth 1 -maxdepth 1 -type d | wc -l)
printf 'packed %d SVGs in %d groups in %.1f s (4 jobs, %d cores)\n' \
    "$svgs" "$groups" "$(python3 -c "print($end - $start)")" "$(nproc)"
python3 - "$build/art" <<'PY'
import os, struct, sys
art = sys.argv[1]
total = {"1x": 0, "2x": 0}
for name in sorted(os.listdir(art)):
    if not name.endswith(".rli"):
        continue
    path = os.path.join(art, name)
    with open(path, "rb") as f:
        w, h = struct.unpack("<II", f.read(16)[8:16])  # the run image's header
    size = os.path.getsize(path)
    total[name[-6:-4]] += size
    print(f"{name}: {w} x {h}, {size} bytes")
meta = sum(os.path.getsize(os.path.join(art, n)) for n in os.listdir(art) if n.endswith(".json"))
print(f"pages: 1x {total['1x']} bytes, 2x {total['2x']} bytes; sprites files {meta} bytes")
print(f"a browser downloads {total['1x'] + meta} bytes of packed art (the 1x pages)")
PY
