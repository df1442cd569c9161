#!/usr/bin/env bash
# Speed of our suggestions beside GNU Aspell (normal and bad-spellers, en_GB) and Hunspell
# (en_GB), on the same distinct misspellings, side by side in one session: each speller in
# process, per word check + suggest (the peers, through the shared bench's spellbench) or the
# search (ours: the engine's list, and the list best guess first cut to the short list, as the
# suggestions panel gets it). Load times are left out. The spellers take turns, REPS rounds;
# each row is its fastest round (the one least disturbed by whatever else the machine runs).
# Not run by CI: it installs the two spellers and their libraries (Debian packages) when they
# are missing.
#
#   bench/candidate_search/compare_spellers.sh [BUILD_DIR]
# Environment: CORPUS (default ../shared/bench/corpora/birkbeck.tsv beside the project),
#   COUNT=N (N distinct misspellings spread evenly over the corpus; default 2000, 0 = all),
#   REPS=N (rounds, default 2), BEFORE=PATH (another build's bench_candidate_search, measured
#   in the same rounds and labelled "before", to compare two builds side by side).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
corpus=${CORPUS:-$root/../shared/bench/corpora/birkbeck.tsv}
spellbench_src=$root/../shared/bench/anchors/spellbench.cpp
count=${COUNT:-2000}
reps=${REPS:-2}

need=()
command -v aspell >/dev/null || need+=(aspell)
[ -e /usr/lib/aspell/en_GB.multi ] || need+=(aspell-en)
command -v hunspell >/dev/null || need+=(hunspell)
[ -e /usr/share/hunspell/en_GB.dic ] || need+=(hunspell-en-gb)
[ -e /usr/include/aspell.h ] || need+=(libaspell-dev)
[ -e /usr/include/hunspell/hunspell.hxx ] || need+=(libhunspell-dev)
if [ ${#need[@]} -gt 0 ]; then
  apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 "${need[@]}"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O2 -std=c++17 "$spellbench_src" -o "$work/spellbench" \
  $(pkg-config --cflags --libs hunspell) -laspell

# Distinct misspellings in lower case, in order of first appearance, COUNT of them spread evenly.
cut -f1 "$corpus" | tr '[:upper:]' '[:lower:]' | awk 'length($0) > 0 && !seen[$0]++' > "$work/all.txt"
total=$(wc -l < "$work/all.txt")
[ "$count" -gt 0 ] && [ "$count" -lt "$total" ] || count=$total
awk -v n="$count" -v t="$total" 'int(NR * n / t) != int((NR - 1) * n / t)' "$work/all.txt" > "$work/words.txt"
count=$(wc -l < "$work/words.txt")
awk '{print $0 "\tx"}' "$work/words.txt" > "$work/words.tsv"
echo "corpus: $corpus, $count of its $total distinct misspellings; $reps rounds;" \
  "load average at the start $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"

for round in $(seq "$reps"); do
  "$work/spellbench" --engine aspell --opt lang=en_GB --opt sug-mode=normal \
    --in "$work/words.txt" --out "$work/s" --label "aspell normal en_GB" >> "$work/runs.jsonl"
  for bench in "$build/bin/bench_candidate_search" ${BEFORE:+"$BEFORE"}; do
    suffix=""
    [ "$bench" = "${BEFORE:-}" ] && suffix=" (before)"
    "$bench" --corpus "$work/words.tsv" \
      --benchmark_filter='BM_SearchDepth5' --benchmark_format=json 2>/dev/null > "$work/ours.json"
    python3 - "$work/ours.json" "$suffix" >> "$work/runs.jsonl" <<'EOF'
import json, sys
names = {"BM_SearchDepth5": "quillmate depth 5, engine's list",
         "BM_SearchDepth5Ranked": "quillmate depth 5, best guess first, short list"}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    name = b["name"].split("/")[0]
    if name in names:
        print(json.dumps({"label": names[name] + sys.argv[2], "words": int(b["words"]),
                          "words_per_s": b["words_per_s"], "words_per_cpu_s": b["cpu_words_per_s"],
                          "p50_ms": b["p50_ms"], "p99_ms": b["p99_ms"], "mean_sugs": b["mean_list"]}))
EOF
  done
  "$work/spellbench" --engine aspell --opt lang=en_GB --opt sug-mode=bad-spellers \
    --in "$work/words.txt" --out "$work/s" --label "aspell bad-spellers en_GB" >> "$work/runs.jsonl"
  "$work/spellbench" --engine hunspell --aff /usr/share/hunspell/en_GB.aff \
    --dic /usr/share/hunspell/en_GB.dic --in "$work/words.txt" --out "$work/s" \
    --label "hunspell en_GB" >> "$work/runs.jsonl"
done

echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
echo
python3 - "$work/runs.jsonl" <<'EOF'
import json, sys
best = {}
for line in open(sys.argv[1]):
    r = json.loads(line)
    if r["label"] not in best or r["words_per_s"] > best[r["label"]]["words_per_s"]:
        best[r["label"]] = r
print("| speller | words | words/s | cpu words/s | p50 ms/word | p99 ms/word | list |")
print("|---|---:|---:|---:|---:|---:|---:|")
for r in best.values():
    print("| %s | %d | %.0f | %.0f | %.3f | %.3f | %.1f |" % (
        r["label"], r["words"], r["words_per_s"], r["words_per_cpu_s"], r["p50_ms"], r["p99_ms"],
        r["mean_sugs"]))
# Every round of every speller, for the spread.
print()
print("| round | speller | words/s | cpu words/s | p99 ms/word |")
print("|---:|---|---:|---:|---:|")
counts = {}
for line in open(sys.argv[1]):
    r = json.loads(line)
    counts[r["label"]] = counts.get(r["label"], 0) + 1
    print("| %d | %s | %.0f | %.0f | %.3f |" % (counts[r["label"]], r["label"], r["words_per_s"],
                                            r["words_per_cpu_s"], r["p99_ms"]))
EOF
