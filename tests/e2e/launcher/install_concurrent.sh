# Commands that change the install state one at a time: of two installations run at once, one is
# recorded and reported, the other fails clearly; a start waits while another process holds the lock.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"
. "$(dirname "$0")/install_lib.sh"

LOCK=$DATA/install-state.lock

installed_by_launcher
accept_eula
for suffix in 2 3; do
  make_package "$suffix" velt 11.3.0.4
  add_install_data "$suffix"
done

install_in_background() {
  "$LAUNCHER" --install "$1" --package-type deb >"$WORK/out$1" 2>"$WORK/err$1"
  echo $? >"$WORK/status$1"
}
install_in_background 2 &
install_in_background 3 &
wait
winner=$(grep -l '^0$' "$WORK/status2" "$WORK/status3" | sed 's/.*status//')
expect_eq "$(echo "$winner" | wc -w)" 1 "installations that succeeded: '$winner'"
loser=$((5 - winner))
expect_eq "$(cat "$WORK/status$loser")" 1 "exit status of the other installation"
grep -q "has been installed" "$WORK/out$winner" || fail "the recorded installation was not reported"
grep -q "has been installed" "$WORK/out$loser" && fail "the installation that was not recorded was reported"
grep -q "Error occurred while installing the application" "$WORK/err$loser" ||
  fail "no failure for the other installation: $(cat "$WORK/err$loser")"
expect_eq "$(link_target upgrade)" "${VERSION}_$winner" "install-upgrade"

# The lock held elsewhere (not passed on to the launcher): the start waits before it reads the state.
exec 9>"$LOCK"
flock 9 || fail "cannot take the lock"
: > "$LAUNCHER_LOG"
("$LAUNCHER" >"$WORK/out" 2>"$WORK/err"; echo $? >"$WORK/status") 9>&- &
start_waits() { log_texts | grep -qF "Waiting for \"$LOCK\""; }
wait_until start_waits || fail "the start did not wait: $(log_texts)"
expect_not_logged "Current upgrade state: PackageReconfigured"
exec 9>&-
wait
expect_eq "$(cat "$WORK/status")" 0 "exit status of the start after the wait"
expect_running_from "after the wait" "$winner"
launcher --stop
