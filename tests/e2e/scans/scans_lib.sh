# Helpers of the scan tests, sourced after lib.sh, control_lib.sh and tasks_lib.sh: the service with a
# scenario of this folder, the test file built from its two halves, and the statistics counters.

start_scan_service() {
  start_wdserver -- --scenario "$(dirname "$0")/fixtures/$1.scenario"
  expect_eq "$status" 0 "exit status of the watchdog server's start"
  wait_until socket_ready || fail "the service did not open its socket"
}

# The standard anti-malware test string, never kept whole in a file of the repository.
test_string() { printf '%s%s' 'X5O!P%@AP[4\PZX54(P^)7CC)7}$' 'EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*'; }

# A tree of clean files under $1.
make_clean_tree() {
  mkdir -p "$1/sub/deeper"
  echo "plain text" >"$1/a.txt"
  head -c 70000 /dev/zero >"$1/sub/zeros.bin"
  echo "more" >"$1/sub/deeper/b.txt"
}

# The counter of that label in the statistics that $WORK/$2 (default out) holds.
counter() { tr -d '\r' <"$WORK/${2:-out}" | sed -n "s/^$1  *: //p"; }

# nobody becomes an administrator through the role group it holds while it calls: the group is bound
# over the sandbox's /etc/group (inside its mount namespace only) with nobody listed in it, before the
# service starts, since the service reads the role groups again only once a second.
ADMIN_GROUP=990
use_admin_nobody() {
  cp /etc/group "$WORK/group"
  echo "veltadmin:x:$ADMIN_GROUP:nobody" >>"$WORK/group"
  /usr/bin/mount --bind "$WORK/group" /etc/group || fail "cannot bind the test's /etc/group"
}

# velt-control as nobody holding the administrator group and the groups of $EXTRA_GROUPS (comma-separated).
as_admin_nobody() {
  EXTRA_GROUPS=${EXTRA_GROUPS-}
  words="$* (as nobody)"
  status=0
  /usr/bin/setpriv --reuid=65534 --regid=65534 --groups="$ADMIN_GROUP${EXTRA_GROUPS:+,$EXTRA_GROUPS}" "$VELT_CONTROL" "$@" \
    >"$WORK/out" 2>"$WORK/err" || status=$?
}

