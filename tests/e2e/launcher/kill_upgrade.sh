# The launcher killed (SIGKILL) at one step of an in-place upgrade from package 1 to package 2, named
# by the argument: during the installation of package 2, during the start that switches over to it,
# or during the rollback after package 2 failed to start. The next start recovers: the product runs
# from the package the state on disk names, and no package tree is lost on the way.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"
. "$(dirname "$0")/install_lib.sh"
. "$(dirname "$0")/kill_lib.sh"

installed_with_delivery
old=$(package_dir 1)/opt/quillmark/velt
new=$(package_dir 2)/opt/quillmark/velt

# The point of the argument, the command it kills (install or start) and the package the recovered
# product runs from.
killed=start
runs_from=2
case "$1" in
  install-groups) killed=install runs_from=1; kill_at before groupadd '-rf veltadmin' ;;
  install-storage) killed=install runs_from=1; kill_at after cp '-nprv */shared/init/storage *' ;;
  install-agreements) killed=install runs_from=1; kill_at after cp '-npv */shared/init/agreements.ini *' ;;
  install-links) killed=install; kill_at after systemctl 'is-enabled velt.service' ;;
  start-uninstall-old) kill_at before "$old/libexec/uninstall" ;;
  start-after-uninstall-old) kill_at after "$old/libexec/uninstall" ;;
  start-install-new) kill_at before "$new/libexec/install" ;;
  start-unit) kill_at after systemctl daemon-reload ;;
  start-product) kill_at after "$new/libexec/wdserver" ;;
  rollback-uninstall-new | rollback-install-old)
    runs_from=1
    printf '#!/bin/sh\nexit 1\n' > "$new/libexec/wdserver"
    if [ "$1" = rollback-uninstall-new ]; then
      kill_at before "$new/libexec/uninstall"
    else
      kill_at before "$old/libexec/install"
    fi ;;
  *) fail "unknown kill point '$1'" ;;
esac

if [ "$killed" = install ]; then
  killable_launcher --install 2 --package-type deb
  expect_killed "upgrade installation killed at $1"
  expect_trees "after the kill" 1 2
  launcher
else
  launcher --install 2 --package-type deb
  expect_status 0 "exit status of the upgrade installation"
  killable_launcher
  expect_killed "start killed at $1"
  expect_trees "after the kill" 1 2
  launcher
fi
case "$status" in
  0) ;;
  2) logged "wdserver already started!" || fail "exit status 2 without a running product" ;;
  *) expect_status 0 "exit status of the start after the kill" ;;
esac
expect_running_from "after the start" "$runs_from"
expect_trees "after the start" "$runs_from"
if [ "$runs_from" = 2 ]; then
  expect_logged "Upgrade state changed Start -> Installed"
  no_link previous && no_link upgrade || fail "install-previous or install-upgrade left behind"
else
  # The delivered or failed package stays for the next installation.
  expect_trees "after the start" 2
fi
launcher --stop
expect_status 0 "exit status of the stop"
