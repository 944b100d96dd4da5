# The launcher killed (SIGKILL) at one step of a first installation, named by the argument. The
# package tree survives; before install-current was made a start finds nothing to run and harms
# nothing, and the installation is simply run again; the start that follows runs the product from the
# package.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"
. "$(dirname "$0")/install_lib.sh"
. "$(dirname "$0")/kill_lib.sh"

first_install_package 1
package=$(package_dir 1)/opt/quillmark/velt
case "$1" in
  groups) kill_at before groupadd '-rf veltadmin' ;;
  install-program) kill_at after "$package/libexec/install" ;;
  storage) kill_at after cp '-nprv */shared/init/storage *' ;;
  updates) kill_at after cp '-nprv */shared/init/updates *' ;;
  agreements) kill_at after cp '-npv */shared/init/agreements.ini *' ;;
  service) kill_at after systemctl daemon-reload ;;
  links) kill_at after systemctl 'is-enabled velt.service' ;;
  *) fail "unknown kill point '$1'" ;;
esac

killable_launcher --install 1 --package-type deb
expect_killed "installation killed at $1"
expect_trees "after the kill" 1
if no_link current; then
  accept_eula
  launcher
  expect_status 1 "exit status of a start without an installation"
  expect_trees "after the start without an installation" 1
  [ ! -e "$WDSERVER_PID_FILE" ] || fail "a product was started without an installation"
  launcher --install 1 --package-type deb
  expect_status 0 "exit status of the installation run again"
fi
accept_eula
launcher
expect_status 0 "exit status of the start"
expect_running_from "after the start" 1
expect_trees "after the start" 1
launcher --stop
expect_status 0 "exit status of the stop"
