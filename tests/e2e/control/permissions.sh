# When the connection is refused and a file mapped into velt-control, or a directory above one, can be
# changed by someone other than root, the refusal names that path instead: exit status 76.
. "$E2E_LIB"
. "$(dirname "$0")/control_lib.sh"

refused() {
  printf 'Connection refused. Invalid user permissions for %s.\nOnly root user should have write access to this path.' "$1"
}

# path to spoil | how (chmod mode or chown owner)
while read -r path change; do
  saved=$(stat -c '%a %u' "$path")
  case "$change" in
    [0-9]*) chmod "$change" "$path" ;;
    *) chown "${change#owner=}" "$path" ;;
  esac
  expect_run 76 err "$(refused "$path")" --get-task-list
  chmod "${saved% *}" "$path"
  chown "${saved#* }" "$path"
done <<'CASES'
/opt/quillmark/velt/bin/velt-control 0757
/opt/quillmark/velt/bin 0775
/opt/quillmark/velt/lib64 0757
/opt/quillmark/velt/lib64/libapp_core.so 0664
/opt/quillmark/velt/lib64/liblocalization.so owner=1000
/opt/quillmark 1777
CASES

# Everything restored: the plain refusal again.
expect_run 64 err "Could not connect to '<PRODUCT> 11.3.0'" --get-task-list
