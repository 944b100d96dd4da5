// The peer's credentials as the kernel recorded them when it connected: its supplementary groups come
// from the socket, every one of them, and never from the account database.
#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/remoting/socket.h"
#include "quon/result/codes.h"

namespace {

// The credentials the server side reads of a child that connected as nobody holding `groups`.
remoting::PeerCredentials PeerHolding(const std::vector<gid_t>& groups) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = "velt-peer-test-" + std::to_string(getpid());
  std::memcpy(address.sun_path + 1, name.data(), name.size());  // abstract: no file to clean up
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  const remoting::UniqueFd listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  EXPECT_EQ(bind(listener.Get(), reinterpret_cast<sockaddr*>(&address), length), 0);
  EXPECT_EQ(listen(listener.Get(), 1), 0);
  const pid_t child = fork();
  if (child == 0) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (setgroups(groups.size(), groups.data()) != 0 || setresuid(65534, 65534, 65534) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0)
      _exit(1);
    char byte;
    _exit(read(fd, &byte, 1) == 0 ? 0 : 1);  // until the server closes
  }
  remoting::PeerCredentials peer;
  {
    const remoting::UniqueFd accepted(accept4(listener.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    EXPECT_EQ(remoting::ReadPeerCredentials(accepted.Get(), &peer), quon::sOk);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
  return peer;
}

TEST(PeerCredentials, CarryEverySupplementaryGroupThePeerHeld) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a peer other groups";
  std::vector<gid_t> many;
  for (gid_t group = 5000; group < 5200; ++group) many.push_back(group);
  const std::vector<std::vector<gid_t>> cases = {{}, {4242}, many};
  for (const std::vector<gid_t>& groups : cases) {
    const remoting::PeerCredentials peer = PeerHolding(groups);
    EXPECT_EQ(peer.uid, 65534u);
    EXPECT_EQ(peer.groups, groups) << groups.size() << " groups";
  }
}

}  // namespace
