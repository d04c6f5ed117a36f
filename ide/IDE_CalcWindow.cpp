// The calculator: the expression parser and the window.
#include "IDE_CalcWindow.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace zyk {

namespace {

// Recursive descent: Expression calls Term, Term calls Factor, and Factor calls Expression again
// for brackets. All share the position i, and a false result means that error holds the reason.
// The text is held by reference and must outlive the parser.
struct CalcParser {
  const std::string& s;
  size_t i = 0;
  std::string error;

  void Blanks() {
    while (i < s.size() && s[i] == ' ') ++i;
  }
  // The word must be given in lower case; setting bit 0x20 folds the input's letters. A letter or
  // digit straight after it spoils the match, so "7 div2" has no operator, and i moves past blanks
  // only.
  bool Word(const char* w) {
    Blanks();
    size_t n = 0;
    while (w[n] && i + n < s.size() && (s[i + n] | 0x20) == w[n]) ++n;
    if (w[n] || (i + n < s.size() && std::isalnum(static_cast<unsigned char>(s[i + n])))) return false;
    i += n;
    return true;
  }
  bool Char(char c) {
    Blanks();
    if (i < s.size() && s[i] == c) return ++i, true;
    return false;
  }
  bool Fail(const std::string& why) {
    // The first reason is kept, being the one nearest the cause.
    if (error.empty()) error = why;
    return false;
  }
  // number = digits [ "." digits ] | "$" hexdigits
  bool Number(double& v) {
    Blanks();
    const int base = Char('$') ? 16 : 10;
    size_t start = i;
    v = 0;
    for (; i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])); ++i) {
      const int d = std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0' : (s[i] | 0x20) - 'a' + 10;
      // A hex letter ends a decimal number: "12a" reads 12 and leaves the "a" for CalcEvaluate to
      // reject.
      if (d >= base) break;
      v = v * base + d;
    }
    // Catches a lone "$" and also ".5", since a digit must come before the point.
    if (i == start) return Fail("Number expected");
    if (base == 10 && i < s.size() && s[i] == '.') {
      double scale = 0.1;
      for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, scale /= 10) v += (s[i] - '0') * scale;
    }
    return true;
  }
  // factor = number | "(" expression ")" | "-" factor
  bool Factor(double& v) {
    // Calls itself, so "--3" is 3 and "2*-3" is -6.
    if (Char('-')) {
      if (!Factor(v)) return false;
      v = -v;
      return true;
    }
    if (Char('(')) return Expression(v) && (Char(')') || Fail("')' expected"));
    return Number(v);
  }
  // term = factor { ("*" | "/" | "div" | "mod") factor }
  bool Term(double& v) {
    if (!Factor(v)) return false;
    for (;;) {
      // Each test runs only when the ones before it failed, so one operator at most is consumed
      // per round.
      const bool mul = Char('*'), div = !mul && Char('/');
      const bool idiv = !mul && !div && Word("div"), mod = !mul && !div && !idiv && Word("mod");
      if (!mul && !div && !idiv && !mod) return true;
      double r;
      if (!Factor(r)) return false;
      if (!mul && r == 0) return Fail("Division by zero");
      // Works left to right: "7 div 2 * 3" is 9. div cuts the quotient towards zero (-7 div 2 is
      // -3); mod cuts both operands first, so 7.9 mod 2.5 is 1.
      if (mul) v *= r;
      else if (div) v /= r;
      else if (idiv) v = std::trunc(v / r);
      else v = std::fmod(std::trunc(v), std::trunc(r));
    }
  }
  // expression = term { ("+" | "-") term }
  bool Expression(double& v) {
    // Terms are complete before they are added, so "2+3*4" is 14, and "10-4-3" is 3.
    if (!Term(v)) return false;
    for (;;) {
      const bool plus = Char('+'), minus = !plus && Char('-');
      if (!plus && !minus) return true;
      double r;
      if (!Term(r)) return false;
      v = plus ? v + r : v - r;
    }
  }
};

std::string ShowValue(double v) {
  char buf[64];
  // Below 9e15 a double holds whole numbers exactly and the cast to long long fits. 255 shows as
  // "255  ($FF)", and -1 in hex as sixteen F digits. Larger, fractional and non-finite values take
  // the other branch.
  if (std::fabs(v) < 9e15 && v == std::trunc(v)) {
    const long long n = static_cast<long long>(v);
    std::snprintf(buf, sizeof buf, "%lld  ($%llX)", n, static_cast<unsigned long long>(n));
  } else {
    std::snprintf(buf, sizeof buf, "%.12g", v);
  }
  return buf;
}

}  // namespace

bool CalcEvaluate(const std::string& text, double& value, std::string& error) {
  CalcParser p{text, 0, {}};
  bool ok = p.Expression(value);
  p.Blanks();
  // A valid start is not enough: "2 3" stops after 2 and fails with "Unexpected '3'". Use value
  // only when the result is true.
  if (ok && p.i < text.size()) ok = p.Fail("Unexpected '" + text.substr(p.i, 1) + "'");
  error = p.error;
  return ok;
}

void CALCWindowType::Init() {
  InitDialog(255, 255, 44, 9, "Calculator");
  pOKButton = Insert(NewButton(17, 6, 8, "~C~lose", dc_OK));
  auto field = std::make_unique<IDE_ItemTextType>();
  // The field is tied to Expression, which HandleEvent evaluates.
  field->init(3, 2, 36, 1, &Expression, "~EE~Fxpression");
  field->NamesFile = false;
  Insert(std::move(field));
  EnterDesktop();
}

void CALCWindowType::Paint() {
  IDE_DialogWindowType::Paint();
  IDE_WriteXY(static_cast<int16_t>(Xo + 3), static_cast<int16_t>(Yo + 4), ("= " + Result).substr(0, 38), cText);
}

void CALCWindowType::HandleEvent(IDE_EventType& e) {
  IDE_DialogWindowType::HandleEvent(e);
  if (Closed || e.What != IDE_EventType::ev_Command) return;
  // Leaving the field triggers the calculation and keeps the window open; other commands go to
  // CloseOnCommand.
  if (e.Command != dc_ItemExit) {
    CloseOnCommand(e);
    return;
  }
  e.Clear();
  double v = 0;
  std::string error;
  Result = CalcEvaluate(Expression, v, error) ? ShowValue(v) : error;
  IDE_RepaintFront();
}

void OpenCalcWindow() { (new CALCWindowType)->Init(); }

}  // namespace zyk
