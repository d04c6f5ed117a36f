// Scope additions for the memory tests: arrays, the port arrays, a pointer
// and a record with laid-out fields, on top of the code generator fixture.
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
  }
};

}  // namespace cgtest
