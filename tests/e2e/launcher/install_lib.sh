# Helpers of the install and uninstall tests, sourced after launcher_lib.sh: the initial data that a
# package carries for the install command and the English texts of its manifest.

PRODUCT_NAME="Velt Endpoint Security"

# add_install_data suffix [product]: initial storage, update data, ini defaults and agreements in the
# package tree, and an English section in its manifest.
add_install_data() {
  name=${2:-velt}
  root=$(package_dir "$1" "$name")
  init=$root/opt/quillmark/$name/shared/init
  mkdir -p "$init/storage" "$init/updates/data" || fail "cannot make $init"
  echo "initial storage" > "$init/storage/init.dat"
  echo "initial updates" > "$init/updates/data/index.txt"
  printf '[General]\nUseFanotify=yes\nPackageType=deb\n[Network]\nProxy=admin:secret@proxy:3128\n' \
    > "$init/$name.ini"
  printf '[AcceptedAgreement]\nPatchId=6F2C1B0E-1D5A-4C3B-9A8E-0C4D2E1F3A50\n' > "$init/agreements.ini"
  cat >> "$root/opt/quillmark/$name/doc/manifest.ini" <<MANIFEST
[en]
LocaleId=1033
ProductName=$PRODUCT_NAME
PatchName=Update
InfoText=An update
InfoURL=https://example.invalid/info
MANIFEST
}

# first_install_package suffix: a host that never had the product (only the directories the package
# manager makes) and a package tree with its install data.
first_install_package() {
  mkdir -p "$EVENTS" /var/log/quillmark/velt "$WORK" || fail "cannot make the product's directories"
  make_package "$1"
  add_install_data "$1"
}

# The terminal output of the last run, bold and colour codes shown as <b>, <r> and </>.
terminal_out() { sed -e 's/\x1b\[1m/<b>/g' -e 's/\x1b\[0;31m/<r>/g' -e 's/\x1b\[0m/<\/>/g' "$WORK/out"; }
terminal_err() { sed -e 's/\x1b\[1m/<b>/g' -e 's/\x1b\[0;31m/<r>/g' -e 's/\x1b\[0m/<\/>/g' "$WORK/err"; }

same_file() { [ "$(stat -c %i "$1")" = "$(stat -c %i "$2")" ]; }

# The journal without the service manager's unit directory query.
tool_calls() { grep -v -e '^systemctl show' "$JOURNAL" || true; }

# The journal lines of the install command's group step.
GROUPADD_CALLS="groupadd -rf veltadmin
groupadd -rf veltuser
groupadd -rf veltaudit
groupadd -rf novelt"

# The product installed from package 1 by the launcher itself on a host that never had it.
installed_by_launcher() {
  first_install_package 1
  launcher --install 1 --package-type deb
  expect_status 0 "installation of package 1"
}

# The end-user agreement recorded as the setup script records it.
accept_eula() { printf '[AcceptedAgreement]\nEulaId=%s\n' "$EULA_ID" > "$COMMON/agreements.ini"; }

# The product runs from the tree install-current resolves to, and the status command says so.
expect_running_from() {
  launcher --status
  expect_status 0 "$1: status"
  expect_eq "$(link_target current)" "${VERSION}_$2" "$1: install-current"
  [ -x "$DATA/install-current/opt/quillmark/velt/libexec/wdserver" ] || fail "$1: the current tree is gone"
}

# Package trees present, by suffix: every one given exists.
expect_trees() {
  what=$1
  shift
  for suffix in "$@"; do
    [ -d "$(package_dir "$suffix")/opt/quillmark/velt" ] || fail "$what: package tree $suffix lost"
  done
}
