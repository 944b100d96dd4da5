# Failures and the terminal: a step that cannot write a file fails the command with its own message
# and the reason in the log, never as a terminal that cannot be written; an ordinary account, whom
# the launcher log is closed to, gets the failure status and the reason without a dump of the
# exception.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"
. "$(dirname "$0")/install_lib.sh"

first_install_package 1
# The offline events directory on a full file system: the installation's first event cannot be
# written.
/usr/bin/mount -t tmpfs -o size=4k tmpfs "$EVENTS" || fail "cannot mount the events directory"
head -c 65536 /dev/zero >"$EVENTS/filler" 2>/dev/null
launcher --install 1 --package-type deb
expect_status 1 "exit status with the events directory full"
expect_eq "$(terminal_err)" "<r>Error occurred while installing the application</>" "terminal errors"
expect_eq "$(cat "$WORK/out")" "" "terminal output"
expect_log_contains "std::exception::what: "
expect_not_logged "launcher: cannot write the output"
no_link current || fail "install-current made by a failed installation"
/usr/bin/umount "$EVENTS" || fail "cannot unmount the events directory"

# The status asked by an ordinary account.
launcher --status
expect_status 3 "status asked by root"
status=0
/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups "$LAUNCHER" --status >"$WORK/out" 2>"$WORK/err" ||
  status=$?
expect_eq "$status" 1 "status asked by an ordinary account"
expect_eq "$(sed 's/^[0-9-]* [0-9:]* launcher {pid:[0-9]*}: //' "$WORK/out")" \
  "Can not open $LAUNCHER_LOG: Permission denied
$(banner '<' 35) exit(1) $(banner '<' 35)" "ordinary account's output"
expect_eq "$(cat "$WORK/err")" "" "ordinary account's errors"
