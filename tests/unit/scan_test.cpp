// Scanner tests: token kinds and values over small sources, comments in each
// mode, line counting for every line-end convention, and the exact messages
// of the scanner's errors.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ZYK_err.h"
#include "ZYK_prep.h"
#include "ZYK_scan.h"
#include "ZYK_switch.h"
#include "report_capture.h"

using namespace zyk;

namespace {

using zyktest::Failure;
using zyktest::ErrorText;
using zyktest::Fails;
using zyktest::LineErrorText;
using zyktest::StartScanner;

struct Tok {
  Token t;
  std::string s;
  bool operator==(const Tok&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Tok& k) {
  return o << int(k.t) << ":'" << k.s << "'";
}

// Every token up to the "." that follows the end of the source.
std::vector<Tok> Tokens(const std::string& src) {
  StartScanner(src);
  std::vector<Tok> out;
  for (int guard = 0; guard < 1000; ++guard) {
    if (Scan.current_token == _period && AtEndOfSource()) return out;
    out.push_back({Scan.current_token, Scan.current_string});
    GetToken();
  }
  ADD_FAILURE() << "no end of source in " << src;
  return out;
}

// Records the progress calls of the scanner.
class LineSink : public ConsoleDiagnostics {
 public:
  std::vector<int32_t> shown;
  void ShowLineNum(int32_t line) override { shown.push_back(line); }
};

// Swallows the reports; the failure still unwinds by Abandoned.
class QuietSink : public ConsoleDiagnostics {
 public:
  void LineError(const std::string&, int32_t, const std::string&) override {}
  void Error(const std::string&) override {}
};

class ScanTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetScanner();
    InitPreProcessor();
    Sw = Switches{};
    Diag.SourceName = "TEST.PAS";
  }
  void TearDown() override {
    SetDiagnosticsSink(nullptr);
    Sw = Switches{};
  }
};

TEST_F(ScanTest, TokenKindsAndTexts) {
  struct Case {
    std::string src;
    std::vector<Tok> want;
  } cases[] = {
      {"begin BEGIN Begin Begin1",
       {{_begin, "begin"}, {_begin, "BEGIN"}, {_begin, "Begin"}, {_name, "Begin1"}}},
      {"_x1 x_Y unit", {{_name, "_x1"}, {_name, "x_Y"}, {_unit_, "unit"}}},
      {"1..10", {{_integer_constant, "1"}, {_period2, ".."}, {_integer_constant, "10"}}},
      {":= <= >= <> := : = < >",
       {{_assign, ":="}, {_less_eq, "<="}, {_greater_eq, ">="}, {_not_eq, "<>"}, {_assign, ":="},
        {_colon, ":"}, {_equal, "="}, {_less, "<"}, {_greater, ">"}}},
      {"a...b", {{_name, "a"}, {_period2, ".."}, {_period, "."}, {_name, "b"}}},
      {"@^[],+*;()", {{_at, "@"}, {_ptr, "^"}, {_lbracket, "["}, {_rbracket, "]"}, {_comma, ","},
                      {_plus, "+"}, {_mul, "*"}, {_separator, ";"}, {_lparen, "("}, {_rparen, ")"}}},
      {"? } !", {{_unknown, "?"}, {_unknown, "}"}, {_unknown, "!"}}},
      {"a--b\nc", {{_name, "a"}, {_name, "c"}}},
      {"a - b", {{_name, "a"}, {_minus, "-"}, {_name, "b"}}},
      {"x // y", {{_name, "x"}, {_slash, "/"}, {_slash, "/"}, {_name, "y"}}},
      {"(*)x (* a *) y { b } z", {{_name, "x"}, {_name, "y"}, {_name, "z"}}},
      {"(* a (* b *) c *) d", {{_name, "d"}}},
      {"(* a { b *) c } d", {{_name, "d"}}},
      {"{ { } x }", {{_name, "x"}, {_unknown, "}"}}},
      {"'It''s' #65 'a'#13#10 '' #$41'b'",
       {{_string_constant, "It's"}, {_char_constant, "A"}, {_string_constant, "a\r\n"},
        {_string_constant, ""}, {_string_constant, "Ab"}}},
      {"'x' 'y'", {{_char_constant, "x"}, {_char_constant, "y"}}},
      {"end", {{_end, "end"}}},
      {"end.", {{_end, "end"}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.src), c.want) << c.src;
}

TEST_F(ScanTest, TheEndOfTheSourceGivesPeriodsForEver) {
  // The last character is kept; after it only single "." tokens follow.
  for (std::string src : {"begin end", "begin end\n", "begin end.\n", "begin end\r\n"}) {
    StartScanner(src);
    GetToken();
    EXPECT_EQ(Scan.current_token, _end) << src;
    for (int i = 0; i < 3; ++i) {
      GetToken();
      EXPECT_EQ(Scan.current_token, _period) << src;
      EXPECT_EQ(Scan.current_string, ".") << src;
    }
    EXPECT_TRUE(AtEndOfSource());
  }
}

TEST_F(ScanTest, NumberValues) {
  struct Case {
    std::string src;
    Token t;
    int32_t number;
    double real;
  } cases[] = {
      {"123", _integer_constant, 123, 0},
      {"2147483647", _integer_constant, 2147483647, 0},
      {"2147483648", _integer_constant, -2147483647 - 1, 0},  // a Cardinal constant
      {"4294967295", _integer_constant, -1, 0},
      {"$FF", _integer_constant, 255, 0},
      {"$ff", _integer_constant, 255, 0},
      {"$FFFFFFFF", _integer_constant, -1, 0},
      {"1E5h", _integer_constant, 0x1E5, 0},
      {"0E0h", _integer_constant, 0xE0, 0},
      {"0EBh", _integer_constant, 0xEB, 0},
      {"1.5", _real_constant, 0, 1.5},
      {"1E3", _real_constant, 0, 1000},
      {"1.5E-3", _real_constant, 0, 0.0015},
      {"2.5e2", _real_constant, 0, 250},
      {"1E-3", _real_constant, 0, 0.001},
      {"#65", _char_constant, 65, 0},
      {"#256", _char_constant, 256, 0},
  };
  for (const Case& c : cases) {
    StartScanner(c.src);
    EXPECT_EQ(Scan.current_token, c.t) << c.src;
    EXPECT_EQ(Scan.current_number, c.number) << c.src;
    if (c.t == _real_constant) {
      EXPECT_DOUBLE_EQ(Scan.current_float, c.real) << c.src;
    }
  }
  StartScanner("#256");
  EXPECT_EQ(Scan.current_string, std::string(1, '\0'));
  StartScanner("3000000000");
  EXPECT_TRUE(Scan.cardinalNumber);
  StartScanner("2147483647");
  EXPECT_FALSE(Scan.cardinalNumber);
}

TEST_F(ScanTest, InvalidNumbers) {
  for (std::string src : {"1.5E+3", "4294967296", "#", "'a'#", "#$", "$", "1E", "$123456789", "1E999",
                          "#1A", "0EF"}) {
    Failure f = Fails([&] { StartScanner(src); });
    EXPECT_EQ(f.code, 1) << src;
    EXPECT_EQ(f.output, ErrorText("Invalid number")) << src;
  }
}

TEST_F(ScanTest, CommentModes) {
  struct Case {
    bool nested, cstyle;
    std::string src;
    std::vector<Tok> want;
  } cases[] = {
      {true, false, "{ { } x } y", {{_name, "y"}}},
      {true, false, "{ (* } x *) y", {{_name, "y"}}},
      {false, false, "{ (* } x", {{_name, "x"}}},
      {false, true, "a // b\nc", {{_name, "a"}, {_name, "c"}}},
      {false, true, "a /* b (* c *) { d } */ e", {{_name, "a"}, {_name, "e"}}},
      {false, true, "/* /* */ x", {{_name, "x"}}},  // "/*" opens no inner level
      {false, true, "/*/ x", {{_name, "x"}}},
      {false, false, "a /* b */",
       {{_name, "a"}, {_slash, "/"}, {_mul, "*"}, {_name, "b"}, {_mul, "*"}, {_slash, "/"}}},
      {false, false, "a { never closed", {{_name, "a"}}},
      {true, true, "a (* (* open", {{_name, "a"}}},
      {false, true, "a // to the end", {{_name, "a"}}},
  };
  for (const Case& c : cases) {
    Sw.NestedComments = c.nested;
    Sw.CstyleComments = c.cstyle;
    EXPECT_EQ(Tokens(c.src), c.want) << c.src;
  }
}

TEST_F(ScanTest, DeepCommentNestingEndsAtEndOfFile) {
  std::string src = "a ";
  for (int i = 0; i < 200000; ++i) src += "(*{";
  EXPECT_EQ(Tokens(src), (std::vector<Tok>{{_name, "a"}}));
}

TEST_F(ScanTest, LineEndsAreCountedOnceEach) {
  struct Case {
    std::string src;
    int32_t line;  // LineCount when the name "z" has been read
    bool cstyle;
  } cases[] = {
      {"a\r\nb\r\nz", 3, false}, {"a\nb\nz", 3, false},       {"a\rb\rz", 3, false},
      {"a\r\n\n\rz", 4, false},  {"{\n\n} z", 3, false},      {"(*\r\n*) z", 2, false},
      {"a // c\nz", 2, true},    {"a -- c\r\n--\r\nz", 3, false}, {"\n\nz", 3, false},
  };
  for (const Case& c : cases) {
    LineSink sink;
    SetDiagnosticsSink(&sink);
    Sw.CstyleComments = c.cstyle;
    StartScanner(c.src);
    while (Scan.current_string != "z" && !AtEndOfSource()) GetToken();
    EXPECT_EQ(Scan.current_string, "z") << c.src;
    EXPECT_EQ(Diag.LineCount, c.line) << c.src;
    std::vector<int32_t> want;
    for (int32_t l = 2; l <= c.line; ++l) want.push_back(l);
    EXPECT_EQ(sink.shown, want) << c.src;
    SetDiagnosticsSink(nullptr);
  }
}

TEST_F(ScanTest, NewLineIsSetByLineEndsAndClearedByMatch) {
  StartScanner("a b\nc");
  EXPECT_FALSE(Scan.NewLine);
  Match(_name);  // the look-ahead after "b" is the line end
  EXPECT_TRUE(Scan.NewLine);
  Match(_name);
  EXPECT_FALSE(Scan.NewLine);
}

TEST_F(ScanTest, AsmModeDeliversLineEnds) {
  struct Case {
    std::string src;
    std::vector<Tok> want;
  } cases[] = {
      {"mov eax, 1\r\nret",
       {{_name, "mov"}, {_name, "eax"}, {_comma, ","}, {_integer_constant, "1"}, {_unknown, "\r"},
        {_unknown, "\n"}, {_name, "ret"}}},
      {"nop -- note\nret", {{_name, "nop"}, {_unknown, "\n"}, {_name, "ret"}}},
      {"\tnop\t\n", {{_name, "nop"}, {_unknown, "\n"}}},
  };
  for (const Case& c : cases) {
    OpenSourceText(c.src);
    Scan.asmmode = true;
    Diag.LineCount = 1;
    GetChar();
    GetChar();
    GetToken();
    std::vector<Tok> got;
    while (!(Scan.current_token == _period && AtEndOfSource()) && got.size() < 50) {
      got.push_back({Scan.current_token, Scan.current_string});
      GetToken();
    }
    EXPECT_EQ(got, c.want) << c.src;
  }
  OpenSourceText("x");  // a fresh source is never inside an asm block
  EXPECT_FALSE(Scan.asmmode);
}

TEST_F(ScanTest, ReadersOfNamesNumbersAndLabels) {
  StartScanner("Begin1 x");
  EXPECT_EQ(GetName(), "_BEGIN1");
  EXPECT_EQ(Scan.upcase_string, "X");
  EXPECT_EQ(Scan.previous_token, _name);

  StartScanner("123 lbl ;");
  EXPECT_TRUE(MaybeLabel(Scan.current_token));
  EXPECT_EQ(GetLabel(), "_123");
  EXPECT_EQ(GetLabel(), "_LBL");
  EXPECT_FALSE(MaybeLabel(Scan.current_token));

  StartScanner("1.5 ;");
  EXPECT_DOUBLE_EQ(GetFloat(), 1.5);
  EXPECT_EQ(Scan.current_token, _separator);

  StartScanner(std::string(100, 'q'));
  std::string name = GetName();
  EXPECT_EQ(name, "_" + std::string(63, 'Q'));
}

TEST_F(ScanTest, GetNumberReadsAssemblerHex) {
  struct Case {
    std::string src;
    int32_t value;
  } cases[] = {
      {"0FFh ,", 255}, {"12h ,", 18}, {"12 ,", 12}, {"0ffH ,", 255}, {"0FFFFFFFFh ,", -1},
      {"$10 ,", 16},   {"0A ,", 10},
  };
  for (const Case& c : cases) {
    StartScanner(c.src);
    EXPECT_EQ(GetNumber(), c.value) << c.src;
    EXPECT_EQ(Scan.current_token, _comma) << c.src;
  }
}

TEST_F(ScanTest, ErrorMessagesAndLines) {
  struct Case {
    std::string src;
    std::function<void()> act;
    int line;
    std::string msg;
  } cases[] = {
      {"x\n'abc\ny", [] { GetToken(); }, 2, "String exceeds line"},
      {"x\n'abc", [] { GetToken(); }, 2, "String exceeds line"},
      {"'ab''\r\n'", nullptr, 1, "String exceeds line"},
      {"'", nullptr, 1, "String exceeds line"},
      {"x\n\ny", [] { Match(_name); Match(_separator); }, 3, "; expected"},
      {"begin", [] { Match(_name); }, 1, " expected"},
      {"begin", [] { Match(_end); }, 1, "END expected"},
      {"x", [] { Match(Token(kTokenCount + 3)); }, 1, "Unknown token, compiler error!"},
      {"x", [] { Match(_name); Match(Token(kTokenCount)); }, 1, "Unknown token, compiler error!"},
      {"begin", [] { GetName(); }, 1, "identifier expected"},
      {"\n;", [] { GetLabel(); }, 2, "identifier or integer constant expected"},
  };
  for (const Case& c : cases) {
    Failure f = Fails([&] {
      StartScanner(c.src);
      if (c.act) c.act();
    });
    EXPECT_EQ(f.code, 75) << c.src;
    EXPECT_EQ(f.output, LineErrorText(c.line, c.msg)) << c.src;
  }
}

TEST_F(ScanTest, LongTextsAreCut) {
  StartScanner("'" + std::string(300, 's') + "'");
  EXPECT_EQ(Scan.current_string, std::string(255, 's'));
  StartScanner(std::string(300, 'w'));
  EXPECT_EQ(Scan.current_string.size(), 255u);
  EXPECT_EQ(Scan.current_token, _name);
}

TEST_F(ScanTest, PreviousTokenSurvivesDirectives) {
  StartScanner("a {$IFDEF ZYKV050} ; {$ENDIF}");
  GetToken();
  EXPECT_EQ(Scan.current_token, _separator);
  EXPECT_EQ(Scan.previous_token, _name);
}

TEST_F(ScanTest, CaseConversionAndNumbers) {
  EXPECT_EQ(ToUpper("aZ_1\xE4"), "AZ_1\xE4");
  EXPECT_EQ(ToLower("aZ_1\xC4"), "az_1\xC4");
  EXPECT_EQ(Numb(-5), "-5");
  EXPECT_EQ(Numb(INT32_MIN), "-2147483648");
  struct Case {
    std::string text;
    bool ok;
    int32_t value;
  } cases[] = {
      {"0", true, 0},         {"-2147483648", true, INT32_MIN}, {"2147483648", false, 0},
      {"$7fffffff", true, INT32_MAX}, {"-$10", true, -16},       {"", false, 0},
      {"$", false, 0},        {"1M", false, 0},                 {"$$1", false, 0},
      {"12 ", false, 0},
  };
  for (const Case& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(ConvertInteger(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST_F(ScanTest, SpellingTableWordsTheTokens) {
  EXPECT_STREQ(TokenName[_program], "PROGRAM");
  EXPECT_STREQ(TokenName[_period2], "..");
  EXPECT_STREQ(TokenName[_absolute], "ABSOLUTE");
  EXPECT_STREQ(TokenName[_name], "");
  EXPECT_EQ(int(_name), 86);
  // Every spelled keyword reads back as its own token in any case.
  for (int i = 0; i < kTokenCount; ++i) {
    std::string s = TokenName[i];
    if (s.empty() || !(s[0] >= 'A' && s[0] <= 'Z')) continue;
    StartScanner(ToLower(s));
    EXPECT_EQ(Scan.current_token, Token(i)) << s;
  }
}

// Garbage made of the characters that matter to the scanner and the
// directives always reaches the end of the source or a reported error.
TEST_F(ScanTest, AnyInputEndsOrFails) {
  QuietSink quiet;
  SetDiagnosticsSink(&quiet);
  std::mt19937 rng(7);
  const std::string alphabet = "{}$()*/-'#.\r\n +Ee0123456789AFhx:=<>IFDEFELSNM";
  for (int round = 0; round < 20000; ++round) {
    std::string src = round % 3 ? "" : "{$IFDEF ";
    for (int i = int(rng() % 30); i > 0; --i)
      src += rng() % 8 ? alphabet[rng() % alphabet.size()] : char(rng() % 256);
    InitPreProcessor();
    Sw.NestedComments = rng() % 2;
    Sw.CstyleComments = rng() % 2;
    int steps = 0;
    zyktest::Returns([&] {
      StartScanner(src);
      while (!(Scan.current_token == _period && AtEndOfSource()) && ++steps < 1000) GetToken();
    });
    ASSERT_LT(steps, 1000) << src;
  }
}

}  // namespace
