# The set commands of the application, container and network settings from words, an ini file and a
# JSON file, the import, and the task settings and schedule changes: what the service takes, and each
# refusal as the user sees it (validation, cloud statement, policy, access).
. "$E2E_LIB"
. "$(dirname "$0")/../control/control_lib.sh"
. "$(dirname "$0")/settings_lib.sh"
FIXTURES="$(dirname "$0")/fixtures"

serve "$(scenario 'predefined-tasks=yes')"

# Accepted changes print nothing; the saved settings show them.
expect_quiet --set-app-settings TraceLevel=Detailed UseMDR=Yes
expect_quiet --set-app-settings --file "$FIXTURES/app.ini"
expect_quiet -C --set-container-settings UseRunc=No
expect_quiet -C --set-container-settings --file "$FIXTURES/container.ini"
expect_quiet -N --set-net-settings --file "$FIXTURES/net.json" --json
printf '{ "NamespaceMonitoring": "Yes" }' > "$WORK/app.json"
printf '{ "UseCrio": "No" }' > "$WORK/container.json"
printf 'UntrustedCertificateAction=Block\n' > "$WORK/net.ini"
expect_quiet --set-app-settings --file "$WORK/app.json" --json
expect_quiet -C --set-container-settings --file "$WORK/container.json" --json
expect_quiet -N --set-net-settings EncryptedConnectionsScan=Yes
expect_quiet -N --set-net-settings --file "$WORK/net.ini"
saved() { stored product | grep -qx "$1" || fail "the saved settings lack $1:
$(stored product)"; }
for line in TraceLevel=MediumDetailed UseMDR=Yes UseSyslog=Yes UseRunc=No UseDocker=No \
            OnAccessContainerScanAction=StopContainer ManageExclusions=Yes MonitorNetworkPorts=All \
            NamespaceMonitoring=Yes UseCrio=No EncryptedConnectionsScan=Yes UntrustedCertificateAction=Block; do
  saved "$line"
done

# Validation refusals: a value outside the setting's names, an unknown key, a key of another group.
invalid() { printf 'Settings error: %s' "$1"; }
expect_run 2 err "$(invalid "Invalid value 'Loud' for 'TraceLevel'")" --set-app-settings TraceLevel=Loud
expect_run 2 err "$(invalid "Unsupported setting 'Colour'")" -N --set-net-settings Colour=Red
expect_run 2 err "$(invalid "Unsupported setting 'OnAccessContainerScanAction'")" \
  -N --set-net-settings --file "$FIXTURES/container.ini"
expect_run 2 err "$(invalid "File does not exist")" -C --set-container-settings --file "$FIXTURES"
expect_run 2 err "$(invalid "Could not parse provided settings")" -N --set-net-settings
saved TraceLevel=MediumDetailed

# The cloud network: refused until the statement is accepted, then taken.
statement="To change HVN settings, read the HVN Statement in '/opt/quillmark/velt/doc/hvn_license.en' and \
confirm that you have fully read, understood and accept its terms and conditions. To confirm it and change the \
HVN settings, run the following command: <PRODUCT>-control --set-app-settings UseHVN=Basic --accept-hvn or \
<PRODUCT>-control --set-app-settings UseHVN=Extended --accept-hvn. "
expect_run 71 err "$statement" --set-app-settings UseHVN=Basic
saved UseHVN=No
expect_quiet --set-app-settings UseHVN=Basic --accept-hvn
saved UseHVN=Basic

# Imports: taken, a newer version, a value that does not fit, no file.
printf 'SettingsVersion=1\n[AppSettings]\nUseProxy=Yes\n' > "$WORK/import.ini"
printf 'SettingsVersion=9\n[AppSettings]\nUseProxy=No\n' > "$WORK/newer.ini"
printf '[AppSettings]\nUseProxy=Maybe\n' > "$WORK/bad.ini"
expect_quiet --import-settings --file "$WORK/import.ini"
saved UseProxy=Yes
expect_run 2 err "$(invalid "Configuration file version is newer than the application version")" \
  --import-settings --file "$WORK/newer.ini"
expect_run 2 err "$(invalid "Could not parse provided settings")" --import-settings --file "$WORK/bad.ini"
expect_run 2 err "$(invalid "File does not exist")" --import-settings
saved UseProxy=Yes

# Task settings and schedules: the refusals of the control program and of the service.
expect_run 2 err "$(invalid "Could not apply '--add-path' to the task 'Firewall_Management'")" \
  --set-settings Firewall_Management --add-path /a
expect_run 2 err "$(invalid "Not supported for the task type 'Rollback'")" --set-settings Rollback --set-to-default
expect_run 65 err "Task error: Task not found: 'Missing'" --set-settings Missing Level=1
expect_run 65 err "Task error: Task 'Missing' does not exist" --set-schedule Missing RuleType=Daily
expect_run 65 err "Task error: Schedule is not supported for this task" \
  --set-schedule File_Threat_Protection RuleType=Daily
expect_run 2 err "$(invalid "File does not exist")" --set-schedule Scan_My_Computer --file /dev/null

# Under policy every change is refused by the service, also when the control program's own check of
# the policy fails and lets the import through.
serve "$(scenario 'policy=yes' 'PolicyManager.IsUnderPolicy=0x80000040')" keep
expect_run 68 out "Operation is prohibited by policy" --import-settings --file "$WORK/import.ini"
expect_run 68 err "$(invalid "Operation is prohibited by policy")" --set-app-settings UseMDR=No
expect_run 68 err "Task error: Specifying 'Scan_My_Computer' task settings is blocked by policy" \
  --set-settings Scan_My_Computer Level=1
expect_run 68 err "Task error: Set 'Scan_My_Computer' schedule settings is blocked by policy" \
  --set-schedule Scan_My_Computer RuleType=Daily
serve "$(scenario 'policy=yes')" keep
expect_run 68 out "Operation is prohibited by policy" --import-settings --file /no/such/file
saved UseProxy=Yes
