# Command lookup needs no service: a unique prefix, with or without its dashes, finds its row (whose
# command then fails only for want of the service); an ambiguous prefix lists the candidates, an unknown
# word is reported after its dashes are completed.
. "$E2E_LIB"
. "$(dirname "$0")/control_lib.sh"

not_running="Could not connect to '<PRODUCT> 11.3.0'"

for words in --get-task-list --get-task-l get-task-list -get-task-list "-T --get-task-l" \
             "-T --suspend 5" "--resu 5"; do
  # shellcheck disable=SC2086
  expect_run 64 err "$not_running" $words
done

# A command word after the row's name belongs to the command, not to the lookup.
expect_run 1 err "Invalid syntax: Unknown argument: '--help'" --start-task 5 --help

# Unknown commands end with result 1, which is exit status 65.
while read -r shown line; do
  # shellcheck disable=SC2086
  expect_run 65 err "Unknown command: $shown" $line
done <<'CASES'
--help help
--x -x
--T -T -T
--query -T --query
--no-such-command --no-such-command
CASES

expect_run 1 err "Ambiguous command: 
[-T] --get-task-list 
[-T] --get-task-state <task id or name>
" --get-task
expect_run 1 err "Ambiguous command: 
[-A] --get-app-list 
[-T] --get-app-settings 
" get-app
control --query
expect_eq "$status" 1 "exit status of velt-control $words"
expect_golden err ambiguous-query.err
expect_empty out

# A group alone with several rows, and words that every row begins with.
for words in -T "-T -"; do
  # shellcheck disable=SC2086
  control $words
  expect_eq "$status" 1 "exit status of velt-control $words"
  expect_golden err ambiguous-T.err
  expect_empty out
done
for word in - -- ""; do
  control "$word"
  expect_eq "$status" 1 "exit status of velt-control '$word'"
  expect_golden err ambiguous-all.err
  expect_empty out
done

# A group with a single row runs that row with no words, exactly as its full name does.
while read -r group full; do
  # shellcheck disable=SC2086
  control $full
  cp "$WORK/err" "$WORK/full.err"
  full_status=$status
  control "$group"
  expect_eq "$status" "$full_status" "exit status of velt-control $group"
  cmp -s "$WORK/err" "$WORK/full.err" || fail "velt-control $group answers otherwise than $full:
$(cat "$WORK/err")"
  expect_empty out
  if grep -q "^Unknown command\|^Ambiguous command" "$WORK/err"; then
    fail "velt-control $group did not find its row: $(cat "$WORK/err")"
  fi
done <<'CASES'
-D --get-device-list
-E -E --query
-W -W --query
CASES
