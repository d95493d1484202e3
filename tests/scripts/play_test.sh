#!/usr/bin/env bash
# scripts/play without a display: --version and -h answer, and a start says
# in the game's own one line that there is no display. The machine set-up
# and the build are stood in for; the game is the real one.
#   play_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1 build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir "$work/scripts"
cp "$source_dir/scripts/play" "$work/scripts/"
printf '#!/bin/sh\nexit 0\n' > "$work/scripts/setup"
cp "$work/scripts/setup" "$work/scripts/build"
chmod 755 "$work/scripts/"*
play() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER VERDANELL_BUILD_DIR="$build_dir" \
  HOME="$work/home" XDG_DATA_HOME= XDG_CONFIG_HOME= "$work/scripts/play" "$@" 2>&1; }

out=$(play --version); rc=$?
[[ $rc -eq 0 && "$out" =~ ^verdanell\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version: exit $rc, said '$out'"
for flag in -h --help; do
  out=$(play $flag); rc=$?
  [[ $rc -eq 0 && "$out" == "Usage: verdanell"* ]] || fail "$flag: exit $rc, said '${out:0:200}'"
done
out=$(play --frames 1); rc=$?
[[ $rc -eq 1 && "$out" == "verdanell: no display to open a window on (DISPLAY is not set); run with --headless" ]] ||
  fail "a start: exit $rc, said '$out'"

[[ $failures -eq 0 ]] && echo "play script: all cases hold"
exit $((failures > 0))
