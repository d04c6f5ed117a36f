// Scope additions for the memory tests: arrays (also of reals and indexed
// by an enumeration), the port arrays, a pointer and a record with
// laid-out fields, on top of the code generator fixture.
#pragma once

#include "cgexpr_fixture.h"

namespace cgtest {

class MemGen : public CodeGen {
 protected:
  TypeRecord* rec = nullptr;

  void SetUp() override {
    CodeGen::SetUp();
    Var("ARR", Array(Subrange(s16bit, 1, 10), longint));
    Var("M", Array(Subrange(s16bit, 0, 9), Array(Subrange(s16bit, 0, 1), integer)));
    Var("PORT", Array(Subrange(s32bit, 0, 65535), byte));
    Var("PORTW", Array(Subrange(s32bit, 0, 65535), word));
    Var("P", PointerTo("LONGINT"));
    rec = Record({"X", "Y", "Z", "U"});
    int32_t offset = 0;
    for (SymbolRecord* f = rec->RecordTable->First; f; f = f->next, offset += 2) f->Offset = offset;
    rec->RecordSize = 8;
    Var("RC", rec);
    Var("RD", rec);
    Var("RA", Array(Subrange(s16bit, 1, 10), real));
    Var("L2", Array(Subrange(s32bit, 0, 9), Array(Subrange(s32bit, 0, 9), longint)));
    // TCOLOR = (RED, GREEN, BLUE): member descriptors chained by number.
    TypeRecord* red = NewType();
    red->TypeDef = def_Enumerated;
    TypeRecord* last = red;
    for (int32_t n = 1; n <= 2; ++n) {
      TypeRecord* m = NewType();
      m->Number = n;
      last->Definition = m;
      last = m;
    }
    TypeSym("TCOLOR", red);
    Const("GREEN", 1, red);
    Var("EN", Array(red, longint));
    Var("COL", red);
  }
};

}  // namespace cgtest
