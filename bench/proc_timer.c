/* Runs a command once with its output discarded and prints what the run cost: wall time and CPU time
 * in microseconds and the peak resident memory in KiB, as "wall cpu rss". Exits with the command's
 * status (128 + signal when it was killed). With -t SECONDS, a command still running after that time
 * is killed: a peer that never answers must not stall the measurement. */
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static pid_t child;

static void kill_child(int signal_number) {
  (void)signal_number;
  kill(child, SIGKILL);
}

static long long micros(const struct timeval* t) { return (long long)t->tv_sec * 1000000 + t->tv_usec; }

int main(int argc, char** argv) {
  unsigned limit = 0;
  if (argc > 2 && strcmp(argv[1], "-t") == 0) {
    limit = (unsigned)strtoul(argv[2], NULL, 10);
    argv += 2;
    argc -= 2;
  }
  if (argc < 2) {
    fprintf(stderr, "usage: %s [-t SECONDS] COMMAND [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    execv(argv[1], argv + 1);
    _exit(127);
  }
  if (limit > 0) {
    struct sigaction on_alarm = {0};
    on_alarm.sa_handler = kill_child;
    on_alarm.sa_flags = SA_RESTART;
    sigaction(SIGALRM, &on_alarm, NULL);
    alarm(limit);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(child, &status, 0, &usage) != child) return 2;
  clock_gettime(CLOCK_MONOTONIC, &end);
  long long wall = (end.tv_sec - start.tv_sec) * 1000000LL + (end.tv_nsec - start.tv_nsec) / 1000;
  printf("%lld %lld %ld\n", wall, micros(&usage.ru_utime) + micros(&usage.ru_stime), usage.ru_maxrss);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
