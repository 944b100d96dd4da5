# A first start of a new package that fails: the state becomes StartFailed with an install error event,
# the previous tree is current again and its launcher script continues the rollback to RolledBack.
# A rollback whose preparation fails reports the error and keeps the state.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"

make_product_data deb
make_package 1
make_package 2 velt 11.3.0.4
old=$(package_dir 1)/opt/quillmark/velt
new=$(package_dir 2)/opt/quillmark/velt
printf '#!/bin/sh\nexit 1\n' > "$new/libexec/install"
# The restored package predates the launcher program and has only the launcher script.
mv "$old/libexec/launcher" "$old/bin/launcher"
printf '#!/bin/sh\nexec %s "$@"\n' "$old/bin/launcher" > "$old/libexec/velt_launcher.sh"
chmod +x "$old/libexec/velt_launcher.sh"
link current 2
link previous 1
# The management agent is restarted once the restored package is prepared.
: > /etc/init.d/torbind64

launcher
expect_status 0 "exit status of the rolled back start"
expect_logged "Current upgrade state: Start"
expect_logged "Upgrade state changed Start -> StartFailed"
expect_logged "Upgrade state changed StartFailed -> RollingBack"
expect_logged "Executing launcher \"$old/libexec/velt_launcher.sh\" ..."
expect_logged "Upgrade state changed RollingBack -> RolledBack"
expect_logged "First start after upgrade: 0"
events_are PatchInstallError 1 || fail "not one PatchInstallError event"
event_text PatchInstallError | grep -qF '"Reason":"Application update installation failed","PatchVersion":"11.3.0.4"' ||
  fail "install error event: $(event_text PatchInstallError)"
events_are PatchRollbackCompleted 1 || fail "not one PatchRollbackCompleted event"
event_text PatchRollbackCompleted | grep -qF '"PatchVersion":"11.3.0.3"}' ||
  fail "rollback event: $(event_text PatchRollbackCompleted)"
grep -q '^uninstall ' "$(package_dir 2)/var/opt/quillmark/velt/private/install.log" ||
  fail "the failed package was not uninstalled"
expect_eq "$(link_target current)" "${VERSION}_1" "install-current"
expect_eq "$(link_target failed)" "${VERSION}_2" "install-failed"
expect_eq "$(link_target upgrade)" "${VERSION}_2" "install-upgrade"
no_link previous || fail "install-previous left behind"
wait_until starter_started || fail "the restored product was not started"
expect_eq "$(grep -c torbind64 "$JOURNAL")" 1 "restarts of the management agent"
stop_product

# RollingBack whose preparation fails.
rm "$DATA/install-upgrade"
printf '#!/bin/sh\nexit 1\n' > "$old/libexec/install"
launcher
expect_status 1 "exit status of the failed rollback"
events_are PatchRollbackError 1 || fail "not one PatchRollbackError event"
event_text PatchRollbackError | grep -qF '"Reason":"Application update rollback failed"' ||
  fail "rollback error event: $(event_text PatchRollbackError)"
expect_eq "$(link_target current)" "${VERSION}_1" "install-current after the failed rollback"
expect_eq "$(link_target failed)" "${VERSION}_2" "install-failed after the failed rollback"
no_link upgrade || fail "the state moved on"
