#!/usr/bin/env bash
# scripts/install-deps against stand-ins for dpkg-query, sudo and apt-get, so
# no package is touched: one package is missing, and apt-get update finds
# the lists lock held by another installation for the first LOCKED calls.
#   install-deps-test.sh SCRIPT
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
[ "${!#}" = clang-format ] && exit 1
echo "install ok installed"
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/usr/bin/env bash
exec "$@"
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $*" >>"$WORK/calls"
case " $* " in
*" update "*)
  n=$(($(cat "$WORK/updates" 2>/dev/null || echo 0) + 1))
  echo "$n" >"$WORK/updates"
  if [ "$n" -le "$LOCKED" ]; then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
    echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
    exit 100
  fi
  [ "${BROKEN:-0}" = 1 ] && { echo "E: The repository 'http://deb.example stable Release' does not have a Release file." >&2; exit 100; }
  exit 0
  ;;
esac
exit 0
STUB
chmod +x "$work/bin/"*

failures=0
# run NAME LOCKED WAIT EXPECTED_CODE OUTPUT_REGEX [BROKEN]
run() {
  local name=$1 locked=$2 wait=$3 code=$4 expect=$5 broken=${6:-0}
  rm -f "$work/calls" "$work/updates"
  local out rc=0
  out=$(PATH="$work/bin:$PATH" WORK="$work" LOCKED=$locked BROKEN=$broken BC_APT_LOCK_WAIT=$wait \
    bash "$script" 2>&1) || rc=$?
  local calls
  calls=$(cat "$work/calls" 2>/dev/null || true)
  if [ "$rc" != "$code" ] || ! grep -Eq "$expect" <<<"$out"; then
    echo "FAIL $name: exit $rc (expected $code), output:"
    echo "$out"
    echo "apt-get calls:"
    echo "$calls"
    failures=$((failures + 1))
    return
  fi
  echo "ok   $name"
  LAST_CALLS=$calls
}

LAST_CALLS=
run "a lock held for two tries is waited for" 2 30 0 \
  "waiting for another package installation to release the apt lock \(up to 30 s\).*
E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242"
[ "$(grep -c ' update' <<<"$LAST_CALLS")" = 3 ] || { echo "FAIL: expected three updates: $LAST_CALLS"; failures=$((failures + 1)); }
grep -Eq "^apt-get -o DPkg::Lock::Timeout=[0-9]+ install .*clang-format" <<<"$LAST_CALLS" ||
  { echo "FAIL: install does not wait for dpkg's lock: $LAST_CALLS"; failures=$((failures + 1)); }

LAST_CALLS=
run "a lock held past the wait gives up with a clear message" 1000 2 1 \
  "still holds the apt/dpkg lock after 2 s;.*BC_APT_LOCK_WAIT"
grep -q " install " <<<"$LAST_CALLS" && { echo "FAIL: installed after giving up"; failures=$((failures + 1)); }

LAST_CALLS=
run "another update failure fails at once" 0 30 1 \
  "does not have a Release file.*
install-deps: apt-get update failed" 1
[ "$(grep -c ' update' <<<"$LAST_CALLS")" = 1 ] || { echo "FAIL: retried an update that was not locked: $LAST_CALLS"; failures=$((failures + 1)); }

run "a wait that is not a number is refused" 0 soon 2 "BC_APT_LOCK_WAIT must be a number of seconds, not 'soon'"

exit $((failures > 0))
