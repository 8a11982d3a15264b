#include "run/files.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "run/console.h"
#include "run/memory_channels.h"

namespace wvp {
namespace {

TEST(ToFileBytesTest, WritesLatin1WithCrLf) {
  EXPECT_EQ(toFileBytes("\nTyp M: 5\n"), "\r\nTyp M: 5\r\n");
  EXPECT_EQ(toFileBytes("äöüÄÖÜß"), "\xE4\xF6\xFC\xC4\xD6\xDC\xDF");
  EXPECT_EQ(toFileBytes("EZ-Überschuss: 7"),
            "EZ-\xDC"
            "berschuss: 7");
  EXPECT_EQ(toFileBytes(""), "");
}

// The translation byte by byte, as the file conventions state it.
std::string fileBytesOneByOne(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      bytes += "\r\n";
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[++i]);
      bytes += static_cast<char>(c == 0xC2 ? next : next + 0x40);
    } else {
      bytes += static_cast<char>(c);
    }
  }
  return bytes;
}

// Texts are translated in blocks of bytes: every special byte sequence at every place in texts
// of every length up to past two blocks, the sequence split by a block's end among them.
TEST(ToFileBytesTest, AgreesWithTheBytewiseTranslationAtEveryPlace) {
  const std::string specials[] = {"\n",   "\n\n",         "\xC3\xBC", "\xC2\xB0",
                                  "\xC3", "\xE2\x82\xAC", "\xC3\n"};
  for (const std::string& special : specials) {
    for (std::size_t length = 0; length <= 40; ++length) {
      for (std::size_t at = 0; at <= length; ++at) {
        std::string text(length, 'a');
        text.insert(at, special);
        ASSERT_EQ(toFileBytes(text), fileBytesOneByOne(text))
            << "length " << length << " at " << at;
      }
    }
  }
}

// Writes into memory, failing every open of one file.
class OneFileFails : public MemoryFileSystem {
 public:
  explicit OneFileFails(std::string name) : failing_(std::move(name)) {}
  int open(std::string_view name, Mode mode) override {
    return name == failing_ ? EACCES : MemoryFileSystem::open(name, mode);
  }

 private:
  std::string failing_;
};

class FilesTest : public testing::Test {
 protected:
  StringConsoleDevice device{""};
  Console console{device};
};

TEST_F(FilesTest, RecordsOfEverySizeAreWrittenCompletelyOneAfterTheOther) {
  MemoryFileSystem memory;
  Files files(memory, console);
  std::string expected;
  // Long records after short ones and short after long: the translation reuses its buffer.
  for (const std::size_t length : std::initializer_list<std::size_t>{3, 100, 1, 5000, 17, 0, 40}) {
    const std::string text = "\n" + std::string(length, 'x') + "\xC3\xA4";
    files.writeRecord(kDumpFile, Mode::Append, text);
    expected += fileBytesOneByOne(text);
  }
  EXPECT_EQ(memory.files["Eingaben-Variablen.txt"], expected);
}

TEST_F(FilesTest, TruncatingRecordStartsTheFileAndAppendingRecordsFollow) {
  MemoryFileSystem memory;
  memory.files["Ergebnis.txt"] = "alt";
  Files files(memory, console);
  files.writeRecord(kResultFile, Mode::Append, "\nmehr");
  EXPECT_EQ(memory.files["Ergebnis.txt"], "alt\r\nmehr");
  files.writeRecord(kResultFile, Mode::Truncate, "neu");
  files.writeRecord(kResultFile, Mode::Append, "\nTyp L: 1");
  EXPECT_EQ(memory.files["Ergebnis.txt"], "neu\r\nTyp L: 1");
  EXPECT_FALSE(files.recordLost());
}

TEST_F(FilesTest, LostRecordIsReportedOncePerFileAndTheRunGoesOn) {
  OneFileFails memory("Eingaben.txt");
  Files files(memory, console);
  console.print("vorher");
  files.writeRecord(kTranscriptFile, Mode::Truncate, "a");
  files.writeRecord(kTranscriptFile, Mode::Append, "b");
  files.writeRecord(kResultFile, Mode::Truncate, "c");
  EXPECT_TRUE(files.recordLost());
  EXPECT_EQ(device.error(),
            "werksverbundplan: Datei Eingaben.txt nicht geschrieben: Permission denied\n");
  EXPECT_EQ(device.output(), "vorher");  // shown before the message
  EXPECT_EQ(memory.files["Ergebnis.txt"], "c");
}

}  // namespace
}  // namespace wvp
