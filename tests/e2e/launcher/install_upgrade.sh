# An in-place upgrade from a package older than 11.3.0.0: the install program waits for the next
# start, install-upgrade names the new package, the settings and the event database are carried over,
# the end-user agreement and the HVN choice are recorded, and the service files are left alone. A
# second upgrade (HVN off) while the product is half-way through an upgrade fails at the upgrade
# state step, after the earlier steps took effect.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"
. "$(dirname "$0")/install_lib.sh"

make_product_data deb no-eula
make_package 1 velt 11.2.0.5
link current 1
old=$(package_dir 1)/var/opt/quillmark/velt/private
echo "events" > "$old/storage/events.db"
printf '<?xml version="1.0" encoding="utf-8"?>\n<Settings><TraceLevel>Detailed</TraceLevel><Proxy>u:pw@h:8080</Proxy></Settings>\n' \
  > "$old/storage/appSettings.xml"
printf 'Level=3\n' > "$old/exported_settings.ini"
make_package 2
add_install_data 2
new=$(package_dir 2)
printf '<?xml version="1.0" encoding="utf-8"?>\n<Settings><TraceLevel>None</TraceLevel><Fresh>1</Fresh></Settings>\n' \
  > "$new/var/opt/quillmark/velt/private/storage/appSettings.xml"

launcher --install 2 --package-type deb --hvn-on
expect_eq "$status" 0 "exit status of the upgrade"
expect_logged "Mode: UpgradeWithoutRenaming"
[ ! -e "$new/var/opt/quillmark/velt/private/install.log" ] || fail "install program run in an upgrade"
expect_eq "$(link_target upgrade)" "${VERSION}_2" "install-upgrade"
expect_eq "$(link_target current)" "${VERSION}_1" "install-current"
expect_eq "$(cat "$new/var/opt/quillmark/velt/private/upgrade_date.txt")" "2" "upgrade date"
[ ! -e "$COMMON/install_date.txt" ] || fail "install date written by an upgrade"
[ ! -e /lib/systemd/system/velt.service ] || fail "unit file installed by an in-place upgrade"
expect_eq "$(tool_calls)" "$GROUPADD_CALLS
systemctl is-enabled velt.service" "tool calls"

expect_eq "$(cat "$COMMON/agreements.ini")" "[AcceptedAgreement]
EulaId=$EULA_ID
HvnaId=CCC9D41F-2BE9-BC2D-02F5-2077B210C414" "agreements file"
expect_logged "EulaId 2d2d9fc3-8861-ed95-924f-dad60d5f1847 added"
expect_not_logged "HvnaId ccc9d41f-2be9-bc2d-02f5-2077b210c414 added"
expect_eq "$(cat "$new/var/opt/quillmark/velt/private/UseHVN.agreed")" "1" "HVN choice"

expect_eq "$(cat "$COMMON/velt.ini")" "[General]
PackageType=deb
UseFanotify=yes
[Network]
Proxy=admin:secret@proxy:3128" "product ini file"
expect_logged "Property Network.Proxy=admin:***@proxy:3128 added"
expect_not_logged "Property Network.Proxy=admin:secret@proxy:3128 added"

settings=$new/var/opt/quillmark/velt/private/storage/appSettings.xml
grep -q '<TraceLevel>Detailed</TraceLevel>' "$settings" || fail "previous value lost: $(cat "$settings")"
grep -q '<Fresh>1</Fresh>' "$settings" || fail "new default lost: $(cat "$settings")"
grep -q '<Proxy>u:pw@h:8080</Proxy>' "$settings" || fail "previous-only key not added: $(cat "$settings")"
expect_logged "Property Settings.Proxy=u:***@h:8080 added"
expect_logged "Property Settings.TraceLevel=Detailed changed. Previous value: None"
expect_log_contains "Begin content of \"$settings\""
expect_eq "$(cat "$new/var/opt/quillmark/velt/private/exported_settings.ini")" "Level=3" "exported settings"

# From below 11.3.0.0 the database is copied and the launcher script links to the launcher.
expect_eq "$(cat "$new/var/opt/quillmark/velt/private/storage/events.db")" "events" "event database"
! same_file "$old/storage/events.db" "$new/var/opt/quillmark/velt/private/storage/events.db" ||
  fail "event database hard-linked"
expect_eq "$(readlink "$new/opt/quillmark/velt/libexec/velt_launcher.sh")" "launcher" "launcher script link"

events_are PatchInstalled 1 || fail "no PatchInstalled event"
events_are ProgramRestartRequired 0 || fail "restart event while the product is not running"
events_are OSRebootRequired 0 || fail "reboot event with fanotify on"
expect_eq "$(terminal_out)" "
'$PRODUCT_NAME' $VERSION update has been installed." "terminal output"

# Half-way through an upgrade (state Start) the next package is refused at the upgrade state step.
rm "$DATA/install-upgrade"
link previous 1
make_package 3
add_install_data 3
cp "$COMMON/agreements.ini" "$WORK/agreements.ini"
launcher --install 3 --package-type deb --hvn-off
expect_eq "$status" 1 "exit status in the Start state"
expect_log_contains "Unexpected upgrade state transition Start -> PackageReconfigured"
expect_eq "$(terminal_err)" "<r>Error occurred while installing the application</>" "error output"
expect_eq "$(cat "$(package_dir 3)/var/opt/quillmark/velt/private/upgrade_date.txt")" "3" "steps before the failure"
no_link upgrade || fail "install-upgrade made in the Start state"
expect_eq "$(cat "$(package_dir 3)/var/opt/quillmark/velt/private/UseHVN.agreed")" "0" "HVN choice off"
cmp -s "$COMMON/agreements.ini" "$WORK/agreements.ini" || fail "agreements changed by --hvn-off"
