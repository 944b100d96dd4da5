/* The floor of a one-shot command: connect to the control socket, send one call frame (a ping of the
 * service's root object) and read its answer. Exits 0 once a whole answer arrived. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

enum { kHeaderSize = 24, kCall = 1, kReturn = 2, kPingSlot = 0 };
static const uint32_t kRootInterface = 0x6d0f2a41u; /* the service locator */

/* The low byte goes first whatever the host's own order, so 0x6d0f2a41 is sent as 41 2a 0f 6d;
   get_u32 reverses exactly this. */
static void put_u32(unsigned char* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = (unsigned char)(value >> (8 * i));
}

static uint32_t get_u32(const unsigned char* at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= (uint32_t)at[i] << (8 * i);
  return value;
}

/* A stream socket may move fewer bytes than asked, so the loop goes on until `size` is reached. A
   recv of 0 means the peer closed and counts as failure. MSG_NOSIGNAL turns a send to a closed
   peer into an error return instead of a fatal SIGPIPE. */
static int transfer(int fd, unsigned char* bytes, size_t size, int sending) {
  size_t done = 0;
  while (done < size) {
    ssize_t moved =
        sending ? send(fd, bytes + done, size - done, MSG_NOSIGNAL) : recv(fd, bytes + done, size - done, 0);
    if (moved <= 0) return -1;
    done += (size_t)moved;
  }
  return 0;
}

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "/var/run/bl4control";
  struct sockaddr_un address;
  memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  /* A path that exactly fills sun_path is refused too, because strcpy also writes the terminating
     NUL. */
  if (strlen(path) >= sizeof address.sun_path) return 2;
  strcpy(address.sun_path, path);

  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || connect(fd, (struct sockaddr*)&address, sizeof address) != 0) {
    perror(path);
    return 1;
  }
  unsigned char frame[kHeaderSize];
  /* The first word is the payload length, as the reading side below shows; this call is a bare
     header. */
  put_u32(frame, 0);
  put_u32(frame + 4, kCall);
  put_u32(frame + 8, 1);
  put_u32(frame + 12, 0);
  put_u32(frame + 16, kRootInterface);
  put_u32(frame + 20, kPingSlot);
  if (transfer(fd, frame, sizeof frame, 1) != 0 || transfer(fd, frame, sizeof frame, 0) != 0) return 1;
  uint32_t length = get_u32(frame);
  /* The length comes from the peer, so it is checked before anything is read into the 4096-byte
     buffer; 4096 itself still fits. */
  if (get_u32(frame + 4) != kReturn || length > 4096) return 1;
  unsigned char payload[4096];
  if (length > 0 && transfer(fd, payload, length, 0) != 0) return 1;
  close(fd);
  return 0;
}
