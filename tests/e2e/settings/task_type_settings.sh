# The settings of every task type through the service: shown as text and as JSON, each form written
# back unchanged, restored to the defaults, and shown as before.
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/settings_lib.sh"

serve "$(scenario 'predefined-tasks=yes')"

control --create-task Fim_Task --type ODFIM
expect_eq "$status" 0 "exit status of velt-control $words"

# type task: one task of each type.
while read -r type task; do
  control --get-settings "$task"
  expect_eq "$status" 0 "exit status of velt-control $words ($type)"
  expect_empty err
  cp "$WORK/out" "$WORK/$type.ini"
  control --get-settings "$task" --json
  expect_eq "$status" 0 "exit status of velt-control $words ($type)"
  expect_empty err
  cp "$WORK/out" "$WORK/$type.json"

  expect_quiet --set-settings "$task" --file "$WORK/$type.ini"
  expect_quiet --set-settings "$task" --file "$WORK/$type.json" --json
  expect_quiet --set-settings "$task" --set-to-default
  expect_run 0 out "$(cat "$WORK/$type.ini")" --get-settings "$task"
  expect_run 0 out "$(cat "$WORK/$type.json")" --get-settings "$task" --json
done <<'TYPES'
AntiCryptor Anti_Cryptor
Backup Backup
ODS Scan_My_Computer
DeviceControl Device_Control
Firewall Firewall_Management
NTP Network_Threat_Protection
OAFIM System_Integrity_Monitoring
ODFIM Fim_Task
OAS File_Threat_Protection
RDS Removable_Drives_Scan
Update Update
WTP Web_Threat_Protection
BehaviorDetection Behavior_Detection
ContainerScan Container_Scan
AppControl Application_Control
InventoryScan Inventory_Scan
TYPES

# Rollback has no settings of its own: they show empty, and a change is refused.
expect_run 0 out "{}" --get-settings Rollback --json
expect_run 2 err "Settings error: Not supported for the task type 'Rollback'" --set-settings Rollback --set-to-default
exit 0
