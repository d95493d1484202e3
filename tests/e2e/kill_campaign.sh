#!/usr/bin/env bash
# Kills the real game with SIGKILL at random moments of a scripted real-time
# deal, restarts it after each kill and checks what the restart finds: the
# settings intact and a consistent table that is either the game saved
# before the run (old) or one the run passed through (new), never a mix.
#
#   tests/e2e/kill_campaign.sh [BUILD_DIR] [KILLS] [LANES]
#
# BUILD_DIR defaults to build, KILLS to 300, LANES (runs at once, each in its
# own data folder) to 3. Needs jq. Prints the figures; exits 1 on any loss.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
kills_wanted=${2:-300}
lanes=${3:-3}
bin=$build/bin/verdanell
assets=$build/assets
solver=$build/bin/solver
work=$(mktemp -d "${TMPDIR:-/tmp}/verdanell-kill-XXXXXX")
trap 'rm -rf "$work"' EXIT
start=1767268800  # the deal's seed second; a real-time run deals within it
moves=30           # solver moves played: short of the end, so no auto-complete runs

common=(--headless --assets "$assets" --size 720x1280)
# Score type none: no time penalty, so the score is the same in real time.
settings='{"StylePopup": true, "SCORE_TYPE": 2, "NEXTSCORE_TYPE": 2}'

# What identifies a game: the table, the history and the counters.
key() { jq -c '{stock, waste, columns, foundations, undo, dealRecord, score: .header.score, moves: .header.moves}' "$1"; }
consistent() {
  jq -e '([.stock[], .waste[], (.columns[][] | .id), .foundations[][]] | sort) == [range(52)]' "$1" > /dev/null
}

# 1. The deal and a solver's play of it, turned into touches.
mkdir -p "$work/plan"
echo "$settings" > "$work/plan/settings.json"
"$bin" "${common[@]}" --data-dir "$work/plan" --fixed-step 16 --start-time $start --new-deal --frames 1 \
  --dump-state "$work/deal.json" > /dev/null 2>&1
deal=$(jq -r '.dealRecord | map(tostring) | join(" ")' "$work/deal.json")
"$solver" --deal "$deal" --json --draw 1 > "$work/solution.json"
jq -r --argjson n $moves --slurpfile d "$work/deal.json" '
  ($d[0].layout) as $l | ($d[0].screen.height) as $h |
  def at(x; y): "\(x | round) \(($h - y) | round)";
  .moves[:$n][] |
  if .type == "draw" or .type == "recycle" then "tap " + at($l.stock.x; $l.stock.y)
  elif .to.pile == "foundation" then "dragcard \(.card) " + at($l.foundations[.to.index].x; $l.foundations[.to.index].y)
  else "dragcard \(.card) " + at($l.columns[.to.index].x; $l.columns[.to.index].y - $l.cardHeight) end
  ' "$work/solution.json" > "$work/touches.txt"
# The real-time script settles after each touch, as a player would wait to see the card land.
sed 's/$/\nsettle/' "$work/touches.txt" > "$work/play.txt"

# 2. The reference: the same play with a fixed step, dumped after every touch.
mkdir -p "$work/ref" "$work/refdata"
echo "$settings" > "$work/refdata/settings.json"
awk -v dir="$work/ref" '{ print; print "settle"; printf "dump %s/%03d.json\n", dir, NR }' "$work/touches.txt" \
  > "$work/reference.txt"
"$bin" "${common[@]}" --data-dir "$work/refdata" --fixed-step 16 --start-time $start --new-deal \
  --script "$work/reference.txt" > "$work/reference.log" 2>&1
: > "$work/known"
key "$work/deal.json" >> "$work/known"
for f in "$work"/ref/*.json; do key "$f" >> "$work/known"; done
if jq -e 'select(.autoWinMode != 0)' "$work"/ref/*.json > /dev/null 2>&1; then
  echo "kill campaign: the reference reached the auto-complete; play fewer moves" >&2; exit 1
fi

# 3. How long an unkilled real-time run takes, so kills fall anywhere in it.
mkdir -p "$work/timing"
echo "$settings" > "$work/timing/settings.json"
t0=$(date +%s%N)
"$bin" "${common[@]}" --data-dir "$work/timing" --start-time $start --new-deal --script "$work/play.txt" \
  > /dev/null 2>&1
run_ms=$(( ($(date +%s%N) - t0) / 1000000 ))
final=$(key <("$bin" "${common[@]}" --data-dir "$work/timing" --fixed-step 16 --frames 2 \
  --dump-state /dev/stdout 2> /dev/null))
if ! grep -qxF "$final" "$work/known"; then
  echo "kill campaign: the real-time play did not follow the reference (a deal from another second?)" >&2; exit 1
fi

# 4. The lanes: kill, restart, check; over and over in the same data folder.
lane() {
  local id=$1 quota=$2 data="$work/lane$1" report="$work/lane$1.report"
  local kills=0 old=0 new=0 nogame=0 finished=0 lost=0 previous=""
  mkdir -p "$data"
  echo "$settings" > "$data/settings.json"
  while (( kills < quota )); do
    local delay=$(( (RANDOM * 32768 + RANDOM) % run_ms ))
    "$bin" "${common[@]}" --data-dir "$data" --start-time $start --new-deal --script "$work/play.txt" \
      > /dev/null 2>&1 &
    local pid=$!
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    if kill -9 $pid 2> /dev/null; then kills=$((kills + 1)); else finished=$((finished + 1)); fi
    wait $pid 2> /dev/null || true
    local dump="$data.dump.json"
    rm -f "$dump"
    "$bin" "${common[@]}" --data-dir "$data" --fixed-step 16 --frames 2 --dump-state "$dump" \
      > "$data.restart.log" 2>&1 || true
    if [[ ! -s "$dump" ]] || [[ $(jq '.settings.StylePopup' "$dump") != true ]]; then
      lost=$((lost + 1)); echo "lane $id: settings lost after a kill at ${delay} ms" >&2; continue
    fi
    if [[ $(jq '.state' "$dump") == 0 ]]; then
      if [[ -z "$previous" ]]; then nogame=$((nogame + 1)); continue; fi
      lost=$((lost + 1)); echo "lane $id: the game was lost after a kill at ${delay} ms" >&2; continue
    fi
    local now
    now=$(key "$dump")
    if ! consistent "$dump" || ! grep -qxF "$now" "$work/known"; then
      lost=$((lost + 1)); cp "$dump" "$work/bad-$id-$kills.json"
      echo "lane $id: a table the game never had after a kill at ${delay} ms" >&2; continue
    fi
    if [[ "$now" == "$previous" ]]; then old=$((old + 1)); else new=$((new + 1)); fi
    previous=$now
  done
  echo "$kills $old $new $nogame $finished $lost" > "$report"
}
per_lane=$(( (kills_wanted + lanes - 1) / lanes ))
for ((i = 1; i <= lanes; i++)); do lane $i $per_lane & done
wait
read -r kills old new nogame finished lost < <(cat "$work"/lane*.report |
  awk '{ for (i = 1; i <= NF; i++) s[i] += $i } END { print s[1], s[2], s[3], s[4], s[5], s[6] }')
echo "kill campaign: $kills kills of a ${run_ms} ms real-time deal ($moves touches, $(wc -l < "$work/known") known tables)"
echo "  restart found the old game: $old, a new one: $new, no game yet (first run of a lane): $nogame"
echo "  runs that ended before their kill: $finished; losses or mixed tables: $lost"
(( lost == 0 ))
