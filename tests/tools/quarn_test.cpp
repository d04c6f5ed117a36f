// quarn: the built program turns text sources into definition images that
// are compared byte for byte with images laid out here; usage and failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "test_support.h"

namespace {

// Runs the built quarn program on NAME.src in a temporary directory and checks its exit code, its
// output and the NAME.def it writes. Image lays out the expected record independently of the
// program, and Lines splits the shipped NASM source so that it can pass through Image too. The
// remaining tests cover the naming of the output, its replacement, and the exit codes for bad
// usage, unreadable input and unwritable output.
constexpr int kFields = 32;

// The image of a record: per field a length byte and the field's full width
// (40 for the description, 20 for the others), unused bytes zero.
std::string Image(const std::vector<std::string>& values) {
  std::string out;
  for (int i = 0; i < kFields; ++i) {
    // The record size follows from these widths: 1 + 40 for the description and 31 times 1 + 20
    // for the others, 41 + 651 = 692 bytes.
    size_t width = i == 0 ? 40 : 20;
    // Fields without a value still take their full width, with a zero length byte. Values beyond
    // the 32nd are never looked at.
    std::string v = i < static_cast<int>(values.size()) ? values[i] : "";
    out += static_cast<char>(v.size());
    out += v;
    // A value must not be longer than its field: the unsigned subtraction would wrap to a huge
    // count. Callers therefore pass values that are already cut.
    out += std::string(width - v.size(), '\0');
  }
  return out;
}

// The arguments are appended as they stand, so they must begin with a blank: " T" runs "quarn T".
// The directory is not quoted either, so its path must hold no blanks. Changing into it lets the
// tests use bare names.
zyktest::RunResult Quarn(const std::string& dir, const std::string& args) {
  return zyktest::RunCommand("cd " + dir + " && " + zyktest::BinDir() + "/quarn" + args);
}

TEST(QuarnTest, BuildsTheRecordImage) {
  const std::string k21 = "ABCDEFGHIJKLMNOPQRSTU";  // one too many for a field
  const std::string k45(45, 'd');
  struct Case {
    const char* what;
    std::string source;
    std::vector<std::string> fields;
  };
  // The excess of a long line is dropped, not carried into the next field: after the 45-character
  // description, X still lands in the second field. In the last row D and f1 to f31 fill the 32
  // fields, so f32 to f40 vanish.
  const Case cases[] = {
      {"only the description", "My assembler\n", {"My assembler"}},
      {"description cut at 40", k45 + "\nX\n", {k45.substr(0, 40), "X"}},
      {"long line cut, next field from next line", "D\n" + k21 + "\nnext\n",
       {"D", k21.substr(0, 20), "next"}},
      {"empty line gives an empty field", "D\n\nX\n", {"D", "", "X"}},
      {"blanks and case kept, CR LF lines", "D\r\n  Mixed Case \r\n", {"D", "  Mixed Case "}},
      {"last line without line end", "D\nA\nB", {"D", "A", "B"}},
      {"lines past the record are ignored", std::string("D\n") + [] {
         std::string s;
         for (int i = 1; i <= 40; ++i) s += "f" + std::to_string(i) + "\n";
         return s;
       }(),
       [] {
         std::vector<std::string> v = {"D"};
         for (int i = 1; i < kFields; ++i) v.push_back("f" + std::to_string(i));
         return v;
       }()},
  };
  for (const Case& c : cases) {
    // A new directory for each row, so a T.def left by an earlier row cannot satisfy the
    // comparison.
    zyktest::TempDir dir;
    zyktest::WriteFile(dir.file("T.src"), c.source);
    zyktest::RunResult r = Quarn(dir.path(), " T");
    EXPECT_EQ(r.exitCode, 0) << c.what;
    EXPECT_EQ(r.output, "") << c.what;
    EXPECT_EQ(zyktest::ReadFile(dir.file("T.def")), Image(c.fields)) << c.what;
  }
}

// The suffixes are appended to the name, not swapped for its extension: a.txt reads a.txt.src and
// writes a.txt.def.
TEST(QuarnTest, NameWithExtensionGetsASecondOne) {
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("a.txt.src"), "Desc\nH1\n");
  zyktest::RunResult r = Quarn(dir.path(), " a.txt");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(zyktest::ReadFile(dir.file("a.txt.def")), Image({"Desc", "H1"}));
}

TEST(QuarnTest, ExistingOutputIsReplaced) {
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("R.src"), "New\n");
  // Longer than the 692-byte record, so writing over the old file without truncating it would
  // leave 308 stray bytes at the end.
  zyktest::WriteFile(dir.file("R.def"), std::string(1000, 'x'));
  EXPECT_EQ(Quarn(dir.path(), " R").exitCode, 0);
  EXPECT_EQ(zyktest::ReadFile(dir.file("R.def")), Image({"New"}));
}

// Drops carriage returns wherever they stand, keeps empty lines, and keeps a last line without a
// line end. "D\r\n\r\nX" gives "D", "" and "X"; a final newline adds no extra line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (char ch : text) {
    if (ch == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else if (ch != '\r') {
      cur += ch;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

TEST(QuarnTest, NasmSourceGivesTheShippedDefinition) {
  zyktest::TempDir dir;
  // Found without regard to case: the argument NASM reads nasm.src.
  std::string source = zyktest::ReadFile(zyktest::SourceDir() + "/targets/NASM.src");
  ASSERT_FALSE(source.empty());
  zyktest::WriteFile(dir.file("nasm.src"), source);
  zyktest::RunResult r = Quarn(dir.path(), " NASM");
  EXPECT_EQ(r.exitCode, 0);
  std::string def = zyktest::ReadFile(dir.file("NASM.def"));
  EXPECT_EQ(def.size(), 692u);
  // Lines does not cut, so this holds only while each line of the shipped source fits its field.
  EXPECT_EQ(def, Image(Lines(source)));
  // The definition that stands beside the built programs must equal the one made just now from the
  // source.
  EXPECT_EQ(zyktest::ReadFile(zyktest::BinDir() + "/NASM.def"), def);
}

TEST(QuarnTest, UsageAndUnreadableInput) {
  zyktest::TempDir dir;
  // A directory named like a source exists but cannot serve as one; it must give the same message
  // and code as a missing file.
  std::filesystem::create_directory(dir.file("D.src"));
  struct Case {
    const char* args;
    int code;
    const char* output;
  };
  const Case cases[] = {
      {"", 1, "quarn <name>\n"},
      {" X", 2, "Error opening: X.src\n"},
      {" D", 2, "Error opening: D.src\n"},
  };
  for (const Case& c : cases) {
    zyktest::RunResult r = Quarn(dir.path(), c.args);
    EXPECT_EQ(r.exitCode, c.code) << c.args;
    EXPECT_EQ(r.output, c.output) << c.args;
  }
  // A failed open of the input must not leave an output file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.file("X.def")));
}

TEST(QuarnTest, OutputThatCannotBeWrittenIsARunTimeFailure) {
  zyktest::TempDir dir;
  zyktest::WriteFile(dir.file("W.src"), "Desc\n");
  // A directory in the place of the output makes creating it fail even for a user whom file
  // permissions would not stop.
  std::filesystem::create_directory(dir.file("W.def"));
  zyktest::RunResult r = Quarn(dir.path(), " W");
  EXPECT_EQ(r.exitCode, 255);
  // The first three bytes are the UTF-8 form of U+25A0, a black square.
  EXPECT_EQ(r.output, "\xE2\x96\xA0 Error: #5 File access denied (1)\n");
}

}  // namespace
