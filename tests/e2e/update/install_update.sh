# --update-application against the stand-in service's offered patch: the agreement dialogue read from
# standard input, the approvals the service keeps, each outcome of the installation, the refusals and
# the update states that end the command before any question.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/../info/info_lib.sh"

NOBODY="/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups"

# Runs --update-application with the answers on standard input (printf escapes; none: the input is
# closed at once), as the account that $AS names (default: root); a run that does not end within its
# time fails the test.
update() {
  words="--update-application"
  status=0
  # shellcheck disable=SC2086
  printf "${1-}" | timeout 20 ${AS-} "$VELT_CONTROL" --update-application >"$WORK/out" 2>"$WORK/err" ||
    status=$?
  [ "$status" -ne 124 ] || fail "velt-control --update-application did not end: $(cat "$WORK/out")"
}

# The service's stored approvals and installation requests, one "key|value" line each.
stored() {
  /usr/bin/sqlite3 "$DATABASE" \
    "SELECT key || '|' || CAST(value AS TEXT) FROM documents WHERE section = 'patches' ORDER BY key"
}

expect_stored() {
  expect_eq "$(stored)" "$1" "the service's stored approvals"
}

# Every agreement accepted: the pager shows the EULA, both approvals are kept, the installation runs
# to its restart notice. The withdrawn patch before it is not offered.
serve update.scenario
update '\ny\ny\nyes\nY\n'
expect_eq "$status" 0 "exit status of an accepted installation"
expect_empty err
expect_golden out update_accepted.out
expect_stored "eula-approval/6f1c2a3b-4d5e-4f60-8172-839405a6b7c8|accepted
install-request|11.4.0.100 statement=yes
statement-approval/0a1b2c3d-4e5f-4061-8273-94a5b6c7d8e9|accepted"

# Installed: the application information tells the restart it asks for instead of an update that is
# ready, and a second run finds no update left to install.
app_update_state() { sed -n 's/^Application update state: *//p' "$WORK/out"; }
control --app-info
expect_eq "$status" 75 "exit status of --app-info once the update is installed"
expect_eq "$(app_update_state)" "Application update installation completed. Restart the operating system." \
  "update state of --app-info once the update is installed"
update 'y\n'
expect_eq "$status" 65 "exit status once the update is installed"
expect_empty out
expect_stream err "No application updates available"

# The end-user agreement or the privacy policy declined, or the input closed before any answer:
# nothing is saved or installed, and the run ends as a refusal.
for answers in '\nn\n' '\ny\nno\n' '\nmaybe\nN\n' ''; do
  serve update.scenario
  update "$answers"
  expect_eq "$status" 65 "exit status after the answers '$answers'"
  expect_empty err
  expect_stored ""
  if [ "$answers" = '\nmaybe\nN\n' ]; then
    grep -q "Please answer either 'yes' or 'no'" "$WORK/out" || fail "no reminder after an unclear answer"
  fi
done

# The input ends after the agreements: the statement counts as declined, the final question as no.
serve update.scenario
update '\ny\ny\n'
expect_eq "$status" 65 "exit status when the input ends before the final question"
expect_stored "eula-approval/6f1c2a3b-4d5e-4f60-8172-839405a6b7c8|accepted"

# A declined statement does not stop the installation; the application asks for its restart.
serve update_restart.scenario
update 'n\ny\n'
expect_eq "$status" 0 "exit status of an installation that needs a restart"
expect_empty err
expect_golden out update_restart.out
expect_stored "install-request|11.4.0.101 statement=no"
control --app-info
expect_eq "$status" 74 "exit status of --app-info once the update asks for a restart"
expect_eq "$(app_update_state)" \
  "Application update installation completed. Restart the application with the command 'systemctl restart velt'." \
  "update state of --app-info once the update asks for a restart"

# The installation fails: its error is the command's refusal.
serve update_error.scenario
update 'y\n'
expect_eq "$status" 65 "exit status of a failed installation"
expect_empty err
expect_eq "$(tail -n 2 "$WORK/out")" "Install the application update now? (y/n): \
Application update installation has been started...
Failed to install application update" "the end of a failed installation"
control --app-info
case "$(app_update_state)" in
  "Application update is ready to install"*) ;;
  *) fail "update state of --app-info after a failed installation: $(app_update_state)" ;;
esac

# An ordinary account may look at the update but not install it.
serve update_error.scenario
AS=$NOBODY update 'y\n'
expect_eq "$status" 65 "exit status of an installation by an ordinary account"
expect_stream err "Forbidden command: you do not have enough rights to execute '--update-application' command"
expect_stored ""

# The package manager is busy: the service refuses the request and nothing is waited for.
serve update_locked.scenario
update 'y\n'
expect_eq "$status" 65 "exit status of a refused installation"
expect_stream err "Failed to install application update: package management system is busy now. Try to install application update later."

# No update, or a damaged one: the command ends before showing anything.
serve update_none.scenario
update 'y\n'
expect_eq "$status" 65 "exit status without an update"
expect_empty out
expect_stream err "No application updates available"

serve update_corrupted.scenario
update 'y\n'
expect_eq "$status" 65 "exit status of a damaged update"
expect_empty out
expect_stream err "Failed to install application update: application update files are corrupted"
