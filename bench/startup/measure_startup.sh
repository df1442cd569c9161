#!/usr/bin/env bash
# Times the whole program from process start until its window is up and the load step is done
# (QUILLMATE_EXIT_AFTER_START makes it leave at that point), offscreen, in a private home so a
# first run and a later run can both be measured.
#   bench/startup/measure_startup.sh [build-dir] [runs] [settings-bytes]
# settings-bytes: grow the settings file to about that size (extra lines after the real ones)
# before the later runs, to see that a large settings file does not slow the start.
set -euo pipefail
BUILD_DIR="${1:-build}"
RUNS="${2:-10}"
SETTINGS_BYTES="${3:-0}"
EXE="$BUILD_DIR/bin/quillmate"
HOME_DIR="$(mktemp -d)"
trap 'rm -rf "$HOME_DIR"' EXIT
export HOME="$HOME_DIR" QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$HOME_DIR/config" XDG_DATA_HOME="$HOME_DIR/data"
export QUILLMATE_EXIT_AFTER_START=1
# The offscreen screen is small: answer the offer of a larger one beforehand.
mkdir -p "$HOME_DIR/config/Tallowby" && printf "[Quillmate]\nresult=False\n" > "$HOME_DIR/config/Tallowby/Quillmate.conf"

run_once() {
  local start end
  start=$(date +%s%N)
  "$EXE" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}

echo "first run (writes the defaults): $(run_once) ms"
CONF="$HOME_DIR/config/Tallowby/Quillmate.conf"
if [ "$SETTINGS_BYTES" -gt 0 ]; then
  awk -v bytes="$SETTINGS_BYTES" 'BEGIN { n = 0; size = 0
    while (size < bytes) { line = sprintf("Extra%07d=some stored value %d", n, n); print line; size += length(line) + 1; n++ } }' >> "$CONF"
  echo "settings file: $(wc -c < "$CONF") bytes, $(wc -l < "$CONF") lines"
fi
times=()
for _ in $(seq "$RUNS"); do times+=("$(run_once)"); done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "later runs (ms): $(echo $sorted | tr '\n' ' ')"
echo "median: $(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}') ms"
