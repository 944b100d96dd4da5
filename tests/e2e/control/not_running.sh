# Without the service the command is parsed, the connection is refused and, every file of the process
# being safe, the refusal names the product: exit status 64.
. "$E2E_LIB"
. "$(dirname "$0")/control_lib.sh"

not_running="Could not connect to '<PRODUCT> 11.3.0'"

expect_run 64 err "$not_running" --get-task-list
expect_run 64 err "$not_running" -T --suspend-task 5

# Something at the socket's path that is not the service's socket is no service either.
touch /var/run/bl4control
expect_run 64 err "$not_running" --resume-task 5
rm /var/run/bl4control
mkdir /var/run/bl4control
expect_run 64 err "$not_running" --resume-task 5
