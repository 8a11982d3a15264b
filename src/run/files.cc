#include "run/files.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "run/console.h"

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace wvp {
namespace {

#ifdef _WIN32
// Binary mode: the records carry their own CR LF, which text mode would double.
int openFile(const char* path, int flags) {
  return _open(path, flags | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int writeSome(int fd, const char* data, std::size_t size) {
  return _write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1 << 30)));
}
int closeFile(int fd) { return _close(fd); }
#else
int openFile(const char* path, int flags) { return ::open(path, flags | O_CLOEXEC, 0666); }
ssize_t writeSome(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
int closeFile(int fd) { return ::close(fd); }
#endif

}  // namespace

int DirectoryFileSystem::open(std::string_view name, Mode mode) {
  const int flags = O_WRONLY | O_CREAT | (mode == Mode::Truncate ? O_TRUNC : O_APPEND);
  // The file names are short: in the working directory the path is built without the heap.
  char local[64];
  if (directory_.empty() && name.size() < sizeof local) {
    std::memcpy(local, name.data(), name.size());
    local[name.size()] = '\0';
    descriptor_ = openFile(local, flags);
  } else {
    const std::string path =
        directory_.empty() ? std::string(name) : directory_ + "/" + std::string(name);
    descriptor_ = openFile(path.c_str(), flags);
  }
  return descriptor_ < 0 ? errno : 0;
}

int DirectoryFileSystem::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto written = writeSome(descriptor_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int DirectoryFileSystem::close() {
  const int result = closeFile(descriptor_);
  descriptor_ = -1;
  return result < 0 ? errno : 0;
}

namespace {

// Writes the file form of the byte at `p` to `out`; returns the next byte to translate.
const char* translateOne(const char* p, const char* end, char*& out) {
  const auto c = static_cast<unsigned char>(*p);
  if (c == '\n') {
    *out++ = '\r';
    *out++ = '\n';
    return p + 1;
  }
  if ((c == 0xC2 || c == 0xC3) && p + 1 < end) {
    // U+0080 to U+00FF, the umlauts among them, are one byte each in Latin-1.
    const auto next = static_cast<unsigned char>(p[1]);
    *out++ = static_cast<char>(c == 0xC2 ? next : next + 0x40);
    return p + 2;
  }
  *out++ = static_cast<char>(c);
  return p + 1;
}

// Writes the file form of `text` to `out`, which has room for twice its size and 16 bytes more
// (a line end is the only byte that grows); returns the end of what was written.
char* translate(std::string_view text, char* out) {
  const char* p = text.data();
  const char* const end = p + text.size();
#ifdef __SSE2__
  // Most bytes stay as they are: 16 at a time are copied up to the first line end or byte above
  // ASCII, which the bytewise translation takes.
  const __m128i lineEnd = _mm_set1_epi8('\n');
  while (p < end) {
    const auto left = static_cast<std::size_t>(end - p);
    __m128i chunk;
    unsigned stop = 0;
    if (left >= 16) {
      chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    } else {
      // The last bytes are read through a copy, so that nothing past the text is touched; the
      // stop bit marks where the text ends.
      alignas(16) char last[16] = {};
      std::memcpy(last, p, left);
      chunk = _mm_load_si128(reinterpret_cast<const __m128i*>(last));
      stop = 1u << left;
    }
    const unsigned special = static_cast<unsigned>(_mm_movemask_epi8(
                                 _mm_or_si128(_mm_cmpeq_epi8(chunk, lineEnd), chunk))) |
                             stop;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
    if (special == 0) {
      p += 16;
      out += 16;
      continue;
    }
    const int plain = __builtin_ctz(special);
    p += plain;
    out += plain;
    if (p == end) break;
    p = translateOne(p, end, out);
  }
#else
  while (p < end) p = translateOne(p, end, out);
#endif
  return out;
}

}  // namespace

std::string toFileBytes(std::string_view text) {
  std::string bytes(2 * text.size() + 16, '\0');
  bytes.resize(static_cast<std::size_t>(translate(text, bytes.data()) - bytes.data()));
  return bytes;
}

void Files::writeRecord(std::string_view name, Mode mode, std::string_view text) {
  int error = fileSystem_.open(name, mode);
  if (error == 0) {
    if (bufferSize_ < 2 * text.size() + 16) {
      bufferSize_ = 2 * text.size() + 16;
      buffer_.reset(new char[bufferSize_]);
    }
    char* const bytes = buffer_.get();
    error = fileSystem_.write({bytes, static_cast<std::size_t>(translate(text, bytes) - bytes)});
    const int closeError = fileSystem_.close();
    if (error == 0) error = closeError;
  }
  if (error == 0) return;
  if (std::find(failedFiles_.begin(), failedFiles_.end(), name) != failedFiles_.end()) return;
  failedFiles_.emplace_back(name);
  console_.reportError("werksverbundplan: Datei " + std::string(name) +
                       " nicht geschrieben: " + std::strerror(error) + "\n");
}

}  // namespace wvp
