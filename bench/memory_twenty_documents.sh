#!/bin/sh
# Resident memory of the staged editor with twenty documents of 1 MB open:
# the first start opens one, nineteen more starts hand theirs to it.
# Usage: bench/memory_twenty_documents.sh [build folder]  (default: build)
set -eu
build=$(cd "${1:-build}" && pwd)
editor="$build/bin/qnscript"
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work" QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

for n in $(seq 1 20); do
  awk -v n="$n" 'BEGIN { for (i = 0; i < 25000; ++i) printf "var item%d_%d = \"a line of text\"; // c\n", n, i }' \
    > "$work/doc$n.js"
done

rss() { awk '/^VmRSS/ { printf "%d", $2 / 1024 }' "/proc/$pid/status"; }

"$editor" "$work/doc1.js" >/dev/null 2>&1 &
pid=$!
sleep 3
echo "one document:     $(rss) MB resident"
for n in $(seq 2 20); do
  "$editor" "$work/doc$n.js" >/dev/null 2>&1
done
sleep 3
echo "twenty documents: $(rss) MB resident ($(du -ch "$work"/doc*.js | tail -1 | cut -f1) of files)"
