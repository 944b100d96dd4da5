# --get-user-list, --grant-role and --revoke-role against the stand-in service, over the test's own
# account files: the list with the roles the role groups give, grants and revokes that change the group
# members through the group tool, and the refusals.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/users_lib.sh"

use_test_accounts
serve

control --get-user-list
expect_eq "$status" 0 "exit status of --get-user-list"
expect_empty err
expect_golden out users.out

# bob had the user role only by default; keeping it beside auditing takes both groups.
expect_run 0 out "" --grant-role audit bob
expect_eq "$(group_tool_calls)" "$(printf 'gpasswd -a bob veltuser\ngpasswd -a bob veltaudit')" \
  "group tool calls of the grant"
control --get-user-list
expect_golden out users_granted.out

# Letter case does not matter; carol, listed in novelt, leaves it as she gets a role.
expect_run 0 out "" --grant-role ADMIN carol
expect_run 0 out "" --revoke-role user bob
expect_eq "$(group_tool_calls | tail -n 3)" \
  "$(printf 'gpasswd -a carol veltadmin\ngpasswd -d carol novelt\ngpasswd -d bob veltuser')" \
  "group tool calls of the second grant and the revoke"
control --get-user-list
expect_golden out users_revoked.out
expect_eq "$(grep '^velt' /etc/group)" "$(printf 'veltadmin:x:990:alice,carol\nveltuser:x:991:\nveltaudit:x:992:alice,bob')" \
  "role groups in the account file"

calls=$(group_tool_calls | wc -l)
expect_run 1 err "Invalid syntax: Invalid role: auditor" --grant-role auditor bob
expect_run 65 out "User not found" --grant-role admin zed
expect_run 65 out "User not found" --revoke-role audit zed
expect_run 65 out "Revoking administrator privileges from yourself is not allowed" --revoke-role admin root
expect_eq "$(group_tool_calls | wc -l)" "$calls" "group tool calls of the refused commands"

# An ordinary account may read the list but change no role.
as_nobody --get-user-list
expect_eq "$status" 0 "exit status of --get-user-list as nobody: $(cat "$WORK/err")"
expect_golden out users_revoked.out
as_nobody --grant-role admin nobody
expect_eq "$status" 65 "exit status of --grant-role as nobody"
expect_stream err "Forbidden command: you do not have enough rights to execute '--grant-role' command"
expect_empty out
expect_eq "$(group_tool_calls | wc -l)" "$calls" "group tool calls of the ordinary account"

# A group tool that fails ends the command with the service's code.
grep -v '^veltuser:' "$ACCOUNTS/group" >"$WORK/group"
cat "$WORK/group" >/etc/group
expect_run 164 err "$(printf 'System Error: 0x8000004b\nUnknown Error(-2147483573)')" --grant-role user alice
expect_eq "$(group_tool_calls | tail -n 1)" "gpasswd -a alice veltuser" "group tool call of the failed grant"
