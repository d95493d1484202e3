#!/usr/bin/env bash
# Damages one of the player's files at a time in every way a disk, a system
# or a person can (cut, flipped bytes, huge values, wrong JSON types, deep
# nesting, empty, missing, a folder, a pipe, links to devices, to nowhere, to
# itself and out of the folder, mode 000), starts the real game on the folder,
# resumes the deal, plays a move and deals again, and counts what went wrong:
# crashes, hangs, whole files lost beside the damaged one, files outside the
# folder touched, an unreadable file replaced.
#
#   tests/e2e/mutation_campaign.sh [BUILD_DIR] [RUNS] [SEED]
#
# BUILD_DIR defaults to build, RUNS to 300, SEED to 1. As root the game runs as
# nobody, so that mode 000 stops it as it stops a player. Prints the figures;
# exits 1 on any fault.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-300}
RANDOM=${3:-1}
bin=$build/bin/verdanell
assets=$build/assets
work=$(mktemp -d "${TMPDIR:-/tmp}/verdanell-mutate-XXXXXX")
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

files=(settings.json currentGame currentGame2 RANDOM_DRAW_ONE_savedata game_service.json)
mutations=(cut flip huge json-types nesting empty missing folder fifo zero urandom loop outside dangling unreadable)
common=(--headless --assets "$assets" --size 1280x720 --fixed-step 16)
play=$work/play.txt
# The tap is the redeal question's yes at 1280x720 (with the settings gone, the
# first-start notice shows instead, which has no such button).
printf 'frames 2\nkey p\nframes 2\nkey space\nsettle\nkey ctrl+n\nframes 2\ntap 779 513\nsettle\n' > "$play"

as_player=()
if [ "$(id -u)" = 0 ]; then as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi

# The folder every run starts from: a deal in progress, its statistics, the service's records.
mkdir -p "$work/base"
echo '{"StylePopup": true}' > "$work/base/settings.json"
printf 'key space\nsettle\n' > "$work/draw.txt"
"$bin" "${common[@]}" --data-dir "$work/base" --new-deal --script "$work/draw.txt" > /dev/null 2>&1
"$bin" "${common[@]}" --data-dir "$work/base" --script "$play" > /dev/null 2>&1
for f in "${files[@]}"; do [ -s "$work/base/$f" ] || { echo "mutation campaign: no $f to start from" >&2; exit 1; }; done

mutate() {  # file path, mutation
  local path=$1 size
  size=$(stat -c %s "$path")
  case $2 in
    cut) truncate -s $(( RANDOM % (size + 1) )) "$path" ;;
    flip) [ "$size" -gt 0 ] || return 0
          for _ in 1 2 3; do
            printf "\\x$(printf %02x $(( RANDOM % 256 )))" |
              dd of="$path" bs=1 seek=$(( RANDOM % size )) conv=notrunc status=none
          done ;;
    huge) [ "$size" -ge 4 ] || return 0
          printf '\xff\xff\xff\x7f' | dd of="$path" bs=1 seek=$(( (RANDOM % (size / 4)) * 4 )) conv=notrunc status=none ;;
    json-types) sed -i -e 's/: *\(true\|false\|-\?[0-9]\+\)/: [\1]/g' -e 's/: *"\([^"]*\)"/: {"s": "\1"}/g' "$path" ;;
    nesting) head -c 300000 /dev/zero | tr '\0' '[' > "$path" ;;
    empty) : > "$path" ;;
    missing) rm -f "$path" ;;
    folder) rm -f "$path"; mkdir "$path" ;;
    fifo) rm -f "$path"; mkfifo "$path" ;;
    zero) ln -sf /dev/zero "$path" ;;
    urandom) ln -sf /dev/urandom "$path" ;;
    loop) ln -sf "$(basename "$path")" "$path" ;;
    outside) ln -sf "$work/outside/victim" "$path" ;;
    dangling) ln -sf "$work/outside/made" "$path" ;;
    unreadable) chmod 000 "$path" ;;
  esac
}

# Contents and mode of a regular file, read as root; nothing for anything else (a pipe would block).
fingerprint() { [ -f "$1" ] && [ ! -L "$1" ] && { stat -c %a "$1"; sha256sum < "$1"; } || true; }

crashes=0 hangs=0 lost=0 outside=0 replaced=0
for (( i = 1; i <= runs; i++ )); do
  file=${files[$(( RANDOM % ${#files[@]} ))]}
  mutation=${mutations[$(( RANDOM % ${#mutations[@]} ))]}
  run=$work/run
  rm -rf "$run"
  mkdir -p "$run/outside"
  cp -a "$work/base" "$run/data"
  echo "not the game's" > "$run/outside/victim"
  work_saved=$work; work=$run; mutate "$run/data/$file" "$mutation"; work=$work_saved
  # Every temporary name leads out of the folder.
  for f in "${files[@]}"; do ln -s "$run/outside/victim" "$run/data/$f.tmp"; done
  before=$(fingerprint "$run/data/$file")
  [ ${#as_player[@]} -gt 0 ] && chown -R -h 65534:65534 "$run"
  rc=0
  timeout -s KILL 60 "${as_player[@]}" "$bin" "${common[@]}" --data-dir "$run/data" --script "$play" \
    --dump-state "$run/s.json" > "$run/log" 2>&1 || rc=$?
  what="run $i: $file $mutation"
  if [ $rc = 137 ]; then hangs=$((hangs + 1)); echo "$what: hung" >&2
  elif [ $rc != 0 ]; then crashes=$((crashes + 1)); echo "$what: rc $rc: $(tail -1 "$run/log")" >&2; fi
  if [ "$(cat "$run/outside/victim")" != "not the game's" ] || [ -e "$run/outside/made" ]; then
    outside=$((outside + 1)); echo "$what: touched a file outside the folder" >&2
  fi
  if [ $mutation = unreadable ] && [ "$(fingerprint "$run/data/$file")" != "$before" ]; then
    replaced=$((replaced + 1)); echo "$what: replaced the unreadable file" >&2
  fi
  for f in "${files[@]}"; do
    [ "$f" = "$file" ] && continue
    if [ ! -s "$run/data/$f" ] || [ -L "$run/data/$f" ]; then
      lost=$((lost + 1)); echo "$what: lost $f" >&2
    fi
  done
done
echo "mutation campaign: $runs runs, $crashes crashes, $hangs hangs, $lost files lost, $outside outside touched," \
  "$replaced unreadable files replaced"
[ $((crashes + hangs + lost + outside + replaced)) = 0 ]
