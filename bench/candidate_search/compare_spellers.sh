#!/usr/bin/env bash
# Words per second of the candidate search beside GNU Aspell (sug-mode bad-spellers, en_GB)
# and Hunspell (en_GB), on the same distinct misspellings, one after the other in one session.
# Not run by CI: it installs the two spellers (Debian packages) when they are missing.
#
#   bench/candidate_search/compare_spellers.sh [BUILD_DIR]
# Environment: CORPUS (default ../shared/bench/corpora/birkbeck.tsv beside the project),
#   SAMPLE=N (every Nth distinct misspelling; default 1 = all; Hunspell needs ~30 ms a word).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
corpus=${CORPUS:-$root/../shared/bench/corpora/birkbeck.tsv}
sample=${SAMPLE:-1}

need=()
command -v aspell >/dev/null || need+=(aspell)
[ -e /usr/lib/aspell/en_GB.multi ] || need+=(aspell-en)
command -v hunspell >/dev/null || need+=(hunspell)
[ -e /usr/share/hunspell/en_GB.dic ] || need+=(hunspell-en-gb)
if [ ${#need[@]} -gt 0 ]; then
  apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 "${need[@]}"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Distinct misspellings in lower case, in order of first appearance, every Nth.
cut -f1 "$corpus" | tr '[:upper:]' '[:lower:]' | awk 'length($0) > 0 && !seen[$0]++' \
  | awk -v n="$sample" '(NR - 1) % n == 0' > "$work/words.txt"
count=$(wc -l < "$work/words.txt")
awk '{print $0 "\tx"}' "$work/words.txt" > "$work/words.tsv"
sed 's/^/^/' "$work/words.txt" > "$work/words.ispell" # "^": the line is text, never a command
echo "corpus: $corpus, $count distinct misspellings (every ${sample}th), load average $(cut -d' ' -f1-3 /proc/loadavg)"

# seconds (wall, cpu) of one command reading $1; prints "wall cpu"
timed() {
  local input=$1; shift
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" < "$input" > /dev/null
  awk '{printf "%.3f %.3f\n", $1, $2 + $3}' "$work/time"
}
one="$work/one.txt"; echo "the" > "$one"; sed 's/^/^/' "$one" > "$one.ispell"

row() { # name wall cpu loadwall loadcpu
  awk -v name="$1" -v w="$2" -v c="$3" -v lw="$4" -v lc="$5" -v n="$count" 'BEGIN {
    ww = w - lw; cc = c - lc; if (ww <= 0) ww = 1e-9; if (cc <= 0) cc = 1e-9;
    printf "| %s | %d | %.0f | %.0f | %.3f | %.3f |\n", name, n, n / ww, n / cc, 1000 * ww / n, 1000 * cc / n }'
}

aspell_cmd=(aspell -a --lang=en_GB --sug-mode=bad-spellers --encoding=utf-8 --home-dir="$work")
hunspell_cmd=(hunspell -a -d en_GB -i utf-8)
suggest=(env "$build/bin/quillmate-suggest" --no-time-limit)
suggest_deep=(env "$build/bin/quillmate-suggest" --deep)

read -r qw qc < <(timed "$work/words.txt" "${suggest[@]}"); read -r qlw qlc < <(timed "$one" "${suggest[@]}")
read -r dw dc < <(timed "$work/words.txt" "${suggest_deep[@]}"); read -r dlw dlc < <(timed "$one" "${suggest_deep[@]}")
read -r aw ac < <(timed "$work/words.ispell" "${aspell_cmd[@]}"); read -r alw alc < <(timed "$one.ispell" "${aspell_cmd[@]}")
read -r hw hc < <(timed "$work/words.ispell" "${hunspell_cmd[@]}"); read -r hlw hlc < <(timed "$one.ispell" "${hunspell_cmd[@]}")

echo
echo "Whole processes reading the words from a pipe; the load time (one word) subtracted."
echo
echo "| speller | words | words/s | cpu words/s | ms/word | cpu ms/word |"
echo "|---|---:|---:|---:|---:|---:|"
row "quillmate depth 5 (no time limit)" "$qw" "$qc" "$qlw" "$qlc"
row "quillmate deep" "$dw" "$dc" "$dlw" "$dlc"
row "aspell bad-spellers en_GB" "$aw" "$ac" "$alw" "$alc"
row "hunspell en_GB" "$hw" "$hc" "$hlw" "$hlc"
echo
echo "In-process, per word (mean and 95th percentile):"
"$build/bin/bench_candidate_search" --corpus "$work/words.tsv" --benchmark_counters_tabular=true 2>&1 \
  | grep -E '^(BM_|Benchmark|-)'
