# -H --get-blocked-hosts and --allow-hosts: the host blocker's list with its times, hosts and networks
# unblocked (and kept so over a restart), a host that is not blocked, a bad host text, and an
# installation without the anti-cryptor task.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/network_lib.sh"

now=$(date +%s)
blocked=$((now - 600))
until=$((now + 3600))
at() { date -d "@$1" '+%Y-%m-%d %H:%M'; }
entry() {
  printf '\rHost                : %s\nBlock date          : %s\nWill be unblocked   : %s\n\n' "$1" "$(at "$blocked")" \
    "$(at "$until")"
}

serve <<SCENARIO
$(document blocked-hosts "10.0.0.1|$blocked|$until|first
10.1.2.3|$blocked|$until
192.168.5.5|$((now - 7200))|$((now - 60))|expired
fe80::5|$blocked|$until")
SCENARIO

control -H --get-blocked-hosts
expect_eq "$status" 0 "exit status of --get-blocked-hosts"
expect_empty err
{ printf 'Hosts blocked: 3\n'; entry 10.0.0.1; entry 10.1.2.3; entry fe80::5; } > "$WORK/expected"
cmp -s "$WORK/expected" "$WORK/out" || fail "blocked hosts differ: $(od -c "$WORK/out" | head -20)"

# A network unblocks every host in it; nothing blocked there ends quietly with status 65.
quiet_run 0 -H --allow-hosts 10.0.0.0/8
quiet_run 65 -H --allow-hosts 10.0.0.1 192.168.5.5
expect_run 1 err "Invalid syntax: Invalid value '10.0.0.1/24' for option --allow-hosts" \
  -H --allow-hosts fe80::5 10.0.0.1/24
restart_service
control -H --get-blocked-hosts
{ printf 'Hosts blocked: 1\n'; entry fe80::5; } > "$WORK/expected"
cmp -s "$WORK/expected" "$WORK/out" || fail "after the unblock: $(od -c "$WORK/out" | head -20)"
quiet_run 0 -H --allow-hosts fe80::5
expect_run 0 out "Hosts blocked: 0" -H --get-blocked-hosts

container="Operation is not available in container environment"
serve <<SCENARIO
TaskManager.GetTaskInfo@Anti_Cryptor=0x80000042
SCENARIO
expect_run 65 err "$container" -H --get-blocked-hosts
expect_run 65 err "$container" -H --allow-hosts 10.0.0.1
serve <<SCENARIO
HostBlockerState.GetBlockedHosts=0x80000046
HostBlockerState.AllowHosts=0x80000046
SCENARIO
control -H --get-blocked-hosts
expect_eq "$status" 164 "exit status of a failed list"
grep -q "Could not get blocked hosts" "$WORK/err" || fail "the list failure is not named: $(cat "$WORK/err")"
control -H --allow-hosts 10.0.0.1
grep -q "Could not unblock untrusted hosts" "$WORK/err" || fail "the unblock failure is not named: $(cat "$WORK/err")"
stop_service
