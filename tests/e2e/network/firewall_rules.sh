# The firewall rule and zone commands against the service's Firewall_Management settings: rules added,
# deleted and moved by name, by index, at an index and at the end; zone addresses added and deleted;
# each refusal of the service and of the rule grammar; the changes kept over a restart of the service.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/network_lib.sh"

# rules_are NAME...: the rule list holds exactly these names in this order. A move of a rule onto its
# own position, named and indexed, changes nothing and succeeds only when the name is at the index.
rules_are() {
  index=0
  for name in "$@"; do
    quiet_run 0 -F --move-rule --index "$index" --name "$name" --at "$index"
    index=$((index + 1))
  done
  expect_run 65 err "Task error: Packet rule not found" -F --del-rule --index "$index"
}

serve </dev/null

quiet_run 0 -F --add-rule --name A
quiet_run 0 -F --add-rule --name B --action block --protocol tcp --remote 10.0.0.1:80
quiet_run 0 -F --add-rule --name C --direction Incoming --remote trusted:443 --protocol udp
quiet_run 0 -F --add-rule --name D --remote fe80::1 --local fe80::/10
rules_are A B C D

# At an index, at the end, beyond the end; a rule without a name is named by its final position.
quiet_run 0 -F --add-rule --at 0
quiet_run 0 -F --add-rule --name E --at 2
quiet_run 0 -F --add-rule --at 99
rules_are "Packet rule #0" A E B C D "Packet rule #6"

quiet_run 0 -F --del-rule --name "Packet rule #6"
quiet_run 0 -F --del-rule --index 0
quiet_run 0 -F --del-rule --index 1 --name E
rules_are A B C D

# A move counts its target in the list without the moved rule.
quiet_run 0 -F --move-rule --index 1 --at 3
rules_are A C D B
quiet_run 0 -F --move-rule --name B --at 0
rules_are B A C D
quiet_run 0 -F --move-rule --name B
rules_are A C D B

# Refusals leave the rules as they were.
while IFS='|' read -r want text words; do
  # shellcheck disable=SC2086
  eval "set -- $words"
  expect_run "$want" err "$text" "$@"
done <<CASES
65|Task error: Packet rule not found|-F --del-rule --index 1 --name B
65|Task error: Packet rule not found|-F --move-rule --name Z --at 0
1|Invalid syntax: --protocol must be TCP or UDP|-F --add-rule --remote 10.0.0.1:80
1|Invalid syntax: Invalid value 'local' for option --local|-F --add-rule --local local
1|Invalid syntax: Invalid value '10.0.0.1:90-80' for option --remote|-F --add-rule --protocol tcp --remote 10.0.0.1:90-80
1|Invalid syntax: Address '10.0.0.0/8' and address 'fe80::/10' cannot be used together|-F --add-rule --local 10.0.0.0/8 --remote fe80::/10
1|Invalid syntax: Invalid value 'permit' for option --action|-F --add-rule --action permit
CASES
quiet_run 0 -F --add-rule --name B
expect_run 65 err "Task error: Too many packet rules with name 'B'" -F --del-rule --name B
quiet_run 0 -F --del-rule --index 4
rules_are A C D B

# Zones: entries compare by meaning, are kept as typed, and go by address, by index or by both.
quiet_run 0 -F --add-zone Local --address 10.0.0.1
quiet_run 0 -F --add-zone Local --address 192.168.0.0/16
expect_run 65 err "Task error: Zone address is already present" -F --add-zone Local --address 10.0.0.1/32
quiet_run 0 -F --add-zone Local --address 10.0.0.0/16
expect_run 1 err "Invalid syntax: Invalid zone name 'trusted', must be Trusted, Local, or Public" \
  -F --add-zone trusted --address 10.0.0.1
expect_run 1 err "Invalid syntax: Invalid value 'trusted' for option --zone" -F --del-zone trusted --index 0
expect_run 1 err "Invalid syntax: Invalid value '10.0.0.1/24' for option --address" -F --add-zone Public --address 10.0.0.1/24
expect_run 65 err "Task error: Zone address is not found" \
  -F --del-zone Local --index 0 --address 192.168.0.0/16
quiet_run 0 -F --del-zone Local --address 10.0.0.1/32
quiet_run 0 -F --add-zone Trusted --address fe80::0001
expect_run 65 err "Task error: Zone address is already present" -F --add-zone Trusted --address fe80::1

# The changes are in the service's store, not in its memory.
restart_service
rules_are A C D B
expect_run 65 err "Task error: Zone address is already present" -F --add-zone Local --address 192.168.0.0/16
quiet_run 0 -F --del-zone Local --index 1
expect_run 65 err "Task error: Zone address is not found" -F --del-zone Local --index 1
quiet_run 0 -F --del-zone Local --index 0 --address 192.168.0.0/16

# The service's refusals: a certified build, a container, a policy.
certified="Firewall Management function is disabled in the certified version of the application"
container="Operation is not available in container environment"
serve <<SCENARIO
TaskManager.GetTaskInfo@Firewall_Management=0x8000004c
SCENARIO
expect_run 65 err "$certified" -F --add-rule --name A
serve <<SCENARIO
TaskManager.GetTaskInfo@Firewall_Management=0x80000042
SCENARIO
expect_run 65 err "$container" -F --add-zone Local --address 10.0.0.1
serve <<SCENARIO
policy=yes
SCENARIO
expect_run 68 err "Task error: Specifying 'Firewall_Management' task settings is blocked by policy" \
  -F --add-rule --name A
serve <<SCENARIO
TaskManager.ApplyTaskSettings@Firewall_Management=0x80000046
SCENARIO
expect_run 65 err "Task error: Could not set settings" -F --add-zone Local --address 10.0.0.1
stop_service
