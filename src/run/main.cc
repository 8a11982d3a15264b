#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "run/files.h"
#include "run/run.h"
#include "run/standard_console.h"

#if !defined(__SANITIZE_ADDRESS__) && !defined(_WIN32)
// A run makes a few hundred small allocations and ends soon after; handing them out from one
// static block and never reusing them costs a few instructions each instead of malloc's and
// free's hundreds. Once the block is used up, malloc and free take over, so memory stays bounded
// however long the input. Left out under AddressSanitizer, which must see every allocation.
namespace {

alignas(std::max_align_t) char arena[1 << 20];
std::size_t arenaUsed = 0;
char* arenaLast = nullptr;  // the most recent block, handed out again when it is freed first

bool inArena(const void* block) {
  const char* p = static_cast<const char*>(block);
  return p >= arena && p < arena + sizeof arena;
}

}  // namespace

void* operator new(std::size_t size) {
  constexpr std::size_t kAlign = alignof(std::max_align_t);
  const std::size_t rounded = (size + kAlign - 1) & ~(kAlign - 1);
  if (rounded <= sizeof arena - arenaUsed && size <= rounded) {
    arenaLast = arena + arenaUsed;
    arenaUsed += rounded == 0 ? kAlign : rounded;
    return arenaLast;
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
  if (!inArena(block)) {
    std::free(block);
  } else if (block == arenaLast) {
    arenaUsed = static_cast<std::size_t>(arenaLast - arena);
    arenaLast = nullptr;
  }
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
#endif

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A console that went away must not end the run before its files are written.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  wvp::StandardConsoleDevice console;
  wvp::DirectoryFileSystem workingDirectory;
  return wvp::run(args, console, workingDirectory);
}
