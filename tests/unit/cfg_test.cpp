// Configuration reader: small texts give target tables, selections and
// argument lists; faulty ones give their exact messages; the file is found
// along the current directory, ZYK, ZYK's BIN and PATH.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "ZYK_cfg.h"
#include "ZYK_err.h"
#include "ZYK_prep.h"
#include "report_capture.h"
#include "test_support.h"

namespace zyk {
namespace {

// Feeds configuration texts to the reader and compares the resulting target table, the selected
// target, the argument list or the error message. The reader leaves its results in the globals Cfg
// and Prep, and Capture clears the symbols and turns a fatal exit into an exit code with the
// printed text. Dump flattens a target into one string so that whole tables can be compared at
// once. The search tests build directories with files of differing names and check which one is
// taken and in what order.
std::string Dump(const configrec& r) {
  return r.target + "|" + r.comment + "|" + r.systemunit + "|" + r.assembler + "|" + r.linker + "|" +
         r.tool + "|" + r.asmdef;
}

std::vector<std::string> Dumps() {
  std::vector<std::string> out;
  for (const configrec& r : Cfg.targets) out.push_back(Dump(r));
  return out;
}

struct Outcome {
  int exitCode = 0;  // 0 when the reader returned
  std::string printed;
};

// The symbols are cleared first because the reader adds the target's name to them, and names from
// an earlier case would remain.
Outcome Capture(const std::function<void()>& read) {
  Prep.symbols.clear();
  zyktest::Failure f = zyktest::Fails(read);
  // Fails gives the code -1 when the function returned without exiting, which becomes 0 here.
  return {f.code == -1 ? 0 : f.code, f.output};
}

Outcome Read(const std::string& text, std::vector<std::string>& args) {
  return Capture([&] { ReadConfigText(text, args); });
}

Outcome Read(const std::string& text) {
  std::vector<std::string> args;
  return Read(text, args);
}

using zyktest::ErrorText;

std::string Targets(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "[TARGET T" + std::to_string(i) + "]\n";
  return text;
}

TEST(CfgTest, TargetTables) {
  const std::string name20 = "ABCDEFGHIJKLMNOPQRST";
  const std::string long70(70, 'c');
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> targets;
  };
  // Expected strings follow the order of Dump: target, comment, system unit, assembler, linker,
  // tool, definition file. Bare words are upper-cased and quoted ones kept. Names are cut to 15
  // characters, comments to 63 and definition files to 31. If another entry or a bracket follows
  // the equals sign, the field stays empty and that token is read as usual.
  const Case cases[] = {
      {"words are upper-cased, quoted values kept",
       "[TARGET dpmi]\nSYSTEMUNIT=system.pas\nASMDEF='Nasm.def'\n",
       {"DPMI||SYSTEM.PAS||||Nasm.def"}},
      {"every field, in any order",
       "[TARGET A]\nTOOL='t'\nLINKER='l'\nASSEMBLER='a'\nSYSTEMUNIT='s'\nCOMMENT='c'\nASMDEF='d'\n",
       {"A|c|s|a|l|t|d"}},
      {"two quotes stand for one, blanks kept", "[TARGET A]\nCOMMENT='It''s  here '\n",
       {"A|It's  here |||||"}},
      {"a tab and a semicolon do not end a word", "[TARGET A]\nASMDEF=x\ty;z\n", {"A||||||X\tY;Z"}},
      {"values are cut to their fields",
       "[TARGET " + name20 + "]\nCOMMENT='" + long70 + "'\nASMDEF='" + long70 + "'\n",
       {name20.substr(0, 15) + "|" + long70.substr(0, 63) + "|||||" + long70.substr(0, 31)}},
      {"comments after entries and between sections",
       "; head\n[TARGET A] ; the target\nLINKER='ld -o x' ; the linker\n;[TARGET B]\n",
       {"A||||ld -o x||"}},
      {"value missing after = stores nothing",
       "[TARGET A]\nCOMMENT=\nLINKER='l'\nASMDEF=[TARGET B]\nTOOL=",
       {"A||||l||", "B||||||"}},
      {"the IDE's sections and stray tokens are skipped",
       "x = y\n[IDE]\nNONAME=NONAME\nCOMMENT=3\n[COLOR]\nSYNTAX.CO=$0E\n] =\n[TARGET A]\nTOOL=t\n",
       {"A|||||T|"}},
      {"sixteen targets fit", Targets(16), [] {
         std::vector<std::string> v;
         for (int i = 1; i <= 16; ++i) v.push_back("T" + std::to_string(i) + "||||||");
         return v;
       }()},
  };
  for (const Case& c : cases) {
    Outcome o = Read(c.text);
    EXPECT_EQ(o.exitCode, 0) << c.what << ": " << o.printed;
    EXPECT_EQ(Dumps(), c.targets) << c.what;
  }
}

TEST(CfgTest, SelectsATargetAndDefinesItsName) {
  struct Case {
    const char* what;
    std::string text;
    int selected;
    std::string target;
  };
  // Only targets read before the TARGET entry can be chosen, so the order of sections matters. A
  // name that matches none takes the last target read so far, which is why TARGET=Lin misses the
  // quoted 'Lin' and gives X. Both names are cut to 15 characters before they are compared.
  const Case cases[] = {
      {"by name", "[TARGET A]\n[TARGET B]\n[TARGET C]\n[COMPILER]\nTARGET=b\n", 2, "B"},
      {"unknown name: the last target", "[TARGET A]\n[TARGET B]\n[COMPILER]\nTARGET=NONE\n", 2, "B"},
      {"the last read so far", "[TARGET A]\n[COMPILER]\nTARGET=NONE\n[TARGET B]\n", 1, "A"},
      {"compiler section first: nothing", "[COMPILER]\nTARGET=A\n[TARGET A]\n", 0, ""},
      {"no compiler section: nothing", "[TARGET A]\n", 0, ""},
      {"a later entry replaces the choice",
       "[TARGET A]\n[TARGET B]\n[COMPILER]\nTARGET=A\nTARGET=B\n[COMPILER]\nTARGET=A\n", 1, "A"},
      {"first match wins", "[TARGET A]\nCOMMENT='1'\n[TARGET A]\n[TARGET B]\n[COMPILER]\nTARGET=A\n", 1, "A"},
      {"quoted names keep their case", "[TARGET 'Lin']\n[TARGET X]\n[COMPILER]\nTARGET=Lin\n", 2, "X"},
      {"quoted names match quoted values", "[TARGET 'Lin']\n[TARGET X]\n[COMPILER]\nTARGET='Lin'\n", 1,
       "Lin"},
      {"long names match their cut selves",
       "[TARGET ABCDEFGHIJKLMNOPQRST]\n[TARGET X]\n[COMPILER]\nTARGET=ABCDEFGHIJKLMNOPQRST\n", 1,
       "ABCDEFGHIJKLMNO"},
      {"missing value selects nothing", "[TARGET A]\n[COMPILER]\nTARGET=\nOPTIONS=\n", 0, ""},
      {"another token ends the compiler section", "[TARGET A]\n[TARGET B]\n[COMPILER]\nX\nTARGET=A\n", 0,
       ""},
  };
  for (const Case& c : cases) {
    Outcome o = Read(c.text);
    EXPECT_EQ(o.exitCode, 0) << c.what << ": " << o.printed;
    EXPECT_EQ(Cfg.selected, c.selected) << c.what;
    EXPECT_EQ(Cfg.config.target, c.target) << c.what;
    if (c.selected > 0) {
      // selected counts from 1, with 0 for no choice, so the table index is one less.
      EXPECT_EQ(Dump(Cfg.config), Dump(Cfg.targets[c.selected - 1])) << c.what;
    }
    // Exactly one name is defined per run, even where several TARGET entries changed the choice,
    // and an empty one if nothing was selected.
    EXPECT_EQ(Prep.symbols, std::vector<std::string>{c.target}) << c.what;
  }
}

TEST(CfgTest, OptionsGoInFrontOfTheArguments) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> args, result;
  };
  std::vector<std::string> many;
  // Forty words of ten characters, 400 in all, so a limit on the length of the whole command line
  // would show as missing words.
  for (int i = 0; i < 40; ++i) many.push_back("-D" + std::string(8, static_cast<char>('A' + i % 26)));
  std::vector<std::string> manyAfter = many;
  manyAfter.insert(manyAfter.begin(), {"-O3", "-SC"});
  // The words of one entry keep their order, but each entry goes in front of everything before it:
  // -A, then -B -C, gives -B -C -A p.
  const Case cases[] = {
      {"quoted words", "[COMPILER]\nOPTIONS='-O3  -Sc'\n", {"-B", "prog"}, {"-O3", "-Sc", "-B", "prog"}},
      {"a later entry goes in front", "[COMPILER]\nOPTIONS='-A'\nOPTIONS='-B -C'\n", {"p"},
       {"-B", "-C", "-A", "p"}},
      {"a word value is upper-cased", "[COMPILER]\nOPTIONS=-o3\n", {}, {"-O3"}},
      {"no typed words lost however long", "[COMPILER]\nOPTIONS='-O3 -SC'\n", many, manyAfter},
      {"an empty value adds nothing", "[COMPILER]\nOPTIONS=''\n", {"p"}, {"p"}},
  };
  for (const Case& c : cases) {
    // The reader edits the list in place, so each case works on a copy.
    std::vector<std::string> args = c.args;
    Outcome o = Read(c.text, args);
    EXPECT_EQ(o.exitCode, 0) << c.what;
    EXPECT_EQ(args, c.result) << c.what;
  }
}

TEST(CfgTest, FaultsAreReportedWithTheirLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"[TARGET A COMMENT='x'", "ZYK.INI (1) ]  expected"},
      {"[TARGET A\nCOMMENT='x'", "ZYK.INI (2) ]  expected"},
      {"; c\n\n[COMPILER TARGET=A", "ZYK.INI (3) ]  expected"},
      {"[COMPILER", "ZYK.INI (1) ]  expected"},
      {"[TARGET A]\nCOMMENT 'x'", "ZYK.INI (2) =  expected"},
      {"[TARGET A]\r\n\r\nLINKER\r\n", "ZYK.INI (4) =  expected"},
      {"[COMPILER]\nTARGET 'x'", "ZYK.INI (2) =  expected"},
      {"[TARGET A]\nASSEMBLER=nasm -f elf\n", "ZYK.INI (2) Entry expected"},
      {"[TARGET A]\nCOMMENT='x'\n'y'", "ZYK.INI (3) Entry expected"},
      {"[TARGET A]\nTARGET=B", "ZYK.INI (2) Entry expected"},
      {"[TARGET A]\nOPTIONS='-O3'", "ZYK.INI (2) Entry expected"},
      {"[TARGET A]\nDEFINE=X", "ZYK.INI (2) Entry expected"},
      {"[TARGET A]\nCOMPILER", "ZYK.INI (2) Entry expected"},
      {"[TARGET A]\n= 'x'", "ZYK.INI (2) Entry expected"},
      {"[TARGET A]\n]", "ZYK.INI (2) Entry expected"},
      {"[TARGET A]\nCOMMENT='abc\n'", "String exceeds line"},
      {"[TARGET A]\nCOMMENT='abc\r\n'", "String exceeds line"},
      {"[TARGET A]\nCOMMENT='abc", "String exceeds line"},
      {"[IDE]\nNONAME='x\n", "String exceeds line"},
      {"[TARGET]", "ZYK.INI (1) Target name expected"},
      {"[TARGET COMMENT]", "ZYK.INI (1) Target name expected"},
      {Targets(17), "ZYK.INI (17) Too many targets"},
  };
  for (const Case& c : cases) {
    Outcome o = Read(c.text);
    EXPECT_EQ(o.exitCode, 1) << c.text;
    EXPECT_EQ(o.printed, ErrorText(c.message)) << c.text;
    // The table must not grow past its limit, even when the reader stops at a target too many.
    EXPECT_LE(Cfg.targets.size(), static_cast<size_t>(kMaxTargets));
  }
}

TEST(CfgTest, ShippedConfigurationSelectsLinux) {
  std::string text = zyktest::ReadFile(zyktest::SourceDir() + "/targets/ZYK.INI");
  ASSERT_FALSE(text.empty());
  Outcome o = Read(text);
  EXPECT_EQ(o.exitCode, 0) << o.printed;
  EXPECT_EQ(Cfg.config.target, "LINUX");
  EXPECT_EQ(Cfg.config.systemunit, "SYSTEM.PAS");
  EXPECT_EQ(Cfg.config.asmdef, "NASM.def");
  EXPECT_EQ(Prep.symbols, std::vector<std::string>{"LINUX"});
}

// Runs ReadConfig from an empty current directory with ZYK and PATH set.
class ConfigSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    oldCwd_ = std::filesystem::current_path();
    for (const char* v : {"ZYK", "PATH"}) {
      const char* s = std::getenv(v);
      // Keeps an unset variable apart from an empty one, so that TearDown can remove it again
      // instead of setting it to an empty text.
      saved_.push_back({v, s ? std::optional<std::string>(s) : std::nullopt});
    }
    std::filesystem::create_directories(dir_.file("cwd"));
    // The current directory is searched first, so it must hold nothing but what a test puts there.
    std::filesystem::current_path(dir_.file("cwd"));
  }
  void TearDown() override {
    // Leaves the temporary directory before dir_ is destroyed, which happens after TearDown.
    std::filesystem::current_path(oldCwd_);
    for (auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }
  // The file holds a single target, which is selected whether or not it is called X, since an
  // unknown name takes the last target. The selected name therefore tells which file was read.
  void Put(const std::string& rel, const std::string& target) {
    std::filesystem::path p = dir_.file(rel);
    std::filesystem::create_directories(p.parent_path());
    zyktest::WriteFile(p.string(), "[TARGET " + target + "]\n[COMPILER]\nTARGET=X\n");
  }
  Outcome Search(const std::string& zyk, const std::string& path) {
    ::setenv("ZYK", zyk.c_str(), 1);
    ::setenv("PATH", path.c_str(), 1);
    // Forgets the path found by an earlier search, so that the value checked afterwards comes from
    // this one.
    Cfg.iniPath.clear();
    std::vector<std::string> args;
    return Capture([&] { ReadConfig(args); });
  }
  zyktest::TempDir dir_;
  std::filesystem::path oldCwd_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ConfigSearchTest, FindsTheFirstFileAlongThePath) {
  Put("z/bin/zyk.ini", "INBIN");
  Put("p2/Zyk.Ini", "INPATH");
  // Names are matched without regard to case, both for the bin directory and the file, and iniPath
  // keeps the spelling found on disk. ZYK's BIN comes before PATH, so INPATH is not reached.
  Outcome o = Search(dir_.file("z"), dir_.file("p1") + ":" + dir_.file("p2"));
  EXPECT_EQ(o.exitCode, 0) << o.printed;
  EXPECT_EQ(Cfg.config.target, "INBIN");
  EXPECT_EQ(Cfg.iniPath, dir_.file("z/bin/zyk.ini"));

  // Each step adds a file at an earlier place in the search and expects it to win: the ZYK
  // directory before its BIN, then the current directory before both.
  Put("z/ZYK.INI", "INZYK");
  Search(dir_.file("z"), dir_.file("p2"));
  EXPECT_EQ(Cfg.config.target, "INZYK");

  Put("cwd/ZYK.INI", "HERE");
  Search(dir_.file("z"), dir_.file("p2"));
  EXPECT_EQ(Cfg.config.target, "HERE");
  EXPECT_EQ(Cfg.iniPath, "./ZYK.INI");

  std::filesystem::remove(dir_.file("cwd/ZYK.INI"));
  // With ZYK empty and the local file gone, only PATH is left to supply the file.
  Search("", dir_.file("p2"));
  EXPECT_EQ(Cfg.config.target, "INPATH");
  EXPECT_EQ(Cfg.iniPath, dir_.file("p2/Zyk.Ini"));
}

TEST_F(ConfigSearchTest, MissingFileIsReported) {
  std::filesystem::create_directories(dir_.file("z/BIN/ZYK.INI"));  // a directory is no file
  Outcome o = Search(dir_.file("z"), dir_.file("p"));
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_EQ(o.printed, ErrorText("ZYK.INI not found"));
}

TEST_F(ConfigSearchTest, DefinitionFileAsWrittenThenAlongTheDirsThenBesideTheIni) {
  Put("ini/ZYK.INI", "X");
  zyktest::WriteFile(dir_.file("ini/Nasm.Def"), "beside");
  std::filesystem::create_directories(dir_.file("dirs"));
  zyktest::WriteFile(dir_.file("dirs/NASM.DEF"), "along");
  zyktest::WriteFile(dir_.file("cwd/HERE.DEF"), "here");
  // Run for its effect on iniPath, whose directory is the last place where a definition file is
  // looked for.
  Search(dir_.file("ini"), "");
  ASSERT_EQ(Cfg.iniPath, dir_.file("ini/ZYK.INI"));
  // The name as written wins if it opens from the current directory; the directories given come
  // next, and the one with the configuration file last.
  EXPECT_EQ(FindDefinitionFile("HERE.DEF", {dir_.file("dirs")}), "HERE.DEF");
  EXPECT_EQ(FindDefinitionFile("nasm.def"), dir_.file("ini/Nasm.Def"));
  EXPECT_EQ(FindDefinitionFile("nasm.def", {dir_.file("dirs")}), dir_.file("dirs/NASM.DEF"));
  // A file found nowhere gives back the name as it was passed.
  EXPECT_EQ(FindDefinitionFile("NOPE.DEF", {dir_.file("dirs")}), "NOPE.DEF");
  // An absolute name is not looked up along the directories, although dirs holds a file that would
  // match it.
  EXPECT_EQ(FindDefinitionFile("/nasm.def", {"/", dir_.file("dirs")}), "/nasm.def");
  EXPECT_EQ(FindDefinitionFile(""), "");
}

}  // namespace
}  // namespace zyk
