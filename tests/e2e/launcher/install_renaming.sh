# A renaming upgrade: the product replaces the previous product line. Its common data, ini file,
# agreements, settings (paths converted), event database and launcher log are taken over, the
# previous line gets its upgrade file and loses its service, and every event reaches both lines.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"
. "$(dirname "$0")/install_lib.sh"

ZORV_DATA=/var/opt/quillmark/zorv
ZORV_EVENTS=$ZORV_DATA/common/offline-events
mkdir -p "$EVENTS" /var/log/quillmark/velt /var/log/quillmark/zorv "$ZORV_EVENTS" "$WORK"
printf '[General]\nUseFanotify=1\nKept=zorv\n' > "$ZORV_DATA/common/zorv.ini"
printf '[AcceptedAgreement]\nHvnaId=CCC9D41F-2BE9-BC2D-02F5-2077B210C414\n' > "$ZORV_DATA/common/agreements.ini"
echo "zorv log" > /var/log/quillmark/zorv/zorv_launcher.log
make_package 1 zorv
ln -s "${VERSION}_1" "$ZORV_DATA/install-current"
ln -s "${VERSION}_0" "$ZORV_DATA/install-failed"
old=$(package_dir 1 zorv)/var/opt/quillmark/zorv/private
echo "events" > "$old/storage/events.db"
printf '<?xml version="1.0" encoding="utf-8"?>\n<S><Trace>/var/log/quillmark/zorv/zorv_trace.log</Trace><Home>/home/zorv</Home></S>\n' \
  > "$old/storage/appSettings.xml"
printf 'Plugins=/opt/quillmark/zorv/lib64\nNoValue\nUser=zorv\n' > "$old/exported_settings.ini"
make_package 1
add_install_data 1
new=$(package_dir 1)/var/opt/quillmark/velt/private
printf '<?xml version="1.0" encoding="utf-8"?>\n<S><Trace>/var/log/quillmark/velt/default.log</Trace></S>\n' \
  > "$new/storage/appSettings.xml"

launcher --install 1 --package-type deb
expect_eq "$status" 0 "exit status of the renaming upgrade"
expect_logged "Mode: UpgradeWithRenaming"
grep -q '^install ' "$new/install.log" || fail "install program not run"
expect_eq "$(cat "$COMMON/zorv.ini")" "$(cat "$ZORV_DATA/common/zorv.ini")" "common data taken over"
expect_eq "$(cat "$COMMON/velt.ini")" "[General]
UseFanotify=1
Kept=zorv
PackageType=deb
[Network]
Proxy=admin:secret@proxy:3128" "product ini file"
expect_eq "$(cat "$COMMON/agreements.ini")" "[AcceptedAgreement]
EulaId=$EULA_ID
HvnaId=CCC9D41F-2BE9-BC2D-02F5-2077B210C414" "agreements file"

grep -q '<Trace>/var/log/quillmark/velt/velt_trace.log</Trace>' "$new/storage/appSettings.xml" ||
  fail "path not converted: $(cat "$new/storage/appSettings.xml")"
grep -q '<Home>/home/zorv</Home>' "$new/storage/appSettings.xml" || fail "path outside the product converted"
expect_logged "Path replaced: /var/log/quillmark/zorv/zorv_trace.log -> /var/log/quillmark/velt/velt_trace.log"
expect_eq "$(cat "$new/exported_settings.ini")" "Plugins=/opt/quillmark/velt/lib64
NoValue
User=zorv" "exported settings"
same_file "$old/storage/events.db" "$new/storage/events.db" || fail "event database not hard-linked"
same_file /var/log/quillmark/zorv/zorv_launcher.log /var/log/quillmark/velt/zorv_launcher.log ||
  fail "previous launcher log not kept"

expect_eq "$(cat "$ZORV_DATA/upgrade.ini")" "Version=$VERSION
RestartCommand=systemctl restart velt.service" "upgrade file of the previous line"
[ ! -L "$ZORV_DATA/install-failed" ] || fail "install-failed of the previous line kept"
[ -L "$ZORV_DATA/install-current" ] || fail "install-current of the previous line removed"
expect_eq "$(link_target current)" "${VERSION}_1" "install-current"
expect_eq "$(tool_calls)" "$GROUPADD_CALLS
systemctl daemon-reload
systemctl is-enabled velt.service
systemctl is-enabled zorv.service
systemctl disable zorv.service" "tool calls"

for events in "$EVENTS" "$ZORV_EVENTS"; do
  for event in PatchInstalled ProgramRestartRequired; do
    events_are "$event" 1 "$events" || fail "not one $event in $events"
  done
done
# The common step copies the previous line's start event along with its other common data.
events_are PatchInstallStarted 1 "$ZORV_EVENTS" || fail "not one PatchInstallStarted for the previous line"
events_are PatchInstallStarted 2 "$EVENTS" || fail "not two PatchInstallStarted for the product"
event_text ProgramRestartRequired | grep -qF '"RestartCommand":"systemctl restart velt.service"' ||
  fail "restart command not in the event: $(event_text ProgramRestartRequired)"
expect_eq "$(terminal_out)" "
'$PRODUCT_NAME' $VERSION update has been installed.


<b>Application update installation completed. Restart the application with the command 'systemctl restart velt.service'.</>" \
  "terminal output"
