// Assembly list: list operations, the emit_ family, ClearLoc/CreateName and
// the unit-file images of entries.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "ZYK_asml.h"

namespace zyk {
namespace {

// Exercises the one global assembly list in Asml together with the entry pool behind it, the emit
// functions that fill it and the byte images of its entries. The fixture resets that shared state
// before and after each test, so entries or an inline flag left by one test cannot reach the next.
// Most tests emit a few entries and then read the order back through Labels, which checks the
// links in both directions, while AsmEntryCount tells whether entries were freed or only unlinked.
// The image tests store an entry into bytes, load it again and compare, or damage single bytes and
// expect the load to fail.
class AsmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAsmList();
    Asml.inlineEntries = false;
  }
  void TearDown() override {
    ResetAsmList();
    Asml.inlineEntries = false;
  }

  // Labels of the current list, walked forwards; the backward walk must
  // give the same entries reversed and the ends must be consistent.
  static std::vector<std::string> Labels() {
    // The backward walk inserts at the front, so back ends up in forward order and can be compared
    // directly. A wrong prev link shows up here even when every next link is right.
    std::vector<std::string> fwd, back;
    const tAsmList& list = Asml.AsmList;
    for (pAsmRecord a = list.First; a != nullptr; a = a->next) fwd.push_back(a->lab);
    for (pAsmRecord a = list.Rear; a != nullptr; a = a->prev) back.insert(back.begin(), a->lab);
    EXPECT_EQ(fwd, back);
    // An empty list must have both ends null; a Rear left behind after the last delete would be a
    // pointer to a freed entry.
    if (list.First != nullptr) {
      EXPECT_EQ(list.First->prev, nullptr);
      EXPECT_EQ(list.Rear->next, nullptr);
    } else {
      EXPECT_EQ(list.Rear, nullptr);
    }
    return fwd;
  }
};

using Names = std::vector<std::string>;

TEST_F(AsmlTest, OpcodeTableKeepsOrdinalsAndPrintedForms) {
  struct Case {
    opcode_num op;
    int ordinal;
    const char* text;
  };
  // The samples lie about twenty ordinals apart, so an opcode added or dropped in the middle
  // shifts the later ones and fails here: one extra name before _shl_ would make it 42 instead of
  // 41. Ordinals matter because the entry images store the opcode as a number.
  const Case cases[] = {
      {_none_, 0, ""},        {_lea_, 1, "lea"},         {_mov_, 2, "mov"},
      {_add_, 21, "add"},     {_shl_, 41, "shl"},        {_lahf_, 61, "lahf"},
      {_setnle_, 81, "setnle"}, {_cmovle_, 101, "cmovle"}, {_cmovz_, 121, "cmovz"},
      {_jnle_, 141, "jnle"},  {_jcxz_, 161, "jcxz"},     {_rep_, 169, "rep"},
      {_repne_, 170, "repne"}, {_repe_, 171, "repe"},    {_lodsb_, 181, "lodsb"},
      {_align_, 196, "align"}, {_bswap_, 201, "bswap"},  {_db_, 215, "db"},
      {_equ_, 221, "equ"},    {_lsl_, 241, "lsl"},       {_umov_, 261, "umov"},
      {_fcmove_, 281, "fcmove"}, {_fiadd_, 301, "fiadd"}, {_fldln2_, 321, "fldln2"},
      {_fsave_, 341, "fsave"}, {_fucompp_, 361, "fucompp"}, {_paddw_, 381, "paddw"},
      {_pfmul_, 401, "pfmul"}, {_pmvzb_, 421, "pmvzb"},  {_punpckhbw_, 441, "punpckhbw"},
      {_pxor_, 447, "pxor"},  {_int01_, 154, "int01"},   {_loadall286_, 240, "loadall286"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(c.op), c.ordinal) << c.text;
    EXPECT_STREQ(opcodes[c.op], c.text);
  }
  // Starts at 1 because opcode 0, _none_, has an empty text by design, while every other opcode
  // must print as 1 to 15 lower-case letters or digits.
  for (int i = 1; i < kOpcodeCount; ++i) {
    const std::string text = opcodes[i];
    EXPECT_FALSE(text.empty()) << i;
    EXPECT_LE(text.size(), 15u) << text;
    for (char ch : text) EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) << text;
  }
  // One past the table must give an empty text instead of reading beyond the array.
  EXPECT_STREQ(OpcodeName(static_cast<opcode_num>(kOpcodeCount)), "");
}

// Registers and kinds are written into the images as single bytes, so renumbering them would
// change what a stored image means.
TEST_F(AsmlTest, RegisterAndKindOrdinalsAreFixed) {
  EXPECT_EQ(ah, 1);
  EXPECT_EQ(ds, 15);
  EXPECT_EQ(eax, 17);
  EXPECT_EQ(ebx, 20);
  EXPECT_EQ(ebp, 24);
  EXPECT_EQ(ss, 30);
  EXPECT_STREQ(r[none], "");
  EXPECT_STREQ(r[esi], "esi");
  EXPECT_STREQ(r[fs], "fs");
  EXPECT_EQ(directmem, 6);
  EXPECT_EQ(mmx, 8);
  EXPECT_EQ(_mmx, 6);
  EXPECT_EQ(_opcode, 3);
}

TEST_F(AsmlTest, InsertOnEmptyListMakesOneEntryList) {
  iemit_label("A");
  EXPECT_EQ(Labels(), Names({"A"}));
  // With a single entry both ends must point to it; setting only First would lose the entry for
  // the next append at the rear.
  EXPECT_EQ(Asml.AsmList.First, Asml.AsmList.Rear);
}

TEST_F(AsmlTest, InsertionsComeOutInReverseOrderBeforeTheBody) {
  emit_label("X");
  // Each iemit call inserts at the very front, not behind the previous insertion, so P, Q, R come
  // out as R, Q, P ahead of X.
  iemit_label("P");
  iemit_label("Q");
  iemit_label("R");
  EXPECT_EQ(Labels(), Names({"R", "Q", "P", "X"}));
}

TEST_F(AsmlTest, DeleteFirstMiddleLastAndOnly) {
  pAsmRecord a = emit_label("A");
  pAsmRecord b = emit_label("B");
  pAsmRecord c = emit_label("C");
  pAsmRecord d = emit_label("D");
  // Takes the pointer by reference and nulls it, so the caller keeps no pointer to the freed
  // entry. The other pointers stay valid, which the later deletes of a, d and c rely on.
  DeleteAsmEntry(b);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(Labels(), Names({"A", "C", "D"}));
  DeleteAsmEntry(a);
  EXPECT_EQ(Labels(), Names({"C", "D"}));
  EXPECT_EQ(Asml.AsmList.First, c);
  DeleteAsmEntry(d);
  EXPECT_EQ(Labels(), Names({"C"}));
  // Deleting the only entry has to clear both ends, a case of its own besides first, middle and
  // last.
  DeleteAsmEntry(c);
  EXPECT_EQ(Labels(), Names({}));
  EXPECT_EQ(Asml.AsmList.First, nullptr);
  EXPECT_EQ(AsmEntryCount(), 0u);
}

TEST_F(AsmlTest, RemoveLastAndDestroyFreeEntries) {
  RemoveLastAsmEntry();  // empty list: nothing happens
  EXPECT_EQ(Labels(), Names({}));
  emit_label("A");
  emit_label("B");
  emit_label("C");
  RemoveLastAsmEntry();
  EXPECT_EQ(Labels(), Names({"A", "B"}));
  // The labels show that C was unlinked; the count shows that it was also given back to the pool.
  EXPECT_EQ(AsmEntryCount(), 2u);
  DestroyAsmList();
  EXPECT_EQ(Labels(), Names({}));
  EXPECT_EQ(AsmEntryCount(), 0u);
}

TEST_F(AsmlTest, CreateAsmListKeepsTheOldEntriesForTheirHolder) {
  emit_label("A");
  emit_label("B");
  // Saving copies only the two end pointers, not the entries. CreateAsmList then starts an empty
  // list without freeing anything, so saved becomes the one holder of A and B.
  tAsmList saved = Asml.AsmList;
  CreateAsmList();
  EXPECT_EQ(Labels(), Names({}));
  emit_label("X");
  // The saved chain goes behind what is already there, so X stays in front. From here the entries
  // belong to the current list again, and destroying it once must bring the count to zero.
  AttachAsmList(saved);
  EXPECT_EQ(Labels(), Names({"X", "A", "B"}));
  DestroyAsmList();
  EXPECT_EQ(AsmEntryCount(), 0u);
}

TEST_F(AsmlTest, AttachToEmptyListTakesTheSavedList) {
  emit_label("A");
  tAsmList saved = Asml.AsmList;
  CreateAsmList();
  // With nothing to link behind, the list must take over both ends of the saved one, not just its
  // First.
  AttachAsmList(saved);
  EXPECT_EQ(Asml.AsmList.First, saved.First);
  EXPECT_EQ(Asml.AsmList.Rear, saved.Rear);
  EXPECT_EQ(Labels(), Names({"A"}));
}

TEST_F(AsmlTest, SavedListsAndLooseEntriesAreFreedOnTheirOwn) {
  emit_label("A");
  emit_label("B");
  tAsmList saved = Asml.AsmList;
  CreateAsmList();
  emit_label("C");
  // A new entry is counted in the pool although no list holds it: A and B in saved, C in the
  // current list and this one make 4.
  pAsmRecord loose = NewAsmEntry();
  EXPECT_EQ(AsmEntryCount(), 4u);
  // Frees the two saved entries and clears the holder's ends, leaving the current list alone.
  DestroySavedAsmList(saved);
  EXPECT_EQ(saved.First, nullptr);
  DisposeAsmEntry(loose);
  EXPECT_EQ(loose, nullptr);
  EXPECT_EQ(Labels(), Names({"C"}));
  EXPECT_EQ(AsmEntryCount(), 1u);
}

// An abandoned compilation leaves lists in tree nodes and symbols; the reset
// frees them with everything else.
TEST_F(AsmlTest, ResetFreesEveryEntryAlive) {
  emit_label("A");
  CreateAsmList();  // "A" is now held only by whoever saved the head
  emit_label("B");
  // The pointer is dropped on purpose: this entry is in no list, so the reset can only find it
  // through the pool.
  NewAsmEntry();
  EXPECT_EQ(AsmEntryCount(), 3u);
  ResetAsmList();
  EXPECT_EQ(AsmEntryCount(), 0u);
  EXPECT_EQ(Asml.AsmList.First, nullptr);
  EXPECT_EQ(Asml.AsmList.Rear, nullptr);
}

TEST_F(AsmlTest, CopyingAnEntryKeepsItsOwnPoolSlot) {
  // Assigning a whole record must not carry over what the pool uses to find the entry. If it did,
  // freeing src and later copy would release the same slot twice, and the counts of 1 and 0 below
  // would not come out.
  pAsmRecord src = emit_reg(_push_, 4, eax);
  pAsmRecord copy = NewAsmEntry();
  *copy = *src;
  AddAsmEntry(copy);
  DeleteAsmEntry(src);
  ASSERT_EQ(AsmEntryCount(), 1u);
  EXPECT_EQ(Asml.AsmList.First, copy);
  EXPECT_EQ(copy->op, _push_);
  DestroyAsmList();
  EXPECT_EQ(AsmEntryCount(), 0u);
}

TEST_F(AsmlTest, NewEntryIsBlankAndTakesInlineWhileAnAsmBlockIsRead) {
  pAsmRecord a = NewAsmEntry();
  EXPECT_EQ(a->a, _empty);
  EXPECT_EQ(a->op, _none_);
  EXPECT_EQ(a->o1.o, _non);
  EXPECT_FALSE(a->_inline);
  // The flag is read when an entry is made, so a, created before it was set, stays without _inline
  // and b gets it.
  Asml.inlineEntries = true;
  pAsmRecord b = emit_non(_nop_);
  EXPECT_TRUE(b->_inline);
  // a was never added to the list, so it is freed by itself.
  DisposeAsmEntry(a);
}

TEST_F(AsmlTest, LabelsAndLinesAreCutToTheirMaximum) {
  // 70 characters are cut to 64, for a label entry as well as for a label operand; the text line
  // below goes from 200 to 127.
  const std::string longLabel(70, 'L');
  EXPECT_EQ(emit_label(longLabel)->lab, longLabel.substr(0, 64));
  EXPECT_EQ(emit_lab(_jmp_, 0, longLabel)->o1.lab, longLabel.substr(0, 64));
  const std::string longLine(200, 's');
  EXPECT_EQ(emit_string(longLine)->s, longLine.substr(0, 127));
}

// Each member of the family against the operands it must build.
TEST_F(AsmlTest, EmitFamilyFillsOperandsInOrder) {
  // One memory operand, ebp - 8, serves every case with a location, so the loop can check its base
  // and offset against fixed values.
  location m;
  m.l = memref;
  m.base = ebp;
  m.offset = -8;
  struct Op {
    operandtype o;
    int size;
    int value;  // register, immediate or fpu/mmx number
  };
  struct Case {
    const char* what;
    // Lambdas without captures convert to this plain function pointer. All take the location, even
    // those that ignore it, so that one table can hold the whole family.
    pAsmRecord (*emit)(const location&);
    opcode_num op;
    std::array<Op, 3> ops;
  };
  // An operand whose emitter has no size argument is expected with size 0: emit_reg_ord(_sub_, 4,
  // esp, 8) gives a register of size 4 and a constant of size 0. Argument order differs between
  // members: emit_ord takes the size before the value, emit_ord_reg the value 5 before its size 2.
  const Case cases[] = {
      {"emit_non", [](const location&) { return emit_non(_ret_); }, _ret_,
       {{{_non, 0, 0}, {_non, 0, 0}, {_non, 0, 0}}}},
      {"emit_reg", [](const location&) { return emit_reg(_push_, 1, eax); }, _push_,
       {{{_reg, 1, eax}, {_non, 0, 0}, {_non, 0, 0}}}},
      {"emit_loc", [](const location& l) { return emit_loc(_push_, -1, l); }, _push_,
       {{{_mem, -1, 0}, {_non, 0, 0}, {_non, 0, 0}}}},
      {"emit_ord", [](const location&) { return emit_ord(_push_, 4, -7); }, _push_,
       {{{_ord, 4, -7}, {_non, 0, 0}, {_non, 0, 0}}}},
      {"emit_fpu", [](const location&) { return emit_fpu(_fstp_, 3); }, _fstp_,
       {{{_fpu, 0, 3}, {_non, 0, 0}, {_non, 0, 0}}}},
      {"emit_mmx", [](const location&) { return emit_mmx(_movd_, 2); }, _movd_,
       {{{_mmx, 0, 2}, {_non, 0, 0}, {_non, 0, 0}}}},
      {"emit_reg_reg", [](const location&) { return emit_reg_reg(_mov_, 2, ecx, 4, esi); }, _mov_,
       {{{_reg, 2, ecx}, {_reg, 4, esi}, {_non, 0, 0}}}},
      {"emit_reg_loc", [](const location& l) { return emit_reg_loc(_lea_, 4, edi, 0, l); }, _lea_,
       {{{_reg, 4, edi}, {_mem, 0, 0}, {_non, 0, 0}}}},
      {"emit_reg_ord", [](const location&) { return emit_reg_ord(_sub_, 4, esp, 8); }, _sub_,
       {{{_reg, 4, esp}, {_ord, 0, 8}, {_non, 0, 0}}}},
      {"emit_ord_reg", [](const location&) { return emit_ord_reg(_out_, 5, 2, edx); }, _out_,
       {{{_ord, 2, 5}, {_reg, 0, edx}, {_non, 0, 0}}}},
      {"emit_reg_reg_reg",
       [](const location&) { return emit_reg_reg_reg(_shld_, 4, eax, 4, edx, 1, ecx); }, _shld_,
       {{{_reg, 4, eax}, {_reg, 4, edx}, {_reg, 1, ecx}}}},
      {"emit_reg_reg_ord",
       [](const location&) { return emit_reg_reg_ord(_imul_, 4, eax, 4, edx, 10); }, _imul_,
       {{{_reg, 4, eax}, {_reg, 4, edx}, {_ord, 0, 10}}}},
      {"emit_loc_reg", [](const location& l) { return emit_loc_reg(_mov_, 2, l, 2, ebx); }, _mov_,
       {{{_mem, 2, 0}, {_reg, 2, ebx}, {_non, 0, 0}}}},
      {"emit_loc_ord", [](const location& l) { return emit_loc_ord(_mov_, 4, l, 1); }, _mov_,
       {{{_mem, 4, 0}, {_ord, 0, 1}, {_non, 0, 0}}}},
      {"emit_loc_mmx", [](const location& l) { return emit_loc_mmx(_movq_, 8, l, 1); }, _movq_,
       {{{_mem, 8, 0}, {_mmx, 0, 1}, {_non, 0, 0}}}},
      {"emit_fpu_fpu", [](const location&) { return emit_fpu_fpu(_fxch_, 0, 1); }, _fxch_,
       {{{_fpu, 0, 0}, {_fpu, 0, 1}, {_non, 0, 0}}}},
      {"emit_mmx_mmx", [](const location&) { return emit_mmx_mmx(_pxor_, 3, 4); }, _pxor_,
       {{{_mmx, 0, 3}, {_mmx, 0, 4}, {_non, 0, 0}}}},
      {"emit_mmx_loc", [](const location& l) { return emit_mmx_loc(_movq_, 5, 8, l); }, _movq_,
       {{{_mmx, 0, 5}, {_mem, 8, 0}, {_non, 0, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pAsmRecord a = c.emit(m);
    // The emit functions append, so the entry just returned must be the rear one.
    EXPECT_EQ(Asml.AsmList.Rear, a);
    EXPECT_EQ(a->a, _opcode);
    EXPECT_EQ(a->op, c.op);
    // All three operands are checked in each case, so an unused one must be _non with size 0 and
    // not hold leftovers.
    const Operand* got[3] = {&a->o1, &a->o2, &a->o3};
    for (int i = 0; i < 3; ++i) {
      const Operand& o = *got[i];
      EXPECT_EQ(o.o, c.ops[i].o) << i;
      EXPECT_EQ(o.size, c.ops[i].size) << i;
      // The value sits in a different field for each kind, with f shared by _fpu and _mmx, so only
      // the field that belongs to the kind is compared.
      switch (o.o) {
        case _reg: EXPECT_EQ(o.reg, c.ops[i].value) << i; break;
        case _ord: EXPECT_EQ(o.n, c.ops[i].value) << i; break;
        case _fpu:
        case _mmx: EXPECT_EQ(o.f, c.ops[i].value) << i; break;
        case _mem:
          EXPECT_EQ(o.loc.base, ebp);
          EXPECT_EQ(o.loc.offset, -8);
          break;
        default: break;
      }
    }
  }
}

TEST_F(AsmlTest, InsertingMembersGoInFrontAndLabelsAndStringsSetTheirKind) {
  emit_label("BODY");
  // The calls run from the last line to the first, since each goes to the front: the list reads
  // ALIGN 4, call, push, mov, sub, BODY.
  iemit_reg_ord(_sub_, 4, esp, 12);
  iemit_reg_reg(_mov_, 4, ebp, 4, esp);
  iemit_reg(_push_, 4, ebp);
  iemit_lab(_call_, 0, "F");
  iemit_string("ALIGN 4");
  pAsmRecord a = Asml.AsmList.First;
  EXPECT_EQ(a->a, _str);
  EXPECT_EQ(a->s, "ALIGN 4");
  const opcode_num expected[] = {_call_, _push_, _mov_, _sub_};
  for (opcode_num op : expected) {
    a = a->next;
    EXPECT_EQ(a->a, _opcode);
    EXPECT_EQ(a->op, op);
  }
  // The loop stops on the sub entry, so its successor must be the label emitted first, still at
  // the rear.
  EXPECT_EQ(a->next->a, _labels);
  EXPECT_EQ(a->next, Asml.AsmList.Rear);
}

TEST_F(AsmlTest, ClearLocResetsOnlyTheArmOfItsKind) {
  location m;
  m.l = memref;
  m.prefix = es;
  m.base = eax;
  m.index = ecx;
  m.factor = 4;
  m.offset = 12;
  m.name = "X";
  // The kind itself survives, as it decides which fields are reset. The factor goes back to 1 and
  // not 0, the value that leaves an index unscaled.
  ClearLoc(m);
  EXPECT_EQ(m.l, memref);
  EXPECT_EQ(m.prefix, none);
  EXPECT_EQ(m.base, none);
  EXPECT_EQ(m.index, none);
  EXPECT_EQ(m.factor, 1);
  EXPECT_EQ(m.offset, 0);
  EXPECT_EQ(m.name, "");

  location rg;
  rg.l = register_;
  rg.reg = edx;
  rg.prefix = fs;
  ClearLoc(rg);
  EXPECT_EQ(rg.reg, none);
  EXPECT_EQ(rg.prefix, none);

  location c;
  c.l = ordconst;
  c.value = 42;
  // A constant has no address parts to clear, so its value must come through unchanged.
  ClearLoc(c);
  EXPECT_EQ(c.value, 42);
}

TEST_F(AsmlTest, CreateNameTable) {
  struct Case {
    loc_type l;
    regs prefix, base, index;
    int factor;
    int32_t offset;
    const char* name;
    const char* text;
  };
  // The parts appear as prefix, name, base, index and offset. A factor is printed only with an
  // index and only when it is not 1; an offset of 0 is printed only when there is nothing else.
  // INT32_MIN needs care, since its magnitude 2147483648 does not fit in an int32_t.
  const Case cases[] = {
      {memref, none, none, none, 1, 4, "COUNT", "COUNT + 4"},
      {memref, none, ebp, none, 1, -8, "", "ebp - 8"},
      {memref, none, eax, esi, 4, 0, "", "eax + esi * 4"},
      {directmem, none, eax, none, 1, 16, "IGNORED", "fs:eax + 16"},
      {memref, none, none, none, 1, 0, "", "0"},
      {memref, none, none, none, 1, -12, "", "-12"},
      {memref, none, ebp, none, 1, 0, "", "ebp"},
      {memref, none, ebp, none, 1, -4, "", "ebp - 4"},
      {memref, none, ebp, ecx, 1, 0, "", "ebp + ecx"},
      {memref, none, none, ecx, 8, 0, "", "ecx * 8"},
      {memref, none, none, none, 8, 0, "T", "T"},  // factor without index: not printed
      {memref, none, ebx, none, 1, 0, "_A", "_A + ebx"},
      {memref, none, esi, none, 1, INT32_MIN, "", "esi - 2147483648"},
      {memref, es, edi, none, 1, 2, "", "es:edi + 2"},
      {port, none, none, none, 1, 96, "", "96"},
  };
  for (const Case& c : cases) {
    location l;
    l.l = c.l;
    l.prefix = c.prefix;
    l.base = c.base;
    l.index = c.index;
    l.factor = static_cast<uint8_t>(c.factor);
    l.offset = c.offset;
    l.name = c.name;
    EXPECT_EQ(CreateName(l), c.text);
    // For directmem CreateName also changes its argument: it drops the name and sets the prefix to
    // fs, so a caller must expect the location to differ afterwards.
    if (c.l == directmem) {
      EXPECT_EQ(l.name, "");
      EXPECT_EQ(l.prefix, fs);
    }
  }
}

// ------------------------------------------------------------------ images

TEST_F(AsmlTest, EntryImageHasTheFixedLayout) {
  location m;
  m.l = memref;
  m.base = ebp;
  m.index = ecx;
  m.factor = 2;
  m.offset = -8;
  m.name = "NAME";
  pAsmRecord a = emit_reg_loc(_mov_, 4, eax, 2, m);
  a->_inline = true;
  std::array<uint8_t, kAsmEntryImageSize> img;
  // Fills the buffer with a non-zero byte first, so that a zero expected below proves it was
  // written and not just left over.
  img.fill(0xAA);
  StoreAsmEntry(*a, img.data());
  // Eight zero bytes, the inline flag, the kind, then the opcode as two bytes with the low one
  // first: _mov_ is 2, so 2 and 0.
  const uint8_t head[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, _opcode, _mov_, 0};
  EXPECT_EQ(std::memcmp(img.data(), head, sizeof head), 0);
  // o1 at 12: size, kind, register
  EXPECT_EQ(img[12], 4);
  EXPECT_EQ(img[13], _reg);
  EXPECT_EQ(img[14], eax);
  EXPECT_EQ(img[15], 0);
  // o2 at 103: size, kind, then the location image
  const uint8_t o2[] = {2, _mem, none, memref, ebp, ecx, 2, 0xF8, 0xFF, 0xFF, 0xFF, 4, 'N', 'A', 'M', 'E', 0};
  // The offset is stored low byte first, so -8 becomes F8 FF FF FF. The name is a length byte and
  // its characters, and the zero behind them shows that the rest of the field is cleared.
  EXPECT_EQ(std::memcmp(img.data() + 103, o2, sizeof o2), 0);
  // Each operand takes 91 bytes, so the three start at 12, 103 and 194, and 284 is the last byte
  // of the third.
  EXPECT_EQ(img[194], 0);
  EXPECT_EQ(img[195], _non);
  EXPECT_EQ(img[284], 0);

  AsmRecord back;
  ASSERT_TRUE(LoadAsmEntry(img.data(), back));
  EXPECT_TRUE(back._inline);
  EXPECT_EQ(back.op, _mov_);
  EXPECT_EQ(back.o1.reg, eax);
  EXPECT_EQ(back.o2.size, 2);
  EXPECT_EQ(CreateName(back.o2.loc), "NAME + ebp + ecx * 2 - 8");
}

TEST_F(AsmlTest, ImagesRoundTripEveryArm) {
  location lb;
  lb.l = lab;
  lb.lname = "L9";
  location cst;
  cst.l = ordconst;
  cst.value = -5;
  // Between them the entries use each kind of operand and the label and constant arms of a
  // location, with INT32_MIN, -1 and a negative value to check the signs.
  std::vector<pAsmRecord> entries = {
      emit_label("L1"), emit_string("; line: 3"), emit_lab(_jz_, 16, "L12"),
      emit_ord(_push_, -1, INT32_MIN), emit_fpu_fpu(_fxch_, 0, 7), emit_mmx_mmx(_por_, 1, 2),
      emit_loc(_push_, 4, lb), emit_loc(_push_, 4, cst),
  };
  entries.push_back(NewAsmEntry());  // _empty
  for (pAsmRecord a : entries) {
    // Neither array is filled beforehand, so comparing them whole also relies on StoreAsmEntry
    // writing every byte.
    std::array<uint8_t, kAsmEntryImageSize> img, again;
    StoreAsmEntry(*a, img.data());
    AsmRecord back;
    ASSERT_TRUE(LoadAsmEntry(img.data(), back));
    StoreAsmEntry(back, again.data());
    EXPECT_EQ(img, again);
    // The images alone would agree if a field were left out of both stores, so the loaded fields
    // are compared with the source as well.
    EXPECT_EQ(back.a, a->a);
    EXPECT_EQ(back.lab, a->lab);
    EXPECT_EQ(back.s, a->s);
    EXPECT_EQ(back.o1.n, a->o1.n);
    EXPECT_EQ(back.o1.lab, a->o1.lab);
    EXPECT_EQ(back.o2.f, a->o2.f);
    EXPECT_EQ(back.o1.loc.lname, a->o1.loc.lname);
    EXPECT_EQ(back.o1.loc.value, a->o1.loc.value);
  }
}

TEST_F(AsmlTest, DamagedImagesAreRejected) {
  std::array<uint8_t, kAsmEntryImageSize> good;
  StoreAsmEntry(*emit_reg_reg(_mov_, 4, eax, 4, ebx), good.data());
  struct Case {
    const char* what;
    int at;
    uint8_t value;
  };
  // Each case changes one byte of a good image. A 2 in the high byte makes the opcode 2 + 512 =
  // 514, beyond the table; register 31 is one past ss; 195 is the kind byte of the third operand,
  // which starts at 194.
  const Case cases[] = {
      {"entry kind", 9, 4},        {"opcode high byte", 11, 2},
      {"operand kind", 13, 7},     {"register", 14, 31},      {"o3 kind", 195, 200},
  };
  for (const Case& c : cases) {
    auto img = good;
    img[c.at] = c.value;
    AsmRecord back;
    EXPECT_FALSE(LoadAsmEntry(img.data(), back)) << c.what;
  }
  auto beyond = good;  // opcode 448, one past the table
  // 0xC0 is 192, and the high byte adds 256, which gives 448; 0xBF below gives 447.
  beyond[10] = 0xC0;
  beyond[11] = 1;
  AsmRecord b;
  EXPECT_FALSE(LoadAsmEntry(beyond.data(), b));
  beyond[10] = 0xBF;  // 447 is the last one
  EXPECT_TRUE(LoadAsmEntry(beyond.data(), b));
  EXPECT_EQ(b.op, _pxor_);
  // A label entry keeps its length at byte 10. The characters behind it are zero bytes here, yet
  // they still count, so a length of 64 loads as 64 characters.
  std::array<uint8_t, kAsmEntryImageSize> label{};
  label[9] = _labels;
  label[10] = 65;  // longer than the 64 characters of the field
  AsmRecord back;
  EXPECT_FALSE(LoadAsmEntry(label.data(), back));
  label[10] = 64;
  EXPECT_TRUE(LoadAsmEntry(label.data(), back));
  EXPECT_EQ(back.lab.size(), 64u);
}

TEST_F(AsmlTest, LongLocationNamesAreCutInTheImageOnly) {
  location m;
  m.l = memref;
  m.name = std::string(90, 'N');
  uint8_t img[kLocationImageSize];
  StoreLocation(m, img);
  // Prefix, kind, base, index, factor and the four offset bytes come first, so the length is at 9.
  // With 79 characters that makes 10 + 79 = 89 bytes, and with the size and kind of an operand the
  // 91 between operands.
  EXPECT_EQ(img[9], 79);
  location back;
  ASSERT_TRUE(LoadLocation(img, back));
  EXPECT_EQ(back.name, std::string(79, 'N'));
  // The cut happens while writing; the location in memory keeps its full name.
  EXPECT_EQ(m.name.size(), 90u);
}

}  // namespace
}  // namespace zyk
