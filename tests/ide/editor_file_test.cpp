// The editor's file operations on real files: loading with its conversions
// and limits, saving with the backup copy under the names on disk, failures
// that keep both the text and the files, and inserting a binary file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "IDE_EditorFile.h"
#include "test_support.h"

namespace zyk {
namespace {

using zyktest::ReadFile;
using zyktest::TempDir;
using zyktest::WriteFile;

TEST(EditorFile, LoadDropsCarriageReturnsAndExpandsTabs) {
  TempDir d;
  WriteFile(d.file("a.pas"), "ab\tc\r\nlonger line\r\n");
  IDE_EditTextType t;
  std::string real;
  EditFileStatus st = LoadEditText(t, d.file("A.PAS"), &real);
  EXPECT_TRUE(st.Ok);
  EXPECT_TRUE(st.Existed);
  EXPECT_EQ(real, d.file("a.pas"));
  EXPECT_EQ(t.Text, "ab        c\nlonger line\n");
  EXPECT_EQ(t.pTextCXMax, 12);
  EXPECT_EQ(t.pTextCYMax, 3);
}

TEST(EditorFile, LoadOfAMissingFileLeavesTheTextEmpty) {
  TempDir d;
  IDE_EditTextType t;
  EditFileStatus st = LoadEditText(t, d.file("NEW.PAS"), nullptr);
  EXPECT_TRUE(st.Ok);
  EXPECT_FALSE(st.Existed);
  EXPECT_EQ(t.Text, "");
}

// Whatever cannot be held whole is refused, never loaded in part.
TEST(EditorFile, LoadRefusesWhatItCannotHoldWhole) {
  TempDir d;
  WriteFile(d.file("big.pas"), std::string(100, 'x'));
  WriteFile(d.file("tabs.pas"), std::string(20, '\t'));
  IDE_EditTextType t;
  t.TextLimit = 99;
  t.SetText("kept");
  std::string name = d.file("BIG.PAS");
  EditFileStatus st = LoadEditText(t, name, nullptr);
  EXPECT_FALSE(st.Ok);
  EXPECT_EQ(st.Message, "File too large to edit: " + name);
  st = LoadEditText(t, d.file("tabs.pas"), nullptr);  // 20 bytes, 160 after expansion
  EXPECT_FALSE(st.Ok);
  EXPECT_EQ(t.Text, "kept");
  std::filesystem::create_directory(d.file("sub"));
  st = LoadEditText(t, d.file("sub"), nullptr);
  EXPECT_EQ(st.Message, "Cannot read " + d.file("sub") + ": not a file");
  EXPECT_EQ(t.Text, "kept");
}

TEST(EditorFile, LoadsFilesLargerThanSixtyFourKiB) {
  TempDir d;
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + "\r\n";
  ASSERT_GT(big.size(), 200000u);
  WriteFile(d.file("big.pas"), big);
  IDE_EditTextType t;
  ASSERT_TRUE(LoadEditText(t, d.file("big.pas"), nullptr).Ok);
  EXPECT_EQ(t.pTextCYMax, 20001);
  ASSERT_TRUE(SaveEditText(t, d.file("big.pas")).Ok);
  EXPECT_EQ(ReadFile(d.file("big.pas")), big);
}

struct BackupCase {
  const char* name;
  const char* expected;
};
class BackupNames : public ::testing::TestWithParam<BackupCase> {};
TEST_P(BackupNames, ReplaceTheLastExtension) {
  EXPECT_EQ(BackupName(GetParam().name), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, BackupNames,
                         ::testing::Values(BackupCase{"A.PAS", "A.BAK"}, BackupCase{"A", "A.BAK"},
                                           BackupCase{"DIR.X/A", "DIR.X/A.BAK"},
                                           BackupCase{"A.B.C", "A.B.BAK"},
                                           BackupCase{"dir\\a.pas", "dir/a.BAK"}));

// A new text is saved with line feeds, a text from a CR LF file with CR LF;
// the previous file becomes the backup.
TEST(EditorFile, SaveKeepsTheLineEndsAndThePreviousFileAsBackup) {
  TempDir d;
  IDE_EditTextType t;
  t.SetText("one\ntwo");
  std::string name = d.file("P.PAS");
  ASSERT_TRUE(SaveEditText(t, name).Ok);
  EXPECT_EQ(ReadFile(name), "one\ntwo");
  EXPECT_FALSE(std::filesystem::exists(d.file("P.BAK")));
  WriteFile(name, "three\r\n");
  ASSERT_TRUE(LoadEditText(t, name, nullptr).Ok);
  EXPECT_TRUE(t.CrLf);
  t.SetText(t.Text + "more");
  ASSERT_TRUE(SaveEditText(t, name).Ok);
  EXPECT_EQ(ReadFile(name), "three\r\nmore");
  EXPECT_EQ(ReadFile(d.file("P.BAK")), "three\r\n");
  t.SetText("four");
  ASSERT_TRUE(SaveEditText(t, name).Ok);  // the old backup gives way
  EXPECT_EQ(ReadFile(d.file("P.BAK")), "three\r\nmore");
  EXPECT_FALSE(std::filesystem::exists(name + ".$$$"));
}

// UTF-8, bytes that are no UTF-8 and a lone CR come back as they were.
TEST(EditorFile, LoadAndSaveKeepEveryByte) {
  TempDir d;
  const std::string bytes = "x := 'h\xc3\xa9llo \xe4\xb8\xad';\r\n{ \xff\xfe \r }\r\n";
  WriteFile(d.file("U.PAS"), bytes);
  IDE_EditTextType t;
  ASSERT_TRUE(LoadEditText(t, d.file("U.PAS"), nullptr).Ok);
  EXPECT_EQ(t.LineLength(0), 15);  // characters, not bytes
  ASSERT_TRUE(SaveEditText(t, d.file("U.PAS")).Ok);
  EXPECT_EQ(ReadFile(d.file("U.PAS")), bytes);
}

// Tabs and line ends unlike the file's others survive a save on every line
// the user did not change (and on a line moved whole); a changed line is
// written as it shows.
TEST(EditorFile, SaveKeepsTheBytesOfUnchangedLines) {
  TempDir d;
  const std::string bytes = "begin\r\n\tx := 1;\r\n\t\ty := 2;\nend.\r\n\tlast";
  WriteFile(d.file("T.PAS"), bytes);
  IDE_EditTextType t;
  ASSERT_TRUE(LoadEditText(t, d.file("T.PAS"), nullptr).Ok);
  EXPECT_EQ(t.Text, "begin\n        x := 1;\n                y := 2;\nend.\n        last");
  EXPECT_EQ(EditFileBytes(t), bytes);
  t.SetText("begin\n        x := 10;\n                y := 2;\nend.\n        last\n        x := 1;");
  EXPECT_EQ(EditFileBytes(t), "begin\r\n        x := 10;\r\n\t\ty := 2;\nend.\r\n\tlast\r\n\tx := 1;");
}

// An upper-cased name saves to the file's real name; an existing backup of
// any case is the one replaced.
TEST(EditorFile, SaveKeepsTheNamesOnDisk) {
  TempDir d;
  std::filesystem::create_directory(d.file("Src"));
  WriteFile(d.file("Src/hello.pas"), "old");
  WriteFile(d.file("Src/hello.bak"), "older");
  IDE_EditTextType t;
  t.SetText("new");
  ASSERT_TRUE(SaveEditText(t, d.file("SRC/HELLO.PAS")).Ok);
  EXPECT_EQ(ReadFile(d.file("Src/hello.pas")), "new");
  EXPECT_EQ(ReadFile(d.file("Src/hello.bak")), "old");
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(d.file("Src"))) ++entries, (void)e;
  EXPECT_EQ(entries, 2);
  // A backup that does not exist yet gets the computed name beside the file.
  std::filesystem::remove(d.file("Src/hello.bak"));
  ASSERT_TRUE(SaveEditText(t, "HELLO.PAS", d.file("Src/hello.pas")).Ok);
  EXPECT_EQ(ReadFile(d.file("Src/HELLO.BAK")), "new");
}

TEST(EditorFile, SaveKeepsThePermissionsOfTheFile) {
  TempDir d;
  std::string name = d.file("secret.pas");
  WriteFile(name, "old");
  ASSERT_EQ(::chmod(name.c_str(), 0600), 0);
  IDE_EditTextType t;
  t.SetText("new");
  ASSERT_TRUE(SaveEditText(t, name).Ok);
  struct stat st;
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadFile(name), "new");
}

TEST(EditorFile, SavingABackupNamedFileMakesNoBackupOfItself) {
  TempDir d;
  WriteFile(d.file("X.BAK"), "old");
  IDE_EditTextType t;
  t.SetText("new");
  ASSERT_TRUE(SaveEditText(t, d.file("X.BAK")).Ok);
  EXPECT_EQ(ReadFile(d.file("X.BAK")), "new");
}

// A failed save is reported; the file on disk and its backup stay as they were.
TEST(EditorFile, FailedSaveKeepsFileAndBackup) {
  TempDir d;
  IDE_EditTextType t;
  t.SetText("text");
  std::string missing = d.file("NODIR/X.PAS");
  EditFileStatus st = SaveEditText(t, missing);
  EXPECT_FALSE(st.Ok);
  EXPECT_EQ(st.Message, "Error saving " + missing + ": No such file or directory");

  std::filesystem::create_directory(d.file("D.PAS"));
  st = SaveEditText(t, d.file("D.PAS"));
  EXPECT_EQ(st.Message, "Error saving " + d.file("D.PAS") + ": is a directory");

  WriteFile(d.file("F.PAS"), "old");
  WriteFile(d.file("F.BAK"), "older");
  std::filesystem::create_directory(d.file("F.PAS.$$$"));  // the new text cannot be written
  st = SaveEditText(t, d.file("F.PAS"));
  EXPECT_FALSE(st.Ok);
  EXPECT_EQ(st.Message, "Error saving " + d.file("F.PAS") + ": Is a directory");
  EXPECT_EQ(ReadFile(d.file("F.PAS")), "old");
  EXPECT_EQ(ReadFile(d.file("F.BAK")), "older");
  EXPECT_EQ(t.Text, "text");
}

TEST(EditorFile, InsertBinaryFileTypesAConstantArray) {
  TempDir d;
  std::string data;
  for (int i = 0; i < 17; ++i) data += static_cast<char>(i * 15);
  WriteFile(d.file("data.bin"), data);
  IDE_EditTextType t;
  EditorSettings s;
  ASSERT_TRUE(InsertBinaryFile(t, d.file("DATA.BIN"), s).Ok);
  EXPECT_EQ(t.Text,
            "\nConst DATA_BIN_data: Array[0..16] of byte =(\n"
            "  $00,$0F,$1E,$2D,$3C,$4B,$5A,$69,$78,$87,$96,$A5,$B4,$C3,$D2,$E1,\n"
            "  $F0);\n");
  EXPECT_EQ(t.pTextCX, 2);  // auto-indent after the last line break
  EXPECT_EQ(t.pTextCY, 4);
}

TEST(EditorFile, InsertBinaryFileThatDoesNotFitInsertsNothing) {
  TempDir d;
  WriteFile(d.file("x.bin"), std::string(40, 'a'));
  IDE_EditTextType t;
  t.TextLimit = 100;
  t.SetText("keep");
  t.pTextCX = 2;
  EditorSettings s;
  std::string name = d.file("X.BIN");
  EditFileStatus st = InsertBinaryFile(t, name, s);
  EXPECT_FALSE(st.Ok);
  EXPECT_EQ(st.Message, "Not enough room in the text for " + name);
  EXPECT_EQ(t.Text, "keep");
  EXPECT_EQ(t.pTextCX, 2);
  st = InsertBinaryFile(t, d.file("NONE.BIN"), s);  // a missing file inserts nothing
  EXPECT_TRUE(st.Ok);
  EXPECT_FALSE(st.Existed);
  EXPECT_EQ(t.Text, "keep");
}

}  // namespace
}  // namespace zyk
