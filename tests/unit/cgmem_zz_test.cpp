/*
 * Prints what Gen returns for one expression with three two-dimensional array accesses; asserts
 * nothing.
 */
#include "cgmem_fixture.h"
namespace cgtest { namespace {
TEST_F(MemGen, Dump) {
  Var("L2", Array(Subrange(s32bit, 0, 9), Array(Subrange(s32bit, 0, 9), longint)));
  for (const char* s : {"a := l2[a, b] + l2[b, a] * l2[a, a]"}) { Symb.LabelCount = 0; std::cout << "@@" << s << "\n" << Gen(s); }
}
}}
