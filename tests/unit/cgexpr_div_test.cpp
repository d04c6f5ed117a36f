// Integer division and multiplication by constants, run for real: the
// generated sequences are assembled with nasm into a static 32-bit program
// that compares each with idiv or imul over special and pseudo-random values.
#include <cstdint>
#include <sstream>

#include "cgexpr_fixture.h"
#include "test_support.h"

namespace cgtest {
namespace {

bool HaveTools() {
  return zyktest::RunCommand("command -v nasm && command -v ld").exitCode == 0;
}

// One checked statement and the idiv reference that must agree with it.
struct DivCase {
  std::string statement;  // assigns Q from N (and A)
  std::string reference;  // leaves the expected Q in eax
};

std::string IdivOf(const std::string& var, int32_t d, bool mod) {
  std::ostringstream o;
  o << "  mov eax, [" << var << "]\n  cdq\n  mov ecx, " << d << "\n  idiv ecx\n";
  if (mod) o << "  mov eax, edx\n";
  return o.str();
}

std::vector<DivCase> Cases() {
  std::vector<DivCase> cases;
  const int32_t divisors[] = {2,  3,    4,    5,     6,         7,          8,          9,
                              10, 11,   12,   13,    25,        100,        125,        641,
                              1000, 4096, 65536, 1 << 29, 1 << 30, 0x40000001, 1000000007, 0x7FFFFFFF,
                              3003, -2,   -8,   -10};
  for (int32_t d : divisors) {
    const std::string ds = d < 0 ? "(" + std::to_string(d) + ")" : std::to_string(d);
    cases.push_back({"q := n div " + ds, IdivOf("_N", d, false)});
    cases.push_back({"q := n mod " + ds, IdivOf("_N", d, true)});
    // The second division works in edx while eax holds the first quotient.
    cases.push_back({"q := (n div " + ds + ") + (a div " + ds + ")",
                     IdivOf("_N", d, false) + "  mov ebx, eax\n" + IdivOf("_A", d, false) +
                         "  add eax, ebx\n"});
  }
  // Cardinals (DW = N and DV = A taken as unsigned) divide without sign.
  for (int32_t d : {2, 8, 3, 10, 7, 1000, 1 << 30, 0x7FFFFFFF}) {
    for (const char* op : {"div", "mod"}) {
      std::ostringstream ref;
      ref << "  mov eax, [_DW]\n  xor edx, edx\n  mov ecx, " << d << "\n  div ecx\n";
      if (std::string(op) == "mod") ref << "  mov eax, edx\n";
      cases.push_back({"q := dw " + std::string(op) + " " + std::to_string(d), ref.str()});
    }
  }
  cases.push_back({"q := dw div dv", "  mov eax, [_DW]\n  xor edx, edx\n  div dword [_DV]\n"});
  cases.push_back({"q := dw mod dv",
                   "  mov eax, [_DW]\n  xor edx, edx\n  div dword [_DV]\n  mov eax, edx\n"});
  cases.push_back({"q := n div a", "  mov eax, [_N]\n  cdq\n  idiv dword [_A]\n"});
  cases.push_back({"q := n mod a", "  mov eax, [_N]\n  cdq\n  idiv dword [_A]\n  mov eax, edx\n"});
  cases.push_back({"q := (n div a) + (a mod 7)",
                   "  mov eax, [_N]\n  cdq\n  idiv dword [_A]\n  mov ebx, eax\n" +
                       IdivOf("_A", 7, true) + "  add eax, ebx\n"});
  return cases;
}

// The harness: per case a loop over the special dividends and then
// pseudo-random ones (some shifted down to small magnitudes); A is derived
// from N and never 0 or -1 together with N = -2^31; DW and DV are N and A.
std::string Program(const std::vector<std::string>& bodies, const std::vector<DivCase>& cases,
                    int iterations) {
  std::ostringstream o;
  o << "BITS 32\nglobal _start\nsection .bss\n_N resd 1\n_A resd 1\n_Q resd 1\n_DW resd 1\n"
       "_DV resd 1\n"
       "cnt resd 1\nseed resd 1\n"
       "section .data\nspecials dd 0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 7, -7, 8, -8, 9, -9, "
       "10, -10, 11, -11, 99, -99, 100, -100, 101, -101, 1000, -1000, 65535, -65535, 65536, "
       "-65536, 178956979, -178956979, 178956970, -178956970, 1073741823, 1073741824, "
       "-1073741824, -1073741825, 2147483647, -2147483647, -2147483648, 2147483646, "
       "-2147483646, 2147483640, -2147483640, 2000000000, -2000000000\n"
       "nspecials equ ($ - specials) / 4\n"
       "section .text\n"
       "next_value:\n"
       "  mov eax, [cnt]\n  cmp eax, nspecials\n  jae .rand\n  mov eax, [specials + eax * 4]\n"
       "  jmp .set\n"
       ".rand:\n  mov eax, [seed]\n  imul eax, eax, 1103515245\n  add eax, 12345\n"
       "  mov [seed], eax\n  test dword [cnt], 1\n  jz .set\n  mov ecx, [cnt]\n  shr ecx, 1\n"
       "  and ecx, 31\n  sar eax, cl\n"
       ".set:\n  mov [_N], eax\n  mov [_DW], eax\n  sar eax, 7\n  or eax, 1\n  mov [_A], eax\n"
       "  mov [_DV], eax\n  ret\n"
       "_start:\n";
  for (size_t k = 0; k < cases.size(); ++k) {
    o << "  mov dword [cnt], 0\n  mov dword [seed], " << 12345 + k << "\n"
      << "case" << k << ":\n  call next_value\n"
      << bodies[k] << cases[k].reference << "  cmp eax, [_Q]\n  jne near fail" << k << "\n"
      << "  inc dword [cnt]\n  cmp dword [cnt], " << iterations << "\n  jb near case" << k << "\n"
      << "  jmp near pass" << k << "\n"
      << "fail" << k << ":\n  mov ebx, " << k + 1 << "\n  mov eax, 1\n  int 0x80\n"
      << "pass" << k << ":\n";
  }
  o << "  mov ebx, 0\n  mov eax, 1\n  int 0x80\n";
  return o.str();
}

// Every factor up to 200 and a few large and negative ones.
std::vector<DivCase> MulCases() {
  std::vector<DivCase> cases;
  std::vector<int32_t> factors;
  for (int32_t k = 0; k <= 200; ++k) factors.push_back(k);
  for (int32_t k : {243, 1001, 4095, 65537, 1 << 30, 0x7FFFFFFF, -1, -3, -10}) factors.push_back(k);
  for (int32_t k : factors) {
    const std::string ks = k < 0 ? "(" + std::to_string(k) + ")" : std::to_string(k);
    cases.push_back({"q := n * " + ks, "  mov eax, [_N]\n  imul eax, eax, " + std::to_string(k) + "\n"});
  }
  return cases;
}

class Division : public CodeGen {
 protected:

  // Runs every case under the current processor and optimisation settings;
  // returns "" or the statement that disagreed with the reference.
  std::string RunAll(const std::vector<DivCase>& cases = Cases()) {
    std::vector<std::string> bodies;
    for (const DivCase& c : cases) {
      std::string code = Gen(c.statement);
      if (code.rfind("error", 0) == 0) return c.statement + ": " + code;
      bodies.push_back(code);
    }
    zyktest::TempDir dir;
    zyktest::WriteFile(dir.file("div.asm"), Program(bodies, cases, 60000));
    zyktest::RunResult built = zyktest::RunCommand(
        "cd " + dir.path() + " && nasm -f elf32 -o div.o div.asm && ld -m elf_i386 -o div div.o");
    if (built.exitCode != 0) return "build failed: " + built.output;
    const int rc = zyktest::RunCommand(dir.file("div")).exitCode;
    if (rc == 0) return "";
    if (rc < 1 || rc > static_cast<int>(cases.size())) return "exit " + std::to_string(rc);
    return cases[rc - 1].statement + "\n" + bodies[rc - 1];
  }
};

TEST_F(Division, EverySequenceEqualsIdivForEveryDividend) {
  if (!HaveTools()) GTEST_SKIP() << "nasm or ld missing";
  for (cpus model : {Pentium, i386}) {
    CPU = model;
    for (int16_t level : {1, 0}) {
      Sw.OptimizeLevel = level;
      EXPECT_EQ(RunAll(), "") << "cpu " << int(model) << " level " << level;
    }
  }
}

TEST_F(Division, ConstantMultiplicationEqualsImul) {
  if (!HaveTools()) GTEST_SKIP() << "nasm or ld missing";
  for (cpus model : {Pentium, i386, PPro}) {
    CPU = model;
    EXPECT_EQ(RunAll(MulCases()), "") << "cpu " << int(model);
  }
}

}  // namespace
}  // namespace cgtest
