# A service manager that reports an empty FragmentPath for multi-user.target: the unit directory is
# unknown, so uninstall and start refuse with the unsupported-configuration error and remove nothing,
# least of all unit files of the same name in the working directory.
. "$E2E_LIB"
. "$(dirname "$0")/launcher_lib.sh"

make_product_data deb
make_package 1
link current 1
mkdir -p "$WORK/cwd"
: > "$WORK/cwd/velt.service"
: > "$WORK/cwd/velt-supervisor.service"
cd "$WORK/cwd" || fail "no working directory"
unsupported="There is unsupported OS or configuration. Let's provide 'FragmentPath' property for 'multi-user.target'"

for command in --uninstall --start; do
  : > "$LAUNCHER_LOG"
  launcher "$command"
  expect_status 1 "exit status of $command"
  expect_log_contains "$unsupported"
  [ -e "$WORK/cwd/velt.service" ] && [ -e "$WORK/cwd/velt-supervisor.service" ] ||
    fail "$command removed unit files from the working directory"
  expect_eq "$(link_target current)" "${VERSION}_1" "install-current after $command"
  [ -d "$(package_dir 1)/opt/quillmark/velt" ] || fail "$command removed the package tree"
done
grep -q '^uninstall ' "$(package_dir 1)/var/opt/quillmark/velt/private/install.log" 2>/dev/null &&
  fail "the package's uninstall program ran"
[ ! -e "$WDSERVER_PID_FILE" ] || fail "the product was started"
exit 0
