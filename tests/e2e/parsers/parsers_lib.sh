# The case table of the parser tests, sourced after lib.sh and control_lib.sh: each line of standard
# input is "exit status|standard error|command words", the words split at blanks; the message may name
# the shell variables below, and standard output must stay empty.

count="Invalid syntax: Incorrect number of arguments"
not_running="Could not connect to '<PRODUCT> 11.3.0'"

# "Invalid syntax: Unknown argument: '<word>'", the form most refusals take.
unknown() { printf "Invalid syntax: Unknown argument: '%s'" "$1"; }

run_cases() {
  while IFS='|' read -r want text line; do
    # shellcheck disable=SC2086
    expect_run "$want" err "$(eval "echo \"$text\"")" $line
  done
}
