# An ordinary account without a role group holds the user role: velt-control run as that account
# connects, its queries are answered and the changes it asks for are refused by the service.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/tasks_lib.sh"
start_service

mkdir -p "$WORK"
cat > "$WORK/as-nobody" <<SCRIPT
#!/bin/sh
exec setpriv --reuid=65534 --regid=65534 --clear-groups $VELT_CONTROL "\$@"
SCRIPT
chmod 0755 "$WORK/as-nobody"
VELT_CONTROL="$WORK/as-nobody"

control --get-task-list
expect_eq "$status" 0 "exit status of --get-task-list as an ordinary account"
expect_empty err
grep -q '^Name: Plain$' "$WORK/out" || fail "the task list lacks Plain: $(cat "$WORK/out")"

expect_run 65 err "Forbidden command: you do not have enough rights to execute '--start-task' command" \
  --start-task Plain

control --get-app-settings
expect_eq "$status" 0 "exit status of --get-app-settings as an ordinary account"
grep -q '^TraceLevel=None$' "$WORK/out" || fail "no application settings: $(cat "$WORK/out")"
expect_run 65 err "Forbidden command: you do not have enough rights to execute '--set-app-settings' command" \
  --set-app-settings TraceLevel=Debug

# Refused before they acted: the task never ran, the settings stayed.
VELT_CONTROL=/opt/quillmark/velt/bin/velt-control
stopped='Name: Plain\n    ID     : 40\n    Type   : ODS\n    State  : Stopped'
expect_run 0 out "$(printf '%b' "$stopped")" --get-task-state Plain
control --get-app-settings
grep -q '^TraceLevel=None$' "$WORK/out" || fail "the trace level changed: $(cat "$WORK/out")"
