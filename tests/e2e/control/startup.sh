# Start-up is silent about what it absorbs (a locale the system lacks, a product ini file it cannot
# use) and reports only a framework library it cannot load: message 147 with the loader's result, 1.
. "$E2E_LIB"
. "$(dirname "$0")/control_lib.sh"

not_running="Could not connect to '<PRODUCT> 11.3.0'"

for lang in xx_YY.UTF-8 "" C; do
  LANG=$lang expect_run 64 err "$not_running" --get-task-list
done
(unset LANG; expect_run 64 err "$not_running" --get-task-list) || exit 1

ini=/var/opt/quillmark/velt/common/velt.ini
mkdir -p "$(dirname "$ini")"
printf '[General]\nUseFanotify=yes\nUseFanotify=no\n' > "$ini"
expect_run 64 err "$not_running" --get-task-list
printf '[General\nLocale=\001\377\n' > "$ini"
expect_run 64 err "$not_running" --get-task-list
printf '[General]\nLocale="xx_YY.UTF-8"\nExecArgMax=7x\n[Network]\nWtpFwMark=12zz\n' > "$ini"
expect_run 64 err "$not_running" --get-task-list
printf '[Eula]\nAccepted=1\n[Eula]\n' > "$(dirname "$ini")/agreements.ini"
expect_run 64 err "$not_running" --get-task-list
rm "$ini" && mkdir "$ini"
expect_run 64 err "$not_running" --get-task-list
rmdir "$ini"

library=/opt/quillmark/velt/lib64/libapp_core.so
mv "$library" "$WORK/libapp_core.so"
expect_run 1 err "Unknown Error(-2147417856)" --help
: > "$library"
expect_run 1 err "Unknown Error(-2147417856)" --get-task-list
mv "$WORK/libapp_core.so" "$library"
control --help
expect_eq "$status" 0 "exit status of velt-control --help with the library back"
