/* The floor of a run: only the I/O that a run of werksverbundplan must do, and no computation.
 *
 * Usage: wvp_floor SCRIPT <answers
 *
 * SCRIPT is recorded from a real run of the planner on the same answers (bench/record.cc). It
 * lists the run's I/O in order: the console bytes shown before each line is fetched, the line
 * fetches themselves, the error output, and every file record (name, mode, bytes). The floor
 * writes the same bytes at the same points, fetches the same lines from standard input with the
 * same buffered reads, writes every record as its own open, write and close, and exits with the
 * run's status. Recording and replay are kept apart so that nothing of the planner runs here.
 *
 * Each event is one tag byte; O, E, T and A carry a 4-byte little-endian length and that many
 * bytes; T and A (truncate, append) carry a NUL-terminated file name before the length; X
 * carries the exit status in one byte.
 */
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <string.h>
#include <unistd.h>

enum { kChunk = 4096 };

static char script[1 << 22];
static char input[1 << 16];
static size_t inputStart;
static size_t inputEnd;
static int inputEnded;

static void writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= (size_t)written;
  }
}

/* Hands out one line as the planner's console device does: buffered reads of kChunk bytes. */
static void fetchLine(void) {
  for (;;) {
    const char* end = memchr(input + inputStart, '\n', inputEnd - inputStart);
    if (end != NULL) {
      inputStart = (size_t)(end - input) + 1;
      return;
    }
    if (inputEnded) {
      inputStart = inputEnd;
      return;
    }
    memmove(input, input + inputStart, inputEnd - inputStart);
    inputEnd -= inputStart;
    inputStart = 0;
    /* A line longer than the buffer is skipped in pieces; the planner's lines are short. */
    if (inputEnd + kChunk > sizeof input) inputEnd = 0;
    const ssize_t got = read(0, input + inputEnd, kChunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      inputEnded = 1;
    } else {
      inputEnd += (size_t)got;
    }
  }
}

static uint32_t lengthAt(const char* at) {
  const unsigned char* b = (const unsigned char*)at;
  return (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 2;
  size_t size = 0;
  for (;;) {
    const ssize_t got = read(fd, script + size, sizeof script - size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    size += (size_t)got;
  }
  close(fd);

  const char* at = script;
  const char* const end = script + size;
  while (at < end) {
    const char tag = *at++;
    if (tag == 'L') {
      fetchLine();
    } else if (tag == 'O' || tag == 'E') {
      const uint32_t length = lengthAt(at);
      writeAll(tag == 'O' ? 1 : 2, at + 4, length);
      at += 4 + length;
    } else if (tag == 'T' || tag == 'A') {
      const char* name = at;
      at += strlen(name) + 1;
      const uint32_t length = lengthAt(at);
      const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (tag == 'T' ? O_TRUNC : O_APPEND);
      const int file = open(name, flags, 0666);
      if (file >= 0) {
        writeAll(file, at + 4, length);
        close(file);
      }
      at += 4 + length;
    } else if (tag == 'X') {
      return (unsigned char)*at;
    } else {
      return 2;
    }
  }
  return 2;
}
