// String code run for real: assignments, concatenation (with the 255-limit
// for appended characters) and comparisons against strings and characters,
// assembled with nasm together with small stand-ins for the run-time
// routines strcopy, strcat and strcmp, and checked byte by byte.
#include <sstream>

#include "cgexpr_fixture.h"
#include "test_support.h"

namespace cgtest {
namespace {

// The run-time routines as the generated code calls them: arguments pushed
// last first, removed by the callee; every register kept.
const char* kRuntime =
    "strcopy:\n  pushad\n  mov edi, [esp + 36]\n  mov esi, [esp + 40]\n  mov ecx, [esp + 44]\n"
    "  movzx eax, byte [esi]\n  cmp eax, ecx\n  jbe .ok\n  mov eax, ecx\n"
    ".ok:\n  mov [edi], al\n  inc esi\n  inc edi\n  mov ecx, eax\n  cld\n  rep movsb\n"
    "  popad\n  ret 12\n"
    "strcat:\n  pushad\n  mov edi, [esp + 36]\n  mov esi, [esp + 40]\n"
    "  movzx eax, byte [edi]\n  movzx ecx, byte [esi]\n  mov edx, 255\n  sub edx, eax\n"
    "  cmp ecx, edx\n  jbe .ok\n  mov ecx, edx\n"
    ".ok:\n  add [edi], cl\n  lea edi, [edi + eax + 1]\n  inc esi\n  cld\n  rep movsb\n"
    "  popad\n  ret 8\n"
    "strcmp:\n  pushad\n  mov esi, [esp + 36]\n  mov edi, [esp + 40]\n"
    "  movzx eax, byte [esi]\n  movzx ebx, byte [edi]\n  mov ecx, eax\n  cmp ecx, ebx\n"
    "  jbe .min\n  mov ecx, ebx\n"
    ".min:\n  inc esi\n  inc edi\n"
    ".loop:\n  test ecx, ecx\n  jz .len\n  mov dl, [esi]\n  cmp dl, [edi]\n  jne .done\n"
    "  inc esi\n  inc edi\n  dec ecx\n  jmp .loop\n"
    ".len:\n  cmp eax, ebx\n"
    ".done:\n  popad\n  ret 8\n";

// One step: statements to run, then a variable whose bytes must equal
// `expect` (a short string: length byte and characters; a boolean: 0 or 1).
struct Step {
  std::vector<std::string> statements;
  std::string var;
  std::string expect;  // string value, or "0"/"1" for a boolean
  bool boolean = false;
};

class StringRun : public CodeGen {
 protected:
  std::string Data() {
    std::ostringstream o;
    for (ConstantRecord* c = Symb.ConstantTable.first; c; c = c->next) {
      if (c->c != const_String) continue;
      o << c->id << " db " << c->s.size();
      for (unsigned char ch : c->s) o << ", " << int(ch);
      o << "\n";
    }
    return o.str();
  }
};

TEST_F(StringRun, AssignmentsConcatenationAndComparisons) {
  if (zyktest::RunCommand("command -v nasm && command -v ld").exitCode != 0)
    GTEST_SKIP() << "nasm or ld missing";
  const std::string full(255, 'x');
  const std::vector<Step> steps = {
      {{"s := 'abc'", "s := s + 'd'"}, "_S", "abcd"},
      {{"ch := 'q'", "s := ch + s"}, "_S", "qabcd"},
      {{"s5 := 'hello world'"}, "_S5", "hello"},
      {{"s := s5 + '-' + s"}, "_S", "hello-qabcd"},
      {{"s := ''", "s := s + ch"}, "_S", "q"},
      {{"s := ch"}, "_S", "q"},
      {{"bo := s = 'q'"}, "_BO", "1", true},
      {{"bo := s = 'r'"}, "_BO", "0", true},
      {{"bo := s = ch"}, "_BO", "1", true},
      {{"bo := ch = s"}, "_BO", "1", true},
      {{"s := 'qq'", "bo := s = ch"}, "_BO", "0", true},
      {{"bo := ch <> s"}, "_BO", "1", true},
      {{"s5 := 'abd'", "s := 'abc'", "bo := s < s5"}, "_BO", "1", true},
      {{"bo := s5 <= s"}, "_BO", "0", true},
      {{"s := 'ab'", "bo := s < s5"}, "_BO", "1", true},
      {{"bo := s = ''"}, "_BO", "0", true},
      {{"s := ''", "bo := s = ''"}, "_BO", "1", true},
      // Ordering against a character: the empty string (with stale bytes
      // after its length) is below every character.
      {{"s := 'junk'", "s := ''", "bo := s < ch"}, "_BO", "1", true},
      {{"bo := s > ch"}, "_BO", "0", true},
      {{"bo := ch > s"}, "_BO", "1", true},
      {{"s := 'qa'", "bo := s > ch"}, "_BO", "1", true},
      {{"bo := ch < s"}, "_BO", "1", true},
      {{"s := 'p'", "bo := ch <= s"}, "_BO", "0", true},
      {{"bo := s < 'q'"}, "_BO", "1", true},
      // FULL is set to 255 characters by the harness: appending keeps it.
      {{"s := full + 'y'"}, "_S", full},
      {{"s := full", "s := s + 'y'", "bo := s = full"}, "_BO", "1", true},
  };
  Var("FULL", str);
  std::ostringstream text;
  text << "  mov byte [_FULL], 255\n  mov edi, _FULL + 1\n  mov ecx, 255\n  mov al, 'x'\n"
          "  cld\n  rep stosb\n";
  for (size_t k = 0; k < steps.size(); ++k) {
    for (const std::string& st : steps[k].statements) {
      const std::string code = Gen(st);
      ASSERT_EQ(code.rfind("error", 0), std::string::npos) << st << ": " << code;
      text << "; " << st << "\n" << code;
    }
    const Step& s = steps[k];
    std::string bytes = s.boolean ? std::string(1, char(s.expect == "1")) : char(s.expect.size()) + s.expect;
    text << "  mov esi, " << s.var << "\n  mov edi, expect" << k << "\n  mov ecx, " << bytes.size()
         << "\n  mov ebx, " << k + 1 << "\n  cld\n  repe cmpsb\n  jne near fail\n";
    std::ostringstream e;
    e << "expect" << k << " db ";
    for (size_t i = 0; i < bytes.size(); ++i) e << (i ? ", " : "") << int(static_cast<unsigned char>(bytes[i]));
    text << "section .data\n" << e.str() << "\nsection .text\n";
  }
  const std::string program =
      "BITS 32\nglobal _start\nsection .bss\n_S resb 256\n_S5 resb 6\n_FULL resb 256\n_CH resb 1\n"
      "_BO resb 1\nsection .data\n" + Data() + "section .text\n" + kRuntime +
      "_start:\n  push ebp\n  mov ebp, esp\n  sub esp, 16384\n" + text.str() +
      "  xor ebx, ebx\nfail:\n  mov eax, 1\n  int 0x80\n";
  const Standalone run = AssembleAndRun("str", program);
  ASSERT_EQ(run.built.exitCode, 0) << run.built.output;
  const int rc = run.exitCode;
  ASSERT_EQ(rc, 0) << "step " << rc << " failed:\n" << program;
}

}  // namespace
}  // namespace cgtest
