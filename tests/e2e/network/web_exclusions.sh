# -N --query of the web traffic exclusion lists, all of them or one section, and
# --clear-web-auto-excluded, whose effect outlasts a restart of the service.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/network_lib.sh"

serve </dev/null
expect_run 0 out "[user exclusions]
    <empty>

[trusted addresses]
    <empty>

[built-in HTTPS exclusions]
    <empty>

[websites with scan errors]
    <empty>" -N --query

serve <<SCENARIO
$(document web-exclusions "user|intranet.example
builtin|update.example
builtin|bank.example
auto|broken.example")
SCENARIO
expect_run 0 out "[user exclusions]
    intranet.example
[trusted addresses]
    <empty>" -N --query user
expect_run 0 out "[built-in HTTPS exclusions]
    update.example
    bank.example" -N --query qm
expect_run 0 out "[websites with scan errors]
    broken.example" -N --query auto
expect_run 1 err "Invalid syntax: Unknown argument: 'QM'" -N --query QM

quiet_run 0 -N --clear-web-auto-excluded
restart_service
expect_run 0 out "[websites with scan errors]
    <empty>" -N --query auto
expect_run 0 out "[built-in HTTPS exclusions]
    update.example
    bank.example" -N --query qm

serve <<SCENARIO
WebAvInfoProvider.ClearAutoExclusions=0x80000046
SCENARIO
control -N --clear-web-auto-excluded
expect_eq "$status" 164 "exit status of a failed clear"
grep -q "System Error: 0x80000046" "$WORK/err" || fail "the failure is not reported: $(cat "$WORK/err")"
stop_service
