// GCC 12.2 (Debian 12.2.0-14) loop vectorizer: two interleaved wrapping sums, used after the loop
// through their unsigned value, come out wrong. Not undefined behaviour: all arithmetic is
// unsigned, the unsigned->int32_t conversion is modular in C++20, every read is in bounds.
// Built at -O3 with the tests and run by ctest as compiler_two_wrapping_sums: it passes where the
// compiler is sound and is skipped (exit 77) where the fault shows; MineRequirementsTest guards
// the race sums in src/planning/mine_requirements.cc against the form that meets it.
//
//   g++ -std=c++20 -O2 gcc12_two_wrapping_sums.cc -o repro && ./repro
//       first=5 second=500, exit 77; the same at -O3
//   g++ -std=c++20 -O3 -fno-tree-loop-vectorize gcc12_two_wrapping_sums.cc -o repro && ./repro
//       10 1000, exit 0
//   aarch64-linux-gnu-g++ -std=c++20 -O3 -static gcc12_two_wrapping_sums.cc -o repro
//   qemu-aarch64 ./repro
//       wrong (on aarch64, -O2 alone happens to stay scalar: its cheap cost model declines this
//       loop)
#include <cstdint>
#include <cstdio>

struct Block {
  int32_t a, b, c, d;
};

static int32_t add(int32_t x, int32_t y) {
  return static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(y));
}

struct Sums {
  int32_t first, second;
};

__attribute__((noipa)) Sums sums(const Block (&blocks)[10], int32_t extra) {
  int32_t first = 0;
  int32_t second = 0;
  for (const Block& block : blocks) {
    first = add(first, block.a);
    second = add(second, block.b);
  }
  // The adds after the loop are what matters: they fold to uses of the loop's unsigned sums.
  return {add(extra, first), add(extra, second)};
}

int main() {
  Block blocks[10] = {};
  for (Block& block : blocks) {
    block.a = 1;
    block.b = 100;
  }
  const Sums s = sums(blocks, 0);
  std::printf("first=%d second=%d (expected 10 1000)\n", s.first, s.second);
  return s.first == 10 && s.second == 1000 ? 0 : 77;
}
