# A first installation: groups, the package's install program, initial data, the product ini file,
# the unit file, install-current and the install date; the end-user agreement is not recorded, and
# the user is told to configure the product. A second package without --package-type then fails at
# the config step, after the earlier steps took effect.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"
. "$(dirname "$0")/install_lib.sh"

first_install_package 1
package=$(package_dir 1)

launcher --install 1 --package-type rpm
expect_eq "$status" 0 "exit status of the first installation"
expect_logged "$(banner = 24) --install 1 --package-type rpm $(banner = 24)"
expect_logged "Mode: Install"
expect_logged "Is running: 0"
expect_logged "Product name: $PRODUCT_NAME"
expect_logged "Version: $VERSION"
expect_eq "$(tool_calls)" "$GROUPADD_CALLS
systemctl daemon-reload
systemctl is-enabled velt.service" "tool calls"
grep -q '^install ' "$package/var/opt/quillmark/velt/private/install.log" || fail "install program not run"
[ -f "$package/var/opt/quillmark/velt/private/storage/init.dat" ] || fail "storage not installed"
[ -f "$COMMON/updates/data/index.txt" ] || fail "updates not installed"
expect_eq "$(cat "$COMMON/velt.ini")" "[General]
UseFanotify=yes
PackageType=rpm
[Network]
Proxy=admin:secret@proxy:3128" "product ini file"
expect_logged "Property General.PackageType=rpm changed. Previous value: deb"
expect_eq "$(cat "$COMMON/agreements.ini")" "[AcceptedAgreement]
PatchId=6F2C1B0E-1D5A-4C3B-9A8E-0C4D2E1F3A50" "agreements file"
[ ! -e "$package/var/opt/quillmark/velt/private/UseHVN.agreed" ] || fail "HVN choice written"
cmp -s "$package/opt/quillmark/velt/shared/velt.service" /lib/systemd/system/velt.service ||
  fail "unit file not installed"
expect_eq "$(link_target current)" "${VERSION}_1" "install-current"
no_link upgrade || fail "install-upgrade made"
expect_eq "$(cat "$COMMON/install_date.txt")" "1" "install date"
events_are PatchInstallStarted 1 || fail "no PatchInstallStarted event"
events_are PatchInstalled 1 || fail "no PatchInstalled event"
events_are OSRebootRequired 0 || fail "reboot event in a first installation"
expect_eq "$(terminal_out)" "
'$PRODUCT_NAME' has been installed successfully, but it must be properly configured before using.

<b>Please run '/opt/quillmark/velt/bin/velt-setup.pl' script manually to configure application.</>" \
  "terminal output"
[ ! -s "$WORK/err" ] || fail "error output: $(cat "$WORK/err")"

# Without --package-type the run ends at the config step.
make_package 2
add_install_data 2
package=$(package_dir 2)
cp "$COMMON/velt.ini" "$WORK/velt.ini"
: > "$JOURNAL"
: > "$LAUNCHER_LOG"
launcher --install 2
expect_eq "$status" 1 "exit status without a package type"
expect_eq "$(terminal_err)" "<r>Error occurred while installing the application</>" "error output"
expect_logged "Error occurred while installing the application"
expect_logged "Installing updates ..."
expect_not_logged "Installing agreements ..."
[ -f "$package/var/opt/quillmark/velt/private/storage/init.dat" ] || fail "storage step did not run"
cmp -s "$COMMON/velt.ini" "$WORK/velt.ini" || fail "product ini file changed"
expect_eq "$(link_target current)" "${VERSION}_1" "install-current after the failure"
no_link upgrade || fail "install-upgrade made by the failed run"
