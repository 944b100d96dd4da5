# Helpers of the tests that kill the launcher part-way, sourced after launcher_lib.sh and
# install_lib.sh. A kill point is a program the launcher runs: kill_wrapper.sh takes its place and
# kills the launcher that ran it (SIGKILL) at that call, so every kill lands at a known step.

KILLERS=$WORK/killers
KILL_WRAPPER="$(dirname "$0")/kill_wrapper.sh"

# kill_at before|after program-or-tool [argument pattern]: arms one kill point. An absolute path is a
# program of a package tree, replaced in place; a bare name is a tool of the search path, wrapped in
# $KILLERS, which killable_launcher puts first on PATH. The pattern is a shell pattern of the
# arguments joined by blanks ("*" when not given).
kill_at() {
  case "$2" in
    /*) wrapper=$2
        mv "$2" "$2.real" || fail "cannot move $2 aside" ;;
    *) mkdir -p "$KILLERS"
       wrapper=$KILLERS/$2 ;;
  esac
  cp "$KILL_WRAPPER" "$wrapper" && chmod +x "$wrapper" || fail "cannot place the kill wrapper at $wrapper"
  printf '%s %s\n' "$1" "${3:-*}" > "$wrapper.kill"
}

# Runs the launcher as `launcher` does, with the wrapped tools first on the search path.
killable_launcher() {
  status=0
  PATH="$KILLERS:$PATH" "$LAUNCHER" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
}

# The last killable run was killed at the armed point.
expect_killed() {
  [ "$status" = 137 ] || fail "$1: the launcher was not killed (exit status $status)
$(log_texts)"
  [ -s "$WORK/kill.fired" ] || fail "$1: the kill point did not fire"
  rm -f "$WORK/kill.fired"
}

# The product installed from package 1 by the launcher itself, the end-user agreement recorded as the
# setup script records it, and package 2 delivered beside it.
installed_with_delivery() {
  installed_by_launcher
  accept_eula
  make_package 2 velt 11.3.0.4
  add_install_data 2
}
