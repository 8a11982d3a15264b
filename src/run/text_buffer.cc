/*
 * Moves the text to a larger heap block, at least double, when room() finds too little space.
 */
#include "run/text_buffer.h"

namespace wvp {

void TextBuffer::grow(std::size_t more) {
  std::size_t capacity = capacity_ * 2;
  if (capacity - size_ < more) capacity = size_ + more;
  std::unique_ptr<char[]> data(new char[capacity]);
  std::memcpy(data.get(), data_, size_);
  // Frees the old heap block, if there is one, so the copy has to come first.
  heap_ = std::move(data);
  data_ = heap_.get();
  capacity_ = capacity;
}

}  // namespace wvp
