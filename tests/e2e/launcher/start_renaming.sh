# A renaming upgrade: the previous product line's service is switched off for the product's, the
# product starts with settings import and the previous line's packages are purged; when the product
# fails, both lines get the install error and the previous line's service is started again. Once the
# product runs, the previous line's install-current goes with its packages.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"

make_product_data deb
make_package 1
make_package 1 zorv
mkdir -p /var/opt/quillmark/zorv/common/offline-events
ln -s "${VERSION}_1" /var/opt/quillmark/zorv/install-current
: > "$(package_dir 1 zorv)/opt/quillmark/zorv/libexec/zorv-gui"
link current 1

launcher
expect_status 0 "exit status of the renaming start"
expect_logged "Mode: UpgradeWithRenaming"
expect_logged "Packages to remove: zorv, zorv-gui"
expect_logged "Upgrade with renaming prepared"
expect_logged "First start after upgrade: 1"
expect_logged "Removing previous product ..."
wait_until starter_started || fail "the starter was not started"
expect_eq "$(starter_arguments)" "--trace-level Detailed --import-settings" "starter arguments"
grep -v -e '^systemctl show' -e '^systemctl daemon-reload' "$JOURNAL" > "$WORK/calls"
expect_eq "$(cat "$WORK/calls")" "systemctl is-enabled velt.service
systemctl is-enabled zorv.service
systemctl disable zorv.service
systemctl stop zorv.service
dpkg -P zorv zorv-gui" "service and package calls"
expect_logged "\"/var/opt/quillmark/zorv/install-current\" removed"
[ ! -L /var/opt/quillmark/zorv/install-current ] || fail "install-current of the previous line kept"
stop_product

# The product fails to start, the previous line installed again.
ln -s "${VERSION}_1" /var/opt/quillmark/zorv/install-current
: > "$JOURNAL"
printf '#!/bin/sh\nexit 1\n' > "$(package_dir 1)/opt/quillmark/velt/libexec/wdserver"
launcher
expect_status 1 "exit status of the failed renaming start"
events_are PatchInstallError 1 || fail "no PatchInstallError event for the product"
events_are PatchInstallError 1 /var/opt/quillmark/zorv/common/offline-events ||
  fail "no PatchInstallError event for the previous line"
events_are PatchRollbackCompleted 1 || fail "no PatchRollbackCompleted event"
expect_logged "Rolled back to previous product"
grep -v -e '^systemctl show' -e '^systemctl daemon-reload' "$JOURNAL" > "$WORK/calls"
expect_eq "$(cat "$WORK/calls")" "systemctl is-enabled velt.service
systemctl is-enabled zorv.service
systemctl disable zorv.service
systemctl stop zorv.service
systemctl is-enabled zorv.service
systemctl is-enabled velt.service
systemctl disable velt.service
systemctl start zorv.service" "service calls of the failed start"
[ -L /var/opt/quillmark/zorv/install-current ] || fail "install-current of the previous line removed after the rollback"
