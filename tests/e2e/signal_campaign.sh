#!/usr/bin/env bash
# Stops the real game with SIGTERM or SIGINT at random moments while it
# draws from the stock every frame (a save each frame), then checks what it
# left: exit code 0, no temporary file in the data folder, and a restart that
# finds the table the game dumped as it quit.
#
#   tests/e2e/signal_campaign.sh [BUILD_DIR] [STOPS] [LANES]
#
# BUILD_DIR defaults to build, STOPS to 100, LANES (runs at once, each in its
# own data folder) to 4. Needs jq. Prints the figures; exits 1 on any fault.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
stops_wanted=${2:-100}
lanes=${3:-4}
bin=$build/bin/verdanell
work=$(mktemp -d "${TMPDIR:-/tmp}/verdanell-signal-XXXXXX")
trap 'rm -rf "$work"' EXIT
common=(--headless --assets "$build/assets" --size 720x1280)

for ((i = 0; i < 3000; i++)); do printf 'key space\nframes 1\n'; done > "$work/draws.txt"
table() { jq -c '{stock, waste, foundations, dealRecord, columns: [.columns[][] | .id], moves: .header.moves}' "$1"; }

lane() {
  local id=$1 quota=$2 data="$work/lane$1" stops=0 failed=0 leftovers=0 lost=0
  while (( stops < quota )); do
    rm -rf "$data"; mkdir -p "$data"
    echo '{"StylePopup": true}' > "$data/settings.json"
    local signal=TERM; (( stops % 2 )) && signal=INT
    local delay=$(( 300 + RANDOM % 1200 )) rc=0
    "$bin" "${common[@]}" --data-dir "$data" --new-deal --script "$work/draws.txt" \
      --dump-state "$data.quit.json" > "$data.log" 2>&1 &
    local pid=$!
    sleep "$(printf '0.%03d' $((delay % 1000)))"; (( delay >= 1000 )) && sleep 1
    kill -s $signal $pid
    wait $pid || rc=$?
    stops=$((stops + 1))
    if (( rc != 0 )); then failed=$((failed + 1)); echo "lane $id: SIG$signal at $delay ms: exit $rc" >&2; fi
    if compgen -G "$data/*.tmp" > /dev/null; then
      leftovers=$((leftovers + 1)); echo "lane $id: SIG$signal at $delay ms left $(ls "$data"/*.tmp)" >&2
    fi
    "$bin" "${common[@]}" --data-dir "$data" --fixed-step 16 --frames 2 --dump-state "$data.again.json" \
      > /dev/null 2>&1 || true
    if [[ ! -s "$data.quit.json" || ! -s "$data.again.json" ]] ||
       [[ $(jq .state "$data.again.json") != 2 || $(table "$data.quit.json") != "$(table "$data.again.json")" ]]; then
      lost=$((lost + 1)); echo "lane $id: SIG$signal at $delay ms: the restart did not find the table left" >&2
    fi
    rm -f "$data.quit.json" "$data.again.json"
  done
  echo "$stops $failed $leftovers $lost" > "$work/lane$id.report"
}
per_lane=$(( (stops_wanted + lanes - 1) / lanes ))
for ((i = 1; i <= lanes; i++)); do lane $i $per_lane & done
wait
read -r stops failed leftovers lost < <(cat "$work"/lane*.report |
  awk '{ for (i = 1; i <= NF; i++) s[i] += $i } END { print s[1], s[2], s[3], s[4] }')
echo "signal campaign: $stops SIGTERM/SIGINT stops while saving every frame"
echo "  non-zero exits: $failed; runs that left a .tmp file: $leftovers; tables lost: $lost"
(( failed == 0 && leftovers == 0 && lost == 0 ))
