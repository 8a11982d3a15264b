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
