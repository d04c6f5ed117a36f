// Conditions run for real: nested and / or / not / xor / = / <> over
// boolean variables, comparisons and constants, generated as jumping code (both
// senses) and as values, assembled with nasm and checked against every
// combination of the variables.
#include <functional>
#include <random>
#include <sstream>

#include "cgexpr_fixture.h"
#include "test_support.h"

namespace cgtest {
namespace {

// One assignment of values to the variables of the expressions. The C++ evaluators read it
// directly, while the generated code gets the same values through the tables tbo, tbp and ta.
struct Env {
  bool bo, bp;
  int32_t a;
};

// The same condition twice: Pascal source and its C++ evaluation, which supplies the expected
// value, so the two must agree. Atoms with an operator carry their own parentheses because
// Pascal's and / or bind tighter than comparisons: bo and a < 5 would group as (bo and a) < 5.
struct BoolExpr {
  std::string text;
  std::function<bool(const Env&)> eval;
};

const std::vector<Env>& Envs() {
  static const std::vector<Env> envs = [] {
    std::vector<Env> v;
    // 2 * 2 * 3 = 12 rows. For each value of a exactly one of the comparisons in Atom holds: 3
    // gives a < 5, 7 gives a = 7, 9 gives a >= 9.
    for (int bo = 0; bo < 2; ++bo)
      for (int bp = 0; bp < 2; ++bp)
        for (int32_t a : {3, 7, 9}) v.push_back({bo != 0, bp != 0, a});
    return v;
  }();
  return envs;
}

BoolExpr Atom(int k) {
  switch (k) {
    case 0: return {"bo", [](const Env& e) { return e.bo; }};
    case 1: return {"bp", [](const Env& e) { return e.bp; }};
    case 2: return {"(a < 5)", [](const Env& e) { return e.a < 5; }};
    case 3: return {"(a = 7)", [](const Env& e) { return e.a == 7; }};
    case 4: return {"(a >= 9)", [](const Env& e) { return e.a >= 9; }};
    case 5: return {"true", [](const Env&) { return true; }};
    default: return {"false", [](const Env&) { return false; }};
  }
}

// Op 3 lands in the default branch as not, which uses x alone and ignores y. The evaluators are
// captured by value, since x and y end with this call.
BoolExpr Combine(int op, BoolExpr x, BoolExpr y) {
  auto fx = x.eval, fy = y.eval;
  switch (op) {
    case 0: return {"(" + x.text + " and " + y.text + ")", [=](const Env& e) { return fx(e) && fy(e); }};
    case 1: return {"(" + x.text + " or " + y.text + ")", [=](const Env& e) { return fx(e) || fy(e); }};
    case 2: return {"(" + x.text + " xor " + y.text + ")", [=](const Env& e) { return fx(e) != fy(e); }};
    case 4: return {"(" + x.text + " = " + y.text + ")", [=](const Env& e) { return fx(e) == fy(e); }};
    case 5: return {"(" + x.text + " <> " + y.text + ")", [=](const Env& e) { return fx(e) != fy(e); }};
    default: return {"(not " + x.text + ")", [=](const Env& e) { return !fx(e); }};
  }
}

// The first operand is drawn in its own statement because C++ leaves the evaluation order of
// function arguments open, and another order would change the expressions. For not, no second
// operand is drawn.
BoolExpr Random(std::mt19937& rng, int depth) {
  if (depth == 0 || rng() % 4 == 0) return Atom(static_cast<int>(rng() % 7));
  const int op = static_cast<int>(rng() % 6);
  BoolExpr x = Random(rng, depth - 1);
  return Combine(op, x, op == 3 ? x : Random(rng, depth - 1));
}

// The count is limited by the exit status, which has 8 bits: the last of 80 expressions reports at
// most 3 * 79 + 3 = 240, and more than 85 would pass 255.
std::vector<BoolExpr> Expressions() {
  // The shapes that go wrong most easily, then random ones.
  std::vector<BoolExpr> v;
  const BoolExpr lt = Atom(2), eq = Atom(3), ge = Atom(4), bo = Atom(0), bp = Atom(1);
  v.push_back(Combine(1, Combine(0, lt, bo), eq));                     // and left of or
  v.push_back(Combine(1, Combine(0, bo, bp), Combine(0, lt, eq)));     // two ands in an or
  v.push_back(Combine(0, Combine(1, lt, bo), Combine(1, eq, bp)));     // two ors in an and
  v.push_back(Combine(3, Combine(1, Combine(0, lt, bp), ge), lt));     // not over or over and
  v.push_back(Combine(2, Combine(0, bo, lt), Combine(1, bp, eq)));     // xor of and / or
  v.push_back(Combine(0, Combine(2, bo, bp), Combine(3, ge, ge)));     // xor inside and
  v.push_back(Combine(1, Combine(3, Combine(1, bo, eq), eq), bp));     // not(or) left of or
  v.push_back(Combine(4, bo, lt));                                     // boolean = comparison
  v.push_back(Combine(5, Combine(4, lt, eq), Combine(0, bo, bp)));     // comparisons of truth values
  // A fixed seed and plain % keep the list the same on each run, so a failing index can be
  // reproduced.
  std::mt19937 rng(20261231);
  while (v.size() < 80) v.push_back(Random(rng, 4));
  return v;
}

class Conditions : public CodeGen {
 protected:
  void SetUp() override {
    CodeGen::SetUp();
    Var("BQ", boolean);
  }

  // Jumping code for `text` to a fresh label, in the given sense.
  std::string Jump(const std::string& text, int32_t label, bool whenTrue) {
    return Run(text, [&] {
      pTree t = Expression();
      OptimizeTree(t);
      if (whenTrue)
        GenCondJumpTrue(t, label);
      else
        GenCondJump(t, label);
      return t;
    });
  }
};

TEST_F(Conditions, EveryNestingJumpsAndEvaluatesCorrectly) {
  if (zyktest::RunCommand("command -v nasm && command -v ld").exitCode != 0)
    GTEST_SKIP() << "nasm or ld missing";
  const std::vector<BoolExpr> exprs = Expressions();
  const std::vector<Env>& envs = Envs();
  std::ostringstream data, text;
  // Column j of each table belongs to envs[j]; the assembly loop uses cnt as the common index,
  // scaled by 4 for the dwords of ta.
  data << "tbo db";
  for (size_t j = 0; j < envs.size(); ++j) data << (j ? ", " : " ") << int(envs[j].bo);
  data << "\ntbp db";
  for (size_t j = 0; j < envs.size(); ++j) data << (j ? ", " : " ") << int(envs[j].bp);
  data << "\nta dd";
  for (size_t j = 0; j < envs.size(); ++j) data << (j ? ", " : " ") << envs[j].a;
  data << "\n";
  std::vector<std::string> listings;
  for (size_t k = 0; k < exprs.size(); ++k) {
    data << "expect" << k << " db";
    for (size_t j = 0; j < envs.size(); ++j) data << (j ? ", " : " ") << int(exprs[k].eval(envs[j]));
    data << "\n";
    // Both labels are taken before any code is generated, and the program text below defines them
    // itself as the jump targets.
    const int32_t lf = NewLabel(), lt = NewLabel();
    const std::string onFalse = Jump(exprs[k].text, lf, false);
    const std::string onTrue = Jump(exprs[k].text, lt, true);
    const std::string value = Gen("bq := " + exprs[k].text);
    for (const std::string& code : {onFalse, onTrue, value})
      ASSERT_EQ(code.rfind("error", 0), std::string::npos) << exprs[k].text << ": " << code;
    listings.push_back(onFalse + "--\n" + onTrue + "--\n" + value);
    // One loop per expression. Falling through the first jump code means true (r1 = 1), falling
    // through the second means false (r2 = 0). The counter lives in memory and is reloaded, and
    // ecx is set only after the generated code, so that code may change the registers.
    text << "  mov dword [cnt], 0\n"
         << "e" << k << ":\n  mov eax, [cnt]\n  mov bl, [tbo + eax]\n  mov [_BO], bl\n"
         << "  mov bl, [tbp + eax]\n  mov [_BP], bl\n  mov ebx, [ta + eax * 4]\n  mov [_A], ebx\n"
         << onFalse << "  mov byte [r1], 1\n  jmp e" << k << "a\n"
         << "L" << lf << ":\n  mov byte [r1], 0\n"
         << "e" << k << "a:\n" << onTrue << "  mov byte [r2], 0\n  jmp e" << k << "b\n"
         << "L" << lt << ":\n  mov byte [r2], 1\n"
         << "e" << k << "b:\n" << value
         << "  mov eax, [cnt]\n  mov bl, [expect" << k << " + eax]\n"
         << "  mov ecx, " << 3 * k + 1 << "\n  cmp bl, [r1]\n  jne near fail\n"
         << "  inc ecx\n  cmp bl, [r2]\n  jne near fail\n"
         << "  inc ecx\n  cmp bl, [_BQ]\n  jne near fail\n"
         << "  inc dword [cnt]\n  cmp dword [cnt], " << envs.size() << "\n  jb near e" << k << "\n";
  }
  const std::string program =
      "BITS 32\nglobal _start\nsection .bss\n_A resd 1\n_BO resb 1\n_BP resb 1\n_BQ resb 1\n"
      "r1 resb 1\nr2 resb 1\ncnt resd 1\nsection .data\n" +
      data.str() + "section .text\n_start:\n" + text.str() +
      "  xor ebx, ebx\n  mov eax, 1\n  int 0x80\nfail:\n  mov ebx, ecx\n  mov eax, 1\n  int 0x80\n";
  // Exit status 0 means that all rows matched; otherwise fail passes on ecx, the number of the
  // first mismatch.
  const Standalone run = AssembleAndRun("cond", program);
  ASSERT_EQ(run.built.exitCode, 0) << run.built.output;
  const int rc = run.exitCode;
  if (rc != 0) {
    // Undoes 3 * k + 1 plus the check's position: status 8 gives k = 7 / 3 = 2 and 7 % 3 = 1, the
    // third expression's jump when true. The bound check comes before k is used as an index.
    const size_t k = static_cast<size_t>(rc - 1) / 3;
    const char* what[] = {"jump when false", "jump when true", "value"};
    ASSERT_LT(k, exprs.size()) << "exit " << rc;
    FAIL() << exprs[k].text << " (" << what[(rc - 1) % 3] << ")\n" << listings[k];
  }
}

}  // namespace
}  // namespace cgtest
