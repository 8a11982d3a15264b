// Text put together piece by piece in one growing block: the console's pending output and the
// record being written. Appending is inline and checks room once, since a run appends a few
// hundred pieces and the work of each is little more than copying it.
#ifndef WERKSVERBUNDPLAN_RUN_TEXT_BUFFER_H_
#define WERKSVERBUNDPLAN_RUN_TEXT_BUFFER_H_

#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

namespace wvp {

class TextBuffer {
 public:
  explicit TextBuffer(std::size_t capacity = 256)
      : heap_(new char[capacity]), data_(heap_.get()), capacity_(capacity) {}
  // Starts in `storage`, which outlives the buffer, and moves to the heap only when it is full:
  // a run's console output and records fit, and need no allocation.
  explicit TextBuffer(std::span<char> storage) : data_(storage.data()), capacity_(storage.size()) {}
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  void append(const char* text, std::size_t size) {
    if (size == 0) return;  // an empty piece may have no storage at all
    std::memcpy(room(size), text, size);
    size_ += size;
  }
  void append(std::string_view text) { append(text.data(), text.size()); }

  // At least `size` writable bytes at the end; `commit` then adds the ones that were written.
  char* room(std::size_t size) {
    if (size > capacity_ - size_) grow(size);
    return data_ + size_;
  }
  void commit(std::size_t written) { size_ += written; }

  std::string_view view() const { return {data_, size_}; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }

 private:
  void grow(std::size_t more);

  std::unique_ptr<char[]> heap_;
  char* data_;
  std::size_t capacity_;
  std::size_t size_ = 0;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_TEXT_BUFFER_H_
