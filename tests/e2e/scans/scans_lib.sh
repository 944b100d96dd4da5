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
