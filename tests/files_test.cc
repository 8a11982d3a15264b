#include "run/files.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "run/console.h"
#include "run/memory_channels.h"

namespace wvp {
namespace {

// File text is translated while compiling.
static_assert(fileText<"\nTyp M: 5\n">().bytes == "\r\nTyp M: 5\r\n");
static_assert(fileText<"äöüÄÖÜß">().bytes == "\xE4\xF6\xFC\xC4\xD6\xDC\xDF");

TEST(FileTextTest, IsLatin1WithCrLf) {
  EXPECT_EQ(fileText<"EZ-Überschuss: 7">().bytes,
            "EZ-\xDC"
            "berschuss: 7");
  EXPECT_EQ(fileText<"">().bytes, "");
  EXPECT_EQ(fileText<"\n\n">().bytes, "\r\n\r\n");
}

// Writes into memory, failing every open of one file.
class OneFileFails : public MemoryFileSystem {
 public:
  explicit OneFileFails(std::string name) : failing_(std::move(name)) {}
  int open(const char* name, Mode mode) override {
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

TEST_F(FilesTest, RecordIsPutTogetherFromTranslatedPiecesAndAsciiValues) {
  MemoryFileSystem memory;
  Files files(memory, console);
  Record record = files.record();
  record.add<"\nANÜ: %i">(int32_t{-2}).add(fileText<" Überschuss">());
  record.add<"\nME: %.0f %c">(112.5, 'S');
  files.writeRecord(kDumpFile, Mode::Append, record);
  EXPECT_EQ(memory.files["Eingaben-Variablen.txt"],
            "\r\nAN\xDC: -2 \xDC"
            "berschuss\r\nME: 113 S");
}

TEST_F(FilesTest, EveryRecordStartsEmptyAfterALongerOne) {
  MemoryFileSystem memory;
  Files files(memory, console);
  std::string expected;
  for (const int32_t pieces : {3, 100, 1, 0, 17}) {
    Record record = files.record();
    for (int32_t i = 0; i < pieces; ++i) record.add<"\n%i">(i);
    files.writeRecord(kDumpFile, Mode::Append, record);
    for (int32_t i = 0; i < pieces; ++i) expected += "\r\n" + std::to_string(i);
  }
  EXPECT_EQ(memory.files["Eingaben-Variablen.txt"], expected);
}

TEST_F(FilesTest, TruncatingRecordStartsTheFileAndAppendingRecordsFollow) {
  MemoryFileSystem memory;
  memory.files["Ergebnis.txt"] = "alt";
  Files files(memory, console);
  files.writeRecord<"\nmehr">(kResultFile, Mode::Append);
  EXPECT_EQ(memory.files["Ergebnis.txt"], "alt\r\nmehr");
  files.writeRecord<"neu">(kResultFile, Mode::Truncate);
  files.writeRecord<"\nTyp L: %i">(kResultFile, Mode::Append, int32_t{1});
  EXPECT_EQ(memory.files["Ergebnis.txt"], "neu\r\nTyp L: 1");
  EXPECT_FALSE(files.recordLost());
}

TEST_F(FilesTest, LostRecordIsReportedOncePerFileAndTheRunGoesOn) {
  OneFileFails memory("Eingaben.txt");
  Files files(memory, console);
  console.print("vorher");
  files.writeRecord<"a">(kTranscriptFile, Mode::Truncate);
  files.writeRecord<"b">(kTranscriptFile, Mode::Append);
  files.writeRecord<"c">(kResultFile, Mode::Truncate);
  EXPECT_TRUE(files.recordLost());
  EXPECT_EQ(device.error(),
            "werksverbundplan: Datei Eingaben.txt nicht geschrieben: Permission denied\n");
  EXPECT_EQ(device.output(), "vorher");  // shown before the message
  EXPECT_EQ(memory.files["Ergebnis.txt"], "c");
}

}  // namespace
}  // namespace wvp
