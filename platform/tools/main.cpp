// tool_standin: one program behind the names of the system tools in the sandbox (systemctl, service,
// chkconfig, iptables, ip6tables, dpkg, rpm, groupadd, groupdel, gpasswd). Each call is appended to the
// journal and answered by the first scenario rule that matches; the journal doubles as the call counter.
// Without a rule, the group tools change the sandbox's own /etc/group as the real ones would.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tools/group_file.h"
#include "platform/tools/scenario.h"

namespace {

const char* const kJournal = "/tmp/sandbox/journal";
const char* const kScenario = "/tmp/sandbox/scenario";

// Exit status when the stand-in itself cannot work, distinct from any answer a test would script.
constexpr int kStandInFailed = 70;

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ToolName(const char* argv0) {
  const std::string path = argv0;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::vector<std::string>> ParseJournal(const std::string& text) {
  std::vector<std::vector<std::string>> calls;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) calls.push_back(tools::SplitWords(line));
  return calls;
}

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written <= 0) return;
    done += static_cast<size_t>(written);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> call = {ToolName(argv[0])};
  call.insert(call.end(), argv + 1, argv + argc);
  try {
    const std::vector<tools::Rule> rules = tools::ParseScenario(ReadFile(kScenario));
    const int journal = open(kJournal, O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (journal < 0 || flock(journal, LOCK_EX) != 0) {
      std::perror("tool_standin: journal");
      return kStandInFailed;
    }
    const tools::Rule* rule = tools::ChooseRule(rules, ParseJournal(ReadFile(kJournal)), call);
    WriteAll(journal, tools::JournalLine(call) + "\n");
    close(journal);
    if (rule == nullptr) return tools::RunGroupTool(call.front(), {argv + 1, argv + argc}).value_or(0);
    WriteAll(STDOUT_FILENO, rule->out);
    WriteAll(STDERR_FILENO, rule->err);
    return rule->exitCode;
  } catch (const tools::ScenarioError& error) {
    std::fprintf(stderr, "tool_standin: scenario %s: %s\n", kScenario, error.what());
    return kStandInFailed;
  }
}
