#!/usr/bin/env bash
# scripts/setup with a package that is missing: as a user without sudo it
# names the root command and fails; with sudo, or as root, it installs
# through apt-get (a stand-in here that records what it was asked).
#   setup_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir "$work/scripts" "$work/bin" "$work/bin-sudo" "$work/record"
chmod 777 "$work/record"
cp "$source_dir/scripts/setup" "$work/scripts/"
printf '# a comment\nbash\n  verdanell-absent-package  # why\n' > "$work/scripts/debian-packages"
printf 'verdanell-absent-test-package\n' > "$work/scripts/debian-packages-test"
# Only what the script runs, so no sudo is found on this PATH.
for tool in bash sed grep dpkg-query id dirname env; do ln -s "$(command -v $tool)" "$work/bin/$tool"; done
for tool in apt-get sudo; do
  printf '#!/bin/bash\necho "%s $*" >> %s/record/calls\n' "$tool" "$work" > "$work/bin-sudo/$tool"
  chmod 755 "$work/bin-sudo/$tool"
done

# Runs the copied setup as uid (root: 0, a user: 65534) with PATH; sets out, rc, calls.
run() {
  local uid=$1 path=$2; shift 2
  rm -f "$work/record/calls"
  local as=()
  if [[ $(id -u) -eq 0 && $uid -ne 0 ]]; then
    as=(setpriv --reuid="$uid" --regid="$uid" --clear-groups)
  fi
  out=$(cd "$work" && "${as[@]}" env -i PATH="$path" bash scripts/setup "$@" 2>&1)
  rc=$?
  calls=$(cat "$work/record/calls" 2>/dev/null || true)
}
user=$(id -u); [[ $user -eq 0 ]] && user=65534

run "$user" "$work/bin"
[[ $rc -eq 1 ]] || fail "no sudo: exit $rc, not 1"
[[ "$out" == "setup: missing Debian packages; run as root: apt-get update && apt-get install -y -q --no-install-recommends verdanell-absent-package" ]] ||
  fail "no sudo: said '$out'"

run "$user" "$work/bin" --tests
[[ $rc -eq 1 && "$out" == *"--no-install-recommends verdanell-absent-package verdanell-absent-test-package" ]] ||
  fail "no sudo, --tests: exit $rc, said '$out'"

run "$user" "$work/bin:$work/bin-sudo"
[[ $rc -eq 0 ]] || fail "with sudo: exit $rc: $out"
[[ "$calls" == $'sudo apt-get update -q\nsudo apt-get install -y -q --no-install-recommends verdanell-absent-package' ]] ||
  fail "with sudo: ran '$calls'"

if [[ $(id -u) -eq 0 ]]; then
  rm "$work/bin-sudo/sudo"
  run 0 "$work/bin:$work/bin-sudo"
  [[ $rc -eq 0 && "$calls" == $'apt-get update -q\napt-get install -y -q --no-install-recommends verdanell-absent-package' ]] ||
    fail "as root: exit $rc, ran '$calls'"
fi

# Nothing missing: nothing run, nothing said.
printf 'bash\n' > "$work/scripts/debian-packages"
run "$user" "$work/bin"
[[ $rc -eq 0 && -z "$out" ]] || fail "nothing missing: exit $rc, said '$out'"

run "$user" "$work/bin" --bogus
[[ $rc -eq 2 ]] || fail "a wrong argument: exit $rc"

[[ $failures -eq 0 ]] && echo "setup script: all cases hold"
exit $((failures > 0))
