# Helpers of the user and role tests, sourced after lib.sh and control_lib.sh: the test's own account
# files bound over the sandbox's copy of the host's, and the service started by the watchdog server. The
# group membership tool is the sandbox's gpasswd stand-in.
ACCOUNTS="$SANDBOX/accounts"

use_test_accounts() {
  mkdir -p "$ACCOUNTS"
  for file in passwd group; do
    cp "$(dirname "$0")/fixtures/$file" "$ACCOUNTS/$file"
    /usr/bin/mount --bind "$ACCOUNTS/$file" "/etc/$file" || fail "cannot bind the test's /etc/$file"
  done
}

socket_ready() { [ -S /var/run/bl4control ]; }

serve() {  # [scenario file of this folder]
  if [ -e "$WDSERVER_PID_FILE" ]; then
    kill -TERM "$(wdserver_pid)"
    wait_until [ ! -e "$WDSERVER_PID_FILE" ] || fail "the watchdog server did not stop"
  fi
  rm -f /var/run/bl4control
  if [ $# -gt 0 ]; then start_wdserver -- --scenario "$(dirname "$0")/fixtures/$1"; else start_wdserver; fi
  expect_eq "$status" 0 "exit status of the watchdog server's start"
  wait_until socket_ready || fail "the service did not open its socket"
}

# The calls of the group tool so far, one per line.
group_tool_calls() { grep '^gpasswd ' "$JOURNAL"; }

# As an ordinary account without any role group (setpriv is the host's).
as_nobody() {
  words="$*"
  status=0
  /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups "$VELT_CONTROL" "$@" >"$WORK/out" 2>"$WORK/err" ||
    status=$?
}
