#include "run/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "run/console.h"
#include "support/memory_channels.h"

namespace wvp {
namespace {

// Writes into memory; the first record of one file fails, its later ones could be written.
class FirstRecordFails : public MemoryFileSystem {
 public:
  explicit FirstRecordFails(std::string name) : failing_(std::move(name)) {}
  int store(const std::string& name, Mode mode, std::string_view bytes) override {
    if (name == failing_ && !failed_) {
      failed_ = true;
      return EACCES;
    }
    return MemoryFileSystem::store(name, mode, bytes);
  }

 private:
  std::string failing_;
  bool failed_ = false;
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
  files.writeRecord(kResultFile, Mode::Append, format("\nTyp L: %i", int32_t{1}));
  EXPECT_EQ(memory.files["Ergebnis.txt"], "neu\r\nTyp L: 1");
  EXPECT_FALSE(files.recordLost());
}

TEST_F(FilesTest, LostRecordIsReportedOnceAndNoLaterRecordOfItsFileIsWritten) {
  FirstRecordFails memory("Eingaben.txt");
  memory.files["Eingaben.txt"] = "voriger Lauf";
  Files files(memory, console);
  console.print("vorher");
  files.writeRecord(kTranscriptFile, Mode::Truncate, "a");
  // Appended, it would pass the previous run's file off as this run's.
  files.writeRecord(kTranscriptFile, Mode::Append, "b");
  files.writeRecord(kResultFile, Mode::Truncate, "c");
  EXPECT_TRUE(files.recordLost());
  // Behind the prompt-like "vorher", the message starts on a line of its own.
  EXPECT_EQ(device.error(),
            "\nwerksverbundplan: Datei Eingaben.txt im Ordner /memory nicht geschrieben: "
            "keine Schreibberechtigung\n");
  EXPECT_EQ(device.output(), "vorher");  // shown before the message
  EXPECT_EQ(memory.files["Eingaben.txt"], "voriger Lauf");
  EXPECT_EQ(memory.files["Ergebnis.txt"], "c");
}

}  // namespace
}  // namespace wvp
