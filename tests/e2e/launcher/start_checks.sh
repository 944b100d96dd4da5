# The checks before the watchdog server starts: integrity checks report failures as events from the
# background, a kernel module build that leaves a module missing is reported and the product starts
# anyway, fanotify skips the modules, and a failing watchdog server fails the start.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"

make_product_data deb
make_package 1
link current 1
package=$(package_dir 1)/opt/quillmark/velt
modules=/lib/modules/$(uname -r)/misc

# The management agent is installed without its manifest, and the module script forgets redirfs.ko.
mkdir -p /opt/quillmark/torbind64
printf '#!/bin/sh\nmkdir -p %s && : > %s/trovex_oas.ko\n' "$modules" "$modules" > "$package/libexec/prepare_module.sh"
launcher
expect_status 0 "exit status with a failed module build"
expect_log_contains "Kernel modules not found"
events_are KernelModuleBuildFailed 1 || fail "not one KernelModuleBuildFailed event"
event_text KernelModuleBuildFailed |
  grep -qF '"LogPath":"\/var\/log\/quillmark\/velt\/prepare_module.log"' ||
  fail "module event: $(event_text KernelModuleBuildFailed)"
wait_until events_are IntegrityCheckFailed 1 || fail "no IntegrityCheckFailed event for the agent"
event_text IntegrityCheckFailed | grep -qF "\"Reason\":\"Integrity check of module 'torbind' failed\"" ||
  fail "integrity event: $(event_text IntegrityCheckFailed)"
expect_logged "wdserver started!"
stop_product
rm -r /opt/quillmark/torbind64 "$EVENTS"/*

# Fanotify: the modules are not looked at.
printf '[General]\nPackageType=deb\nUseFanotify=yes\n' > "$COMMON/velt.ini"
rm "$package/bin/integrity_check.xml"
: > "$LAUNCHER_LOG"
launcher
expect_status 0 "exit status with fanotify"
expect_logged "Skip kernel modules build"
log_texts | grep -q "prepare_module.sh" && fail "the module script ran"
wait_until events_are IntegrityCheckFailed 1 || fail "no IntegrityCheckFailed event for the product"
event_text IntegrityCheckFailed | grep -qF "\"Reason\":\"Integrity check of module 'velt' failed\"" ||
  fail "integrity event: $(event_text IntegrityCheckFailed)"
stop_product

# A module log that cannot be opened: the script's output goes to the launcher log instead.
printf '[General]\nPackageType=deb\n' > "$COMMON/velt.ini"
cp /opt/quillmark/velt/libexec/prepare_module.sh "$package/libexec/prepare_module.sh"
rm -f "$modules"/*.ko /var/log/quillmark/velt/prepare_module.log
mkdir /var/log/quillmark/velt/prepare_module.log
: > "$LAUNCHER_LOG"
launcher
expect_status 0 "exit status without a module log"
expect_logged "Can't open \"/var/log/quillmark/velt/prepare_module.log\". Reason: Is a directory"
grep -qx "Building kernel modules for $(uname -r) ..." "$LAUNCHER_LOG" || fail "script output lost: $(log_texts)"
expect_logged "Kernel modules have built"
stop_product

# A watchdog server that fails.
printf '#!/bin/sh\nexit 1\n' > "$package/libexec/wdserver"
: > "$LAUNCHER_LOG"
launcher
expect_status 1 "exit status with a failing watchdog server"
expect_log_contains "failed with exit code 1"
expect_not_logged "wdserver started!"
exit 0
