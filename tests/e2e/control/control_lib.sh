# Helpers of the velt-control tests: run the installed program once and compare its two streams and
# its exit status with what is expected. A script sources lib.sh first, then this file.

VELT_CONTROL=/opt/quillmark/velt/bin/velt-control
GOLDEN="$(dirname "$0")/golden"

# Runs velt-control with the given words; the streams land in $WORK/out and $WORK/err, the exit
# status in $status.
control() {
  mkdir -p "$WORK"
  words="$*"
  status=0
  "$VELT_CONTROL" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
}

# expect_stream out|err expected-text: the stream must hold the text followed by one line end.
expect_stream() {  # stream text: an empty text expects nothing at all on the stream
  if [ -z "$2" ]; then : > "$WORK/expected"; else printf '%s\n' "$2" > "$WORK/expected"; fi
  diff -u "$WORK/expected" "$WORK/$1" >"$WORK/diff" ||
    fail "standard $1 of velt-control $words differs:
$(cat "$WORK/diff")"
}

expect_empty() {
  [ ! -s "$WORK/$1" ] || fail "standard $1 of velt-control $words is not empty:
$(cat "$WORK/$1")"
}

# expect_golden out|err file: the stream must equal the golden file byte for byte.
expect_golden() {
  expect_golden_file "$WORK/$1" "$GOLDEN/$2" "standard $1 of velt-control $words"
}

# expect_run status out|err text words...: one run whose other stream stays empty.
expect_run() {
  want=$1 stream=$2 text=$3
  shift 3
  control "$@"
  expect_eq "$status" "$want" "exit status of velt-control $words"
  expect_stream "$stream" "$text"
  if [ "$stream" = out ]; then expect_empty err; else expect_empty out; fi
}
