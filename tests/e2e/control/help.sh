# Help needs no service: every form of the request prints the catalogue help of the rows it selects on
# standard output and ends with status 0; a group after --help narrows it, any other word is dropped.
. "$E2E_LIB"
. "$(dirname "$0")/control_lib.sh"

# golden file | command words (split at blanks)
while read -r golden line; do
  # shellcheck disable=SC2086
  control $line
  expect_eq "$status" 0 "exit status of velt-control $words"
  expect_golden out "$golden"
  expect_empty err
done <<'CASES'
help.out
help.out --help
help.out --help --start-task
help-T.out --help -T
help-T.out -T --help
help-T.out --help -T --start-task
CASES
