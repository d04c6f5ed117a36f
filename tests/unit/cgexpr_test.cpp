// Expression code: arithmetic, constant multiplication, division, shifts,
// comparisons and the jumping code of conditions, checked as instruction text.
#include "ZYK_code.h"
#include "cgexpr_fixture.h"

namespace cgtest {
namespace {

// A row passes only on an exact match with what `Listing` prints: leading blanks gone, tabs turned
// into single blanks, and a newline after the last instruction too. A row that leaves out the
// final newline or adds a blank fails even when the instructions are right.
struct TextCase {
  // Copied into the global `CPU` before generation, because the chosen sequence depends on it. `b
  // * 10` becomes an add and a lea on `Pentium` but one imul on `PPro`.
  cpus cpu;
  // At level 0, `n div 10` is a plain idiv; at level 1 it takes the high half of a product, shifts
  // it and adds the sign bit. For n = 100 the high half of 100 * 1717986919 is 40, and 40 sar 2
  // gives 10. For n = -10 the high half is -5, sar 2 gives -2, and adding the sign bit 1 gives -1,
  // so the quotient is cut toward zero as idiv does.
  int16_t level;  // OptimizeLevel
  // A whole assignment when the row goes through `Gen`, a bare expression when it goes through
  // `Cond`. The names are the variables declared in `SetUp`, and their types decide the loads: `a`
  // is read as a dword, while `i` is widened by movsx from a word.
  const char* source;
  // Empty where nothing has to be emitted, as for the condition `true`, which simply falls
  // through.
  const char* code;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of `TextCase`. A failing row is then reported by its source text instead of a dump of the
// struct's bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.source; }

// Adds `GetParam` to the code generator fixture. Each row runs as a test of its own, with its own
// `SetUp` and `TearDown`, so assembly lists and generator state do not pass from row to row.
class ExprText : public CodeGen, public ::testing::WithParamInterface<TextCase> {};

// Assignments: the instructions of the right side and the store.
const TextCase kStatements[] = {
    {Pentium, 1, "a := b * 2",
     "mov eax, dword [_B]\n"
         "add eax, eax\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := b * 1024",
     "mov eax, dword [_B]\n"
         "shl eax, 10\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := b * 13",
     "mov eax, dword [_B]\n"
         "mov edi, eax\n"
         "shl eax, 2\n"
         "lea eax, [eax + eax * 2]\n"
         "add eax, edi\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := b * 19",
     "mov eax, dword [_B]\n"
         "imul eax, 19\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := b * 10",
     "mov eax, dword [_B]\n"
         "add eax, eax\n"
         "lea eax, [eax + eax * 4]\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := b * 12",
     "mov eax, dword [_B]\n"
         "shl eax, 2\n"
         "lea eax, [eax + eax * 2]\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := b * 17",
     "mov eax, dword [_B]\n"
         "imul eax, 17\n"
         "mov dword [_A], eax\n"},
    {i386, 1, "a := b * 13",
     "mov eax, dword [_B]\n"
         "mov edi, eax\n"
         "shl eax, 2\n"
         "lea eax, [eax + eax * 2]\n"
         "add eax, edi\n"
         "mov dword [_A], eax\n"},
    {PPro, 1, "a := b * 10",
     "mov eax, dword [_B]\n"
         "imul eax, 10\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "bt := bt * bt",
     "movzx eax, byte [_BT]\n"
         "movzx edx, byte [_BT]\n"
         "imul eax, edx\n"
         "mov byte [_BT], al\n"},
    {Pentium, 1, "a := b div 8",
     "mov eax, dword [_B]\n"
         "mov edi, eax\n"
         "sar edi, 31\n"
         "shr edi, 29\n"
         "add eax, edi\n"
         "sar eax, 3\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := b div 2",
     "mov eax, dword [_B]\n"
         "mov edi, eax\n"
         "shr edi, 31\n"
         "add eax, edi\n"
         "sar eax, 1\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := b mod 8",
     "mov eax, dword [_B]\n"
         "mov edi, 8\n"
         "mov edx, eax\n"
         "sar edx, 31\n"
         "idiv edi\n"
         "mov eax, edx\n"
         "mov dword [_A], eax\n"},
    // div 1 leaves its operand alone
    {Pentium, 1, "a := b div 1",
     "mov eax, dword [_B]\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := b div 3",
     "mov eax, dword [_B]\n"
         "mov edi, 3\n"
         "mov edx, eax\n"
         "sar edx, 31\n"
         "idiv edi\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "q := n div 10",
     "mov eax, dword [_N]\n"
         "mov edi, eax\n"
         "mov eax, 1717986919\n"
         "imul edi\n"
         "sar edx, 2\n"
         "shr edi, 31\n"
         "add edx, edi\n"
         "mov eax, edx\n"
         "mov dword [_Q], eax\n"},
    {Pentium, 0, "q := n div 10",
     "mov eax, dword [_N]\n"
         "mov edi, 10\n"
         "mov edx, eax\n"
         "sar edx, 31\n"
         "idiv edi\n"
         "mov dword [_Q], eax\n"},
    {i386, 0, "a := b mod 5",
     "mov eax, dword [_B]\n"
         "mov edi, 5\n"
         "cdq\n"
         "idiv edi\n"
         "mov eax, edx\n"
         "mov dword [_A], eax\n"},
    // From level 1 a remainder by a constant is x - (x div d) * d.
    {i386, 1, "a := b mod 5",
     "mov eax, dword [_B]\n"
         "mov edi, eax\n"
         "mov eax, 1717986919\n"
         "imul edi\n"
         "sar edx, 1\n"
         "mov eax, edi\n"
         "shr eax, 31\n"
         "add edx, eax\n"
         "imul edx, edx, 5\n"
         "sub edi, edx\n"
         "mov eax, edi\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := (b div 10) + (c div 10)",
     "mov eax, dword [_B]\n"
         "mov edi, eax\n"
         "mov eax, 1717986919\n"
         "imul edi\n"
         "sar edx, 2\n"
         "shr edi, 31\n"
         "add edx, edi\n"
         "mov eax, edx\n"
         "mov edx, dword [_C]\n"
         "push eax\n"
         "mov edi, edx\n"
         "mov eax, 1717986919\n"
         "imul edi\n"
         "sar edx, 2\n"
         "shr edi, 31\n"
         "add edx, edi\n"
         "pop eax\n"
         "add eax, edx\n"
         "mov dword [_A], eax\n"},
    // Cardinals divide without sign; values the type matching widened to a
    // dword keep their sign.
    {Pentium, 1, "q := dw div 8",
     "mov eax, dword [_DW]\n"
         "shr eax, 3\n"
         "mov dword [_Q], eax\n"},
    {Pentium, 1, "q := dw mod 10",
     "mov eax, dword [_DW]\n"
         "mov edi, 10\n"
         "xor edx, edx\n"
         "div edi\n"
         "mov eax, edx\n"
         "mov dword [_Q], eax\n"},
    {Pentium, 1, "a := (si - i) div 2",
     "movsx eax, byte [_SI]\n"
         "movsx edx, word [_I]\n"
         "sub eax, edx\n"
         "mov edi, eax\n"
         "shr edi, 31\n"
         "add eax, edi\n"
         "sar eax, 1\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := (b mod 3) * (c div a)",
     "mov eax, dword [_B]\n"
         "mov edi, eax\n"
         "mov eax, 1431655766\n"
         "imul edi\n"
         "mov eax, edi\n"
         "shr eax, 31\n"
         "add edx, eax\n"
         "imul edx, edx, 3\n"
         "sub edi, edx\n"
         "mov eax, edi\n"
         "mov edx, dword [_C]\n"
         "mov edi, dword [_A]\n"
         "push eax\n"
         "mov eax, edx\n"
         "mov edx, eax\n"
         "sar edx, 31\n"
         "idiv edi\n"
         "mov edx, eax\n"
         "pop eax\n"
         "imul eax, edx\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := b - (c * 3)",
     "mov eax, dword [_C]\n"
         "lea eax, [eax + eax * 2]\n"
         "mov edx, dword [_B]\n"
         "sub edx, eax\n"
         "mov dword [_A], edx\n"},
    {Pentium, 1, "a := a + 1",
     "mov eax, dword [_A]\n"
         "inc eax\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := a - 1",
     "mov eax, dword [_A]\n"
         "dec eax\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "i := i + 1",
     "movsx eax, word [_I]\n"
         "inc eax\n"
         "mov word [_I], ax\n"},
    {Pentium, 1, "a := (a+b)*(a+c)",
     "mov eax, dword [_A]\n"
         "add eax, dword [_B]\n"
         "mov edx, dword [_A]\n"
         "add edx, dword [_C]\n"
         "imul eax, edx\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := b shl i",
     "movsx eax, word [_I]\n"
         "mov edx, dword [_B]\n"
         "mov ecx, eax\n"
         "shl edx, cl\n"
         "mov dword [_A], edx\n"},
    {Pentium, 1, "a := (b shl c) + (a shl c)",
     "mov eax, dword [_B]\n"
         "mov edx, dword [_C]\n"
         "mov ecx, edx\n"
         "shl eax, cl\n"
         "mov edx, dword [_A]\n"
         "mov ecx, dword [_C]\n"
         "shl edx, cl\n"
         "add eax, edx\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := b shl 0",
     "mov eax, dword [_B]\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := 1 shl b",
     "mov eax, 1\n"
         "mov edx, dword [_B]\n"
         "mov ecx, edx\n"
         "shl eax, cl\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := -(b + c)",
     "mov eax, dword [_B]\n"
         "add eax, dword [_C]\n"
         "neg eax\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "a := not b",
     "mov eax, dword [_B]\n"
         "not eax\n"
         "mov dword [_A], eax\n"},
    {Pentium, 1, "bo := not bo",
     "movzx eax, byte [_BO]\n"
         "xor al, 1\n"
         "mov byte [_BO], al\n"},
    {Pentium, 1, "r := r - (r*r)",
     "fld qword [_R]\n"
         "fld qword [_R]\n"
         "fmulp\n"
         "fld qword [_R]\n"
         "fsubrp\n"
         "fstp qword [_R]\n"},
    {Pentium, 1, "r := r * sg",
     "fld dword [_SG]\n"
         "fld qword [_R]\n"
         "fmulp\n"
         "fstp qword [_R]\n"},
    {Pentium, 1, "r := -r",
     "fld qword [_R]\n"
         "fchs\n"
         "fstp qword [_R]\n"},
    {Pentium, 1, "bo := a < b",
     "mov eax, dword [_A]\n"
         "cmp eax, dword [_B]\n"
         "setl al\n"
         "mov byte [_BO], al\n"},
    {Pentium, 1, "bo := dw < dv",
     "mov eax, dword [_DW]\n"
         "cmp eax, dword [_DV]\n"
         "setb al\n"
         "mov byte [_BO], al\n"},
    {Pentium, 1, "bo := i <> 0",
     "movsx eax, word [_I]\n"
         "test eax, eax\n"
         "setnz al\n"
         "mov byte [_BO], al\n"},
    {Pentium, 1, "bo := r < 1.5",
     "fld qword [C1]\n"
         "fld qword [_R]\n"
         "fcompp\n"
         "fstsw ax\n"
         "sahf\n"
         "setb al\n"
         "mov byte [_BO], al\n"},
    {Pentium, 1, "bo := s = 'A'",
     "cmp word [_S], 16641\n"
         "setz al\n"
         "mov byte [_BO], al\n"},
    {Pentium, 1, "bo := s = ch",
     "mov al, byte [_CH]\n"
         "shl eax, 8\n"
         "mov al, 1\n"
         "cmp word [_S], ax\n"
         "setz al\n"
         "mov byte [_BO], al\n"},
    {Pentium, 1, "bo := ch = s",
     "mov al, byte [_CH]\n"
         "shl eax, 8\n"
         "mov al, 1\n"
         "cmp ax, word [_S]\n"
         "setz al\n"
         "mov byte [_BO], al\n"},
    {Pentium, 1, "bo := s = 'abc'",
     "push C1\n"
         "push _S\n"
         "call strcmp\n"
         "setz al\n"
         "mov byte [_BO], al\n"},
    {Pentium, 1, "bo := (a < 1) or (b < 2)",
     "cmp dword [_A], 1\n"
         "jl near L3\n"
         "cmp dword [_B], 2\n"
         "jge near L1\n"
         "L3:\n"
         "mov eax, 1\n"
         "jmp L2\n"
         "L1:\n"
         "mov eax, 0\n"
         "L2:\n"
         "mov byte [_BO], al\n"},
    {Pentium, 1, "bo := bo xor bp",
     "movzx eax, byte [_BO]\n"
         "movzx edx, byte [_BP]\n"
         "xor al, dl\n"
         "jz near L1\n"
         "mov eax, 1\n"
         "jmp L2\n"
         "L1:\n"
         "mov eax, 0\n"
         "L2:\n"
         "mov byte [_BO], al\n"},
};

TEST_P(ExprText, Statement) {
  const TextCase& c = GetParam();
  // Processor and level must be in place before `Gen`, which optimizes and generates in one go.
  // Setting both for each row keeps a level 0 row from deciding the code of the row after it.
  CPU = c.cpu;
  Sw.OptimizeLevel = c.level;
  // The expected texts name their labels outright, so numbering has to begin at `L1` whatever was
  // generated before. `bo := bo xor bp`, for instance, needs exactly `L1` and `L2`.
  Symb.LabelCount = 0;
  // If generation is abandoned, `Gen` returns "error " and the last message instead of a listing,
  // so the reason shows up in the mismatch.
  EXPECT_EQ(Gen(c.source), c.code);
  // Assembles the expected text, not the generated one, so a mistyped instruction in the table is
  // caught even when the comparison above has already failed. Output from nasm counts as a
  // complaint even if it exits with 0. Without nasm the helper returns an empty string and this
  // check passes.
  EXPECT_EQ(AssemblerComplaints(c.code), "");
}

// Rows are numbered by their position in the array, and those numbers form the test names.
// Inserting a row in the middle renumbers the ones after it, which matters to filters that pick a
// row by number.
INSTANTIATE_TEST_SUITE_P(Assignments, ExprText, ::testing::ValuesIn(kStatements));

// A separate suite is needed because each suite runs its tests on all rows instantiated for it.
// Under `ExprText` itself these bare expressions would be parsed as statements by `Gen`.
class CondText : public ExprText {};

// Conditions that jump to L99 when false and fall through when true.
const TextCase kConditions[] = {
    {Pentium, 1, "a < 5",
     "cmp dword [_A], 5\n"
         "jge near L99\n"},
    {Pentium, 1, "a <> 0",
     "cmp dword [_A], 0\n"
         "jz near L99\n"},
    {Pentium, 1, "i < j",
     "movsx eax, word [_I]\n"
         "cmp ax, word [_J]\n"
         "jge near L99\n"},
    {Pentium, 1, "dw < dv",
     "mov eax, dword [_DW]\n"
         "cmp eax, dword [_DV]\n"
         "jae near L99\n"},
    {Pentium, 1, "bo",
     "cmp byte [_BO], 0\n"
         "jz near L99\n"},
    {Pentium, 1, "not bo",
     "cmp byte [_BO], 0\n"
         "jnz near L99\n"},
    {Pentium, 1, "true",
     ""},
    {Pentium, 1, "false",
     "jmp L99\n"},
    {Pentium, 1, "((a < 1) and (b < 2)) or (c < 3)",
     "cmp dword [_A], 1\n"
         "jge near L2\n"
         "cmp dword [_B], 2\n"
         "jl near L1\n"
         "L2:\n"
         "cmp dword [_C], 3\n"
         "jge near L99\n"
         "L1:\n"},
    {Pentium, 1, "(a < 1) or ((b < 2) and (c < 3))",
     "cmp dword [_A], 1\n"
         "jl near L1\n"
         "cmp dword [_B], 2\n"
         "jge near L99\n"
         "cmp dword [_C], 3\n"
         "jge near L99\n"
         "L1:\n"},
    {Pentium, 1, "(bo or bp) and (a < 1)",
     "cmp byte [_BO], 0\n"
         "jnz near L1\n"
         "cmp byte [_BP], 0\n"
         "jz near L99\n"
         "L1:\n"
         "cmp dword [_A], 1\n"
         "jge near L99\n"},
    {Pentium, 1, "not ((a < 1) or (b < 2))",
     "cmp dword [_A], 1\n"
         "jl near L99\n"
         "cmp dword [_B], 2\n"
         "jl near L99\n"},
    {Pentium, 1, "(a<1) and bo",
     "cmp byte [_BO], 0\n"
         "jz near L99\n"
         "cmp dword [_A], 1\n"
         "jge near L99\n"},
    {Pentium, 1, "bo xor bp",
     "movzx eax, byte [_BO]\n"
         "movzx edx, byte [_BP]\n"
         "xor al, dl\n"
         "jz near L99\n"},
    {Pentium, 1, "not (bo or bp)",
     "cmp byte [_BO], 0\n"
         "jnz near L99\n"
         "cmp byte [_BP], 0\n"
         "jnz near L99\n"},
    {Pentium, 1, "r < 1.0",
     "fld qword [C1]\n"
         "fld qword [_R]\n"
         "fcompp\n"
         "fstsw ax\n"
         "sahf\n"
         "jae near L99\n"},
    {Pentium, 1, "s <> s5",
     "push _S5\n"
         "push _S\n"
         "call strcmp\n"
         "jz near L99\n"},
};

// `Cond` is called without its second argument, so `GenCondJump` is tested with 99 as its target.
// The emitted jump is the inverse of the source comparison: `a < 5` gives jge, leaving the true
// case to fall through.
TEST_P(CondText, JumpsWhenFalse) {
  const TextCase& c = GetParam();
  // Inner labels count up from `L1`, well away from the caller's 99. In `((a < 1) and (b < 2)) or
  // (c < 3)`, `L2` leads to the second alternative when the first fails, and `L1` is the end
  // reached when the first holds.
  Symb.LabelCount = 0;
  EXPECT_EQ(Cond(c.source), c.code);
  // `L99` is jumped to but not defined in these listings. The helper appends every name it finds
  // without a definition, so the jump still has a target for nasm.
  EXPECT_EQ(AssemblerComplaints(c.code), "");
}

// Both suites draw on the same row type, but each table is bound to one suite only, which fixes
// whether its texts are parsed as statements or as expressions.
INSTANTIATE_TEST_SUITE_P(Conditions, CondText, ::testing::ValuesIn(kConditions));

TEST_F(CodeGen, LineCommentOncePerSourceLine) {
  Sw.AddLineNumbers = true;
  // The operator node carries the line its right operand ended on.
  EXPECT_EQ(Gen("a := b +\n c"), "; line: 2\nmov eax, dword [_B]\nadd eax, dword [_C]\n"
                                  "; line: 1\nmov dword [_A], eax\n");
  EXPECT_EQ(Gen("a := b"), "mov eax, dword [_B]\nmov dword [_A], eax\n");  // still line 1
}

// A real comparison while eax holds a value keeps it in edi around fstsw.
TEST_F(CodeGen, RealComparisonSavesABusyEax) {
  // `fstsw ax` would overwrite the result of `a < 1` held in al, hence the copy to edi and back.
  // The copy back may stand between sahf and setb because mov leaves the flags alone. The constant
  // is loaded first so that `_R` ends on top of the stack, and fcompp then compares `_R` with 1.0
  // in source order.
  EXPECT_EQ(Gen("bo := (a < 1) xor (r < 1.0)"),
            "mov eax, dword [_A]\ncmp eax, 1\nsetl al\n"
            "fld qword [C1]\nfld qword [_R]\nfcompp\nmov edi, eax\nfstsw ax\nsahf\nmov eax, edi\n"
            "setb dl\nxor al, dl\njz near L1\nmov eax, 1\njmp L2\nL1:\nmov eax, 0\nL2:\n"
            "mov byte [_BO], al\n");
}

// A real value waiting on the floating-point stack is kept in the frame
// while a call (perhaps recursive) is made.
TEST_F(CodeGen, RealPartialResultsAreSpilledAroundCalls) {
  // Gives the scope a function with a real result, so that `f` in the sources below turns into a
  // call of `_F$`.
  Routine("F", real);
  // The product is popped into an 8-byte frame slot before the call and reloaded after it. The x87
  // stack has just eight registers, so values left there at each level of a recursion would soon
  // overflow it.
  EXPECT_EQ(Gen("r := (r * 2) * f"),
            "fld qword [_R]\nfld qword [C1]\nfmulp\nfstp qword [ebp - 8]\ncall _F$\n"
            "fld qword [ebp - 8]\nfmulp\nfstp qword [_R]\n");
  // The right operand is computed and stored before the call, although `f` stands on the left.
  // Reloading it puts it on top of the result of `f`, so fxch swaps them and setb answers `f < r *
  // 2`, not the reverse. The slot at `ebp - 16` and the constant `C2` follow on from the statement
  // above, so the order of the two checks matters.
  EXPECT_EQ(Gen("bo := f < r * 2"),
            "fld qword [_R]\nfld qword [C2]\nfmulp\nfstp qword [ebp - 16]\ncall _F$\n"
            "fld qword [ebp - 16]\nfxch\nfcompp\nfstsw ax\nsahf\nsetb al\nmov byte [_BO], al\n");
}

// The statement code's older pattern: leaves are tested and consumed by
// CheckShortBoolean, operators jump by themselves through GenerateCode.
TEST_F(CodeGen, CheckShortBooleanTestsLeavesAndLeavesOperators) {
  // The label both parts of this test jump to when their condition is false; it appears as `L5` in
  // the listing.
  CG.current_label = 5;
  // The steps are called directly instead of through `Cond`, which would start a new list each
  // time. Here both conditions add to the list made in `SetUp`, and it is read once at the end.
  Source("bo");
  pTree leaf = Expression();
  OptimizeTree(leaf);
  CheckShortBoolean(leaf);
  // The leaf has been consumed and the caller's pointer cleared, so it must not be passed to
  // `DestroyTree`.
  EXPECT_EQ(leaf, nullptr);
  Source("(a < 1) or bp");
  pTree op = Expression();
  OptimizeTree(op);
  CheckShortBoolean(op);
  // An assertion that ends the test, since `GenerateCode` below needs the tree that an operator
  // leaves behind.
  ASSERT_NE(op, nullptr);
  GenerateCode(op);
  // `CheckShortBoolean` did not take this tree, so it still belongs to the test.
  DestroyTree(op);
  // The first two instructions come from the leaf, the rest from the operator. `bp` is tested
  // before `a < 1` although it is written after it: if it is true, control skips to `L1`, and
  // otherwise the comparison decides whether to jump to `L5`.
  EXPECT_EQ(Listing(),
            "cmp byte [_BO], 0\njz near L5\n"
            "cmp byte [_BP], 0\njnz near L1\ncmp dword [_A], 1\njge near L5\nL1:\n");
}

// ------------------------------------------------------------------ errors

TEST_F(CodeGen, SlashOfIntegersNeedsARealResult) {
  Source("a / b");
  pTree t = Expression();
  t->return_ = longint;  // what a wrongly typed tree would carry
  CG.line = 0;
  // Called directly, because `Gen` would turn the abandoned run into an error string and hide the
  // exception. The tree outlives the throw and is destroyed by the test.
  EXPECT_THROW(GenerateCode(t), Abandoned);
  EXPECT_EQ(sink.last.message, "floating point number expected");
  DestroyTree(t);
}

TEST_F(CodeGen, UnknownOperatorAbortsWithItsNumber) {
  // Built by hand, so neither the parser nor `OptimizeTree` touches the node before the generator
  // meets it.
  pTree t = GenExpNode(op_float, GenOrdConstNode(1, longint), GenOrdConstNode(2, longint));
  // Has to be set before generation: the error is expected to carry the line of the node itself.
  t->line = 7;
  EXPECT_THROW(GenerateCode(t), Abandoned);
  // The 23 is what the generator prints for `op_float`, so renumbering the operators changes this
  // text.
  EXPECT_EQ(sink.last.message, "Code-generator: 23");
  EXPECT_EQ(sink.last.line, 7);
  DestroyTree(t);
}

// ------------------------------------------------------- small functions

TEST(ArithmeticHelpers, PowersAndMagic) {
  // Counts how often the value can be halved without a remainder: 12 is 4 * 3, so 2, and an odd
  // number gives 0. The code for `b * 12` shows the same split, a shift by 2 followed by a lea
  // that multiplies by 3.
  EXPECT_EQ(DivByTwo(12), 2);
  EXPECT_EQ(DivByTwo(7), 0);
  EXPECT_EQ(DivByTwo(1 << 30), 30);
  EXPECT_EQ(PowerOfTwo(8), 3);
  // A result of 0 is ambiguous: it is the exponent of 1, but also the answer for 12, which is no
  // power of two. Callers have to tell these apart themselves.
  EXPECT_EQ(PowerOfTwo(1), 0);
  EXPECT_EQ(PowerOfTwo(1 << 29), 29);
  // The range ends at 2^29. For 2^30 the answer is 0, the same as for 12, although `DivByTwo`
  // counts all 30 halvings of that value.
  EXPECT_EQ(PowerOfTwo(1 << 30), 0);
  EXPECT_EQ(PowerOfTwo(12), 0);
  // Not the multiplier 1717986919 that appears in the `div 10` sequences above, so the two must
  // not be exchanged.
  EXPECT_EQ(GetMagicNumber(10), 858993464);
  // Zero is answered with 0 and does not lead to a division by zero.
  EXPECT_EQ(GetMagicNumber(0), 0);
}

}  // namespace
}  // namespace cgtest
