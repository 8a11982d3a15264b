#include "run/io/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace wvp {
namespace {

TEST(FileBytesTest, AreLatin1WithCrLf) {
  EXPECT_EQ(toFileBytes("EZ-Überschuss: 7"),
            "EZ-\xDC"
            "berschuss: 7");
  EXPECT_EQ(toFileBytes("äöüÄÖÜß"), "\xE4\xF6\xFC\xC4\xD6\xDC\xDF");
  EXPECT_EQ(toFileBytes("\nTyp M: 5\n"), "\r\nTyp M: 5\r\n");
  EXPECT_EQ(toFileBytes(""), "");
  EXPECT_EQ(toFileBytes("\n\n"), "\r\n\r\n");
}

// Formats are checked when compiling; these are the texts that reach the files without one. A
// character that Latin-1 lacks would be written as raw UTF-8.
TEST(FileBytesTest, EveryTextInTheSourcesFitsLatin1) {
  namespace fs = std::filesystem;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(WVP_SOURCE_DIR) / "src")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c < 0x80) continue;
      const bool latin1 = (c == 0xC2 || c == 0xC3) && i + 1 < text.size() &&
                          (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
      EXPECT_TRUE(latin1) << entry.path() << " at byte " << i;
      ++i;
    }
  }
}

}  // namespace
}  // namespace wvp
