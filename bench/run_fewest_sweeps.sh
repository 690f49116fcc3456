#!/bin/sh
# Runs the fewest-sweeps search (KelorinDiskoulm --fewest-sweeps, exhaustive, 2 threads) over
# the problems of its benchmark and prints one table row per problem: sweeps found, whether
# they are proved the fewest, the bound proved, positions expanded, seconds, peak memory;
# after the single vacancies of each board, a row with their least sweeps and total time.
#   bench/run_fewest_sweeps.sh [BUILD_DIR] [SECONDS_PER_PROBLEM] [KINDS...]
# BUILD_DIR holds KelorinDiskoulm and kelorin-suite-problems (default: build-solver). KINDS:
# the boards whose single vacancies are run (default: the triangles of side 5, 6, 7 and the
# French board; add 15 and 10 for the triangles of side 8 and 9). EFFORT=N searches with
# --effort N in place of --exhaustive: a search that spends it prints its best solution
# with the bound it proved. CENTRAL=no leaves out the central games. AT_MOST=N looks only
# for solutions of at most N sweeps (--sweeps-at-most N): a row that finds none has the
# lower bound N + 1 proved, which is how a board's least over its vacancies is proved where
# the vacancies' own best solutions have more sweeps.
set -u
build=${1:-build-solver}
limit=${2:-600}
shift 2 2>/dev/null || shift $#
kinds=${*:-3 13 4 2}
solver="$build/KelorinDiskoulm"
problems="$build/kelorin-suite-problems"
[ -x "$solver" ] && [ -x "$problems" ] || { echo "build $build first" >&2; exit 2; }

printf '| problem | result | sweeps | proved | lower bound | positions | seconds | peak MiB |\n'
printf '|---|---|---|---|---|---|---|---|\n'

budget=--exhaustive
[ -n "${EFFORT:-}" ] && budget="--effort $EFFORT"
[ -n "${AT_MOST:-}" ] && budget="$budget --sweeps-at-most $AT_MOST"

list=$(mktemp)
trap 'rm -f "$list"' EXIT

# run NAME ARGS...: one search under the time limit; sets sweeps and seconds for the sums.
run() {
  name=$1
  shift
  sweeps=
  seconds=
  line=$(timeout "$limit" "$solver" --fewest-sweeps $budget --threads 2 "$@" 2>/dev/null |
    tail -n 1)
  case $line in
    "result: solved sweeps:"*)
      set -- $line
      sweeps=$4
      seconds=${12}
      printf '| %s | solved | %s | %s | %s | %s | %s | %s |\n' "$name" "$4" "$6" "$8" "${10}" \
        "${12}" "${14}" ;;
    result:*)
      set -- $line
      seconds=$6
      if [ "$3" = lower-bound: ]; then
        seconds=$8
        printf '| %s | %s | | | %s | %s | %s | %s |\n' "$name" "$2" "$4" "$6" "$8" "${10}"
      else
        printf '| %s | %s | | | | %s | %s | %s |\n' "$name" "$2" "$4" "$6" "$8"
      fi ;;
    *) printf '| %s | timeout (%ss) | | | | | | |\n' "$name" "$limit" ;;
  esac
}

# The central games: English (18 sweeps at best) and Wiegleb.
[ "${CENTRAL:-yes}" = no ] && : > "$list" || "$problems" central > "$list"
while read -r name kind start target; do
  case $kind in
    1 | 8) run "$name" --kind "$kind" --start "$start" --target "$target" ;;
  esac
done < "$list"

# Every single vacancy -> one peg (one hole of each class of symmetric holes), then the least
# sweeps over the board's vacancies and the time of them all.
for kind in $kinds; do
  "$problems" vacancies "$kind" > "$list"
  least=
  total=0
  while read -r name k start target; do
    run "$name" --kind "$k" --start "$start" --one-peg
    [ -n "$seconds" ] && total=$(awk -v a="$total" -v b="$seconds" 'BEGIN { print a + b }')
    if [ -n "$sweeps" ] && { [ -z "$least" ] || [ "$sweeps" -lt "$least" ]; }; then
      least=$sweeps
    fi
  done < "$list"
  printf '| **kind %s, every vacancy** | least sweeps %s | | | | | %s | |\n' "$kind" \
    "${least:-none}" "$total"
done
