// Unit files: the header and the record images byte for byte, the numbering
// order, reading a file back into the same structure, and damaged,
// truncated or foreign files.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "ZYK_asml.h"
#include "ZYK_rle.h"
#include "ZYK_unit.h"
#include "symb_fixture.h"

namespace zyk {
namespace {

using symbtest::RecordingSink;

// A byte image built field by field, the way the tests expect it.
struct Image {
  // Starts as zeros, so a field that an expected image doesn't set is checked to be zero in the
  // file.
  std::string b;
  explicit Image(size_t n) : b(n, '\0') {}
  // The setters return the image so that calls can be chained. They overwrite bytes in place, so
  // the offset has to lie inside the size given to the constructor.
  Image& u8(size_t at, uint8_t v) {
    b[at] = static_cast<char>(v);
    return *this;
  }
  // Low byte first, whatever the host's byte order: 0xFFFC is stored as FC FF. The 32-bit setter
  // builds on this with the low half first.
  Image& u16(size_t at, uint16_t v) { return u8(at, v & 0xFF).u8(at + 1, v >> 8); }
  Image& u32(size_t at, uint32_t v) { return u16(at, v & 0xFFFF).u16(at + 2, v >> 16); }
  // A length byte and then the characters, with no terminator. The rest of the field keeps its
  // zeros, and the image keeps its size as long as the string fits.
  Image& str(size_t at, const std::string& s) {
    u8(at, static_cast<uint8_t>(s.size()));
    b.replace(at + 1, s.size(), s);
    return *this;
  }
};

// The part that all symbol kinds share. The name has a length byte and room for 64 characters,
// which puts the next link at 65; what follows the kind at 74 depends on that kind. The links are
// symbol numbers counted from 1, with 0 for none.
Image SymbolImage(const std::string& name, uint32_t next, uint32_t prev, uint8_t attr, SymbolType kind) {
  Image i(kSymbolImageSize);
  return i.str(0, name).u32(65, next).u32(69, prev).u8(73, attr).u8(74, kind);
}

// Builds records by hand in a fresh global list.
class Records : public ::testing::Test {
 protected:
  RecordingSink sink;
  zyktest::TempDir dir;

  // Leaves an empty global list that is also the current one. A test may call this again in its
  // middle to start over with fresh records.
  void SetUp() override {
    SetDiagnosticsSink(&sink);
    ResetSymbolTable();
    ResetAsmList();
    ResetUnitFiles();
    CreateSymbolList(Symb.GlobalList);
    AddList(Symb.GlobalList);
    Symb.CurrentList = Symb.GlobalList;
  }
  // The sink is a member of the fixture, so it has to be unhooked before the fixture is destroyed,
  // or the global pointer would outlive it.
  void TearDown() override { SetDiagnosticsSink(nullptr); }

  // Appending fixes the order in the list, and that order decides the numbers in the file and
  // whether a symbol comes before or after the unit's own symbol.
  static SymbolRecord* Add(SymbolList* list, const std::string& name, SymbolType kind) {
    SymbolRecord* s = NewSymbol();
    s->name = name;
    s->Symbol = kind;
    AppendSymbol(list, s);
    return s;
  }
  static TypeRecord* SubRange(int32_t lo, int32_t hi, StandardType repr) {
    TypeRecord* t = NewType();
    t->TypeDef = def_SubRange;
    t->LowerLimit = lo;
    t->UpperLimit = hi;
    t->SubRangeTyp = repr;
    return t;
  }

  // SaveUnit gets the name without the extension, while LoadUnit and the messages use the full
  // file name.
  std::string base() const { return dir.file("U"); }
  std::string file() const { return dir.file("U.ZYK"); }
  std::string Saved() { return zyktest::ReadFile(file()); }

  // Loads the file into a fresh global list; the first report, or empty.
  std::string Load(const std::string& image) {
    // The reset drops the records built so far, so pointers taken before this call must not be
    // used after it. A test that compares old with new keeps a dump as text instead. The sink is
    // cleared so that its first report comes from this load.
    zyktest::WriteFile(file(), image);
    ResetSymbolTable();
    CreateSymbolList(Symb.GlobalList);
    sink.Clear();
    return zyktest::Returns([&] { LoadUnit(file()); }) ? "" : sink.first.message;
  }
  std::string Damaged() const { return "Unit file " + file() + " is damaged or truncated"; }
};

// The first `n` bytes of the stream a file carries, decoded from its blocks.
std::string Stream(std::string image, size_t n) {
  // Takes the image by value because the decoder works on a string it can change. Asking for more
  // bytes than the blocks hold makes the read throw.
  std::string out(n, '\0');
  RLEInit(false, image, "T.ZYK");
  BlockReadRLE(out.data(), static_cast<uint32_t>(n));
  RLEDone(false);
  return out;
}

// Packs a changed stream into sound blocks again behind the original 32 header bytes. Damage made
// this way gets past the decompression and reaches the checks on the records.
std::string Rewrap(const std::string& header, const std::string& stream) {
  std::string image = header.substr(0, 32);
  RLEInit(true, image, "T.ZYK");
  BlockWriteRLE(stream.data(), static_cast<uint32_t>(stream.size()));
  RLEDone(true);
  return image;
}

// U; var V: array[1..3] of Byte; procedure P(A: Byte); type PR = ^REC;
// REC = record F: Byte end; const C = 'hi'; after a symbol of another unit.
class SampleUnit : public Records {
 protected:
  // The eight symbols stand here in the order of their numbers in the file, from unit as 1 to c as
  // 8. The five types are numbered differently: array 1, range 2, byteType 3, ptr 4, record 5.
  SymbolRecord *unit, *v, *p, *a, *pr, *rec, *f, *c;
  TypeRecord *byteType, *array, *range, *ptr, *record;

  void SetUp() override {
    Records::SetUp();
    SymbolList* g = Symb.GlobalList;
    // Stands before the unit symbol and so counts as another unit's. The symbol itself isn't
    // saved, but its type is, because the array, the parameter and the field reach it.
    SymbolRecord* sysByte = Add(g, "_BYTE", sym_Type);
    byteType = sysByte->TypeDef = SubRange(0, 255, u8bit);
    unit = Add(g, "U", sym_Unit);
    unit->unitname = "U";
    v = Add(g, "_V", sym_Variable);
    array = v->TypeDef = NewType();
    array->TypeDef = def_Array;
    range = array->Range = SubRange(1, 3, s8bit);
    array->Definition = byteType;
    v->Offset = 12;
    v->attr = attr_public | attr_referenced;
    p = Add(g, "_P", sym_Proc);
    p->OverLoadedName = "_P$BYTE";
    p->ParamSize = 4;
    p->LocalSize = 8;
    p->pLevel = 1;
    // A negative value, to show that the sign survives the 16-bit field: it is stored as 0xFFFC
    // and has to come back as -4.
    p->virtualindex = -4;
    CreateSymbolList(p->Parameter);
    a = Add(p->Parameter, "_A", sym_Variable);
    a->TypeDef = byteType;
    a->VarType = var_ParmValue;
    a->Offset = 8;
    a->vLevel = 1;
    pr = Add(g, "_PR", sym_Type);
    ptr = pr->TypeDef = NewType();
    ptr->TypeDef = def_Pointer;
    rec = Add(g, "_REC", sym_Type);
    // The pointer names the symbol and not the record type, so its image holds a symbol number.
    ptr->PointerTo = rec;
    record = rec->TypeDef = NewType();
    record->TypeDef = def_Record;
    record->RecordSize = 1;
    CreateSymbolList(record->RecordTable);
    f = Add(record->RecordTable, "_F", sym_Variable);
    f->TypeDef = byteType;
    f->VarType = var_ObjField;
    c = Add(g, "_C", sym_Constant);
    c->c = const_String;
    c->s = "hi";
  }
};

// The symbol images come first in the stream and the type images follow. The counts must match
// what SetUp builds, because the offsets of the type images are computed from them.
constexpr size_t kSymbols = 8, kTypes = 5;
constexpr size_t kStream = kSymbols * kSymbolImageSize + kTypes * kTypeImageSize;
// Numbers start at 1, so number 1 lies at offset 0 and number 2 one image further on.
size_t SymAt(size_t n) { return (n - 1) * kSymbolImageSize; }
size_t TypeAt(size_t n) { return kSymbols * kSymbolImageSize + (n - 1) * kTypeImageSize; }

TEST_F(SampleUnit, HeaderAndCompressionHeaderAreExact) {
  SaveUnit(base(), unit);
  std::string image = Saved();
  Image header(32);
  header.b.replace(0, 4, "ZYK\x1A");
  // Both counts are 16 bits wide, which is what limits a unit to 65535 symbols.
  header.u16(4, 10).u16(10, kSymbols).u16(12, kTypes);
  EXPECT_EQ(image.substr(0, 32), header.b);
  EXPECT_EQ(image.substr(32, 8), Image(8).u16(0, 1).u16(2, 8192).b);
  // One block: the stream is shorter than 8191 bytes.
  size_t payload = kSymbols * kSymbolImageSize + kTypes * kTypeImageSize;
  // The casts keep a byte of 0x80 or more from being extended with its sign, which would set all
  // the high bits of the result. The low byte is at 43 and the high byte at 44, inside the 8 bytes
  // that precede the block's data.
  uint16_t datasize = static_cast<uint16_t>(static_cast<uint8_t>(image[43]) | static_cast<uint8_t>(image[44]) << 8);
  EXPECT_EQ(image.size(), 40u + 8u + datasize);
  EXPECT_EQ(Stream(image, payload).size(), payload);
  // Nothing follows the last type image.
  std::string more = image;
  // Reads exactly the payload first, so that the single byte asked for afterwards lies just past
  // the last image and has to fail.
  RLEInit(false, more, "T.ZYK");
  std::string all(payload, '\0');
  BlockReadRLE(all.data(), static_cast<uint32_t>(payload));
  char extra;
  EXPECT_THROW(BlockReadRLE(&extra, 1), Abandoned);
}

// Numbers follow the depth-first order of first reach: the variable's
// array, its index and element types; the routine's parameters; the
// pointer's target symbol and its record with the fields.
TEST_F(SampleUnit, SymbolImagesAreExact) {
  SaveUnit(base(), unit);
  std::string s = Stream(Saved(), kStream);
  auto sym = [&s](size_t n) { return s.substr(SymAt(n), kSymbolImageSize); };
  // The previous link is 0 although _BYTE stands before U in the list: a link to a symbol outside
  // the unit isn't written.
  EXPECT_EQ(sym(1), SymbolImage("U", 2, 0, 0, sym_Unit).str(76, "U").b);
  // The first 1 after the common part is the number of the array type, and 12 is the variable's
  // offset.
  EXPECT_EQ(sym(2), SymbolImage("_V", 3, 1, attr_public | attr_referenced, sym_Variable).u32(75, 1).u32(79, 12).b);
  // The next link is 5 and not 4, because the parameter _A took number 4 while the routine was
  // being walked. The 4 at offset 144 is the parameter size; the one at 152 is the number of _A,
  // the head of the parameter list.
  EXPECT_EQ(sym(3), SymbolImage("_P", 5, 2, 0, sym_Proc)
                        .str(75, "_P$BYTE")
                        .u32(144, 4)
                        .u32(148, 8)
                        .u32(152, 4)
                        .u8(160, 1)
                        .u16(171, 0xFFFC)
                        .b);
  EXPECT_EQ(sym(4), SymbolImage("_A", 0, 0, 0, sym_Variable).u32(75, 3).u32(79, 8).u32(83, 1).u8(87, var_ParmValue).b);
  EXPECT_EQ(sym(5), SymbolImage("_PR", 6, 3, 0, sym_Type).u32(75, 4).b);
  // The field _F took number 7, so the next symbol in the global list is 8.
  EXPECT_EQ(sym(6), SymbolImage("_REC", 8, 5, 0, sym_Type).u32(75, 5).b);
  EXPECT_EQ(sym(7), SymbolImage("_F", 0, 0, 0, sym_Variable).u32(75, 3).u8(87, var_ObjField).b);
  EXPECT_EQ(sym(8), SymbolImage("_C", 0, 6, 0, sym_Constant).u8(79, const_String).str(80, "hi").b);
}

TEST_F(SampleUnit, TypeImagesAreExact) {
  SaveUnit(base(), unit);
  std::string s = Stream(Saved(), kStream);
  auto type = [&s](size_t n) { return s.substr(TypeAt(n), kTypeImageSize); };
  // The index type is reached before the element type, so they are numbers 2 and 3.
  EXPECT_EQ(type(1), Image(18).u8(0, def_Array).u32(2, 2).u32(6, 3).b);
  EXPECT_EQ(type(2), Image(18).u8(0, def_SubRange).u32(1, 1).u32(5, 3).u8(9, s8bit).b);
  EXPECT_EQ(type(3), Image(18).u8(0, def_SubRange).u32(1, 0).u32(5, 255).u8(9, u8bit).b);
  // The 6 is a symbol number, that of _REC. The array's links above are type numbers.
  EXPECT_EQ(type(4), Image(18).u8(0, def_Pointer).u32(1, 6).b);
  // The 1 is the record's size, and 7 is the number of _F, the first symbol of its field list.
  EXPECT_EQ(type(5), Image(18).u8(0, def_Record).u32(1, 1).u32(5, 7).b);
}

// Copies the bits of the double and shifts them out low byte first, so the result doesn't depend
// on the host's byte order. For 1.5, which is 0x3FF8000000000000, that gives six zero bytes, then
// F8 and 3F.
std::string DoubleBytes(double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  std::string out;
  for (int i = 0; i < 8; ++i) out += static_cast<char>(bits >> (8 * i));
  return out;
}

// Every other arm of both images: real, file, string, boolean, set,
// enumeration, object types; integer, character, real and ordinal
// constants; a label and a register symbol.
TEST_F(Records, ImagesOfTheOtherArmsAreExact) {
  SymbolList* g = Symb.GlobalList;
  SymbolRecord* unit = Add(g, "U", sym_Unit);
  // Adds a type symbol with a fresh type of the given kind and returns the type, so that the
  // caller fills in just the fields that this kind stores.
  auto type = [g](const std::string& name, TypeDefinition kind) {
    SymbolRecord* s = Add(g, name, sym_Type);
    s->TypeDef = NewType();
    s->TypeDef->TypeDef = kind;
    return s->TypeDef;
  };
  TypeRecord* real = type("_R", def_Real);
  real->FP_LowerLimit = -1.0;
  real->FP_UpperLimit = 2.0;
  real->FP_Type = f64bit;
  TypeRecord* file = type("_F", def_File);
  file->FileTyp = file_Typed;
  file->FileTypeRec = SubRange(0, 9, u8bit);
  type("_S", def_String)->Length = 20;
  TypeRecord* boolean = type("_B", def_Boolean);
  boolean->UpperLimit = 1;
  boolean->SubRangeTyp = u8bit;
  TypeRecord* set = type("_SET", def_Set);
  set->SetSize = 32;
  set->SetOf = NewType();
  set->SetOf->TypeDef = def_Enumerated;
  set->SetOf->Definition = NewType();
  // The second member of the enumeration is a type record of its own, chained through Definition,
  // and it takes a type number too: 7 for the head and 8 for this one.
  set->SetOf->Definition->Number = 1;
  TypeRecord* object = type("_O", def_Object);
  object->RecordSize = 8;
  CreateSymbolList(object->RecordTable);
  Add(object->RecordTable, "_M", sym_Proc)->virtualindex = 12;
  object->ChildOf = NewType();
  object->ChildOf->TypeDef = def_Object;
  // The constant kind is left at its default, and the expected image has a zero byte at 79 for it.
  // The -2 is stored in 32 bits as 0xFFFFFFFE.
  Add(g, "_CI", sym_Constant)->n = -2;
  SymbolRecord* ch = Add(g, "_CC", sym_Constant);
  ch->c = const_Char;
  ch->x = 'A';
  SymbolRecord* cr = Add(g, "_CR", sym_Constant);
  cr->c = const_Real;
  cr->d = 1.5;
  SymbolRecord* co = Add(g, "_CO", sym_Constant);
  co->c = const_Ordinal;
  co->n = 7;
  Add(g, "_L", sym_Label)->attr = attr_placed;
  SymbolRecord* reg = Add(g, "EAX", sym_Reg);
  reg->TypeDef = SubRange(0, 0, s32bit);
  reg->r = eax;

  // Starts at the unit symbol and follows the next links, so the same walk works on the list built
  // here and on the one that Load puts in its place.
  auto dumps = [] {
    std::string out;
    for (SymbolRecord* x = FindSymbolInList(Symb.GlobalList, "U"); x; x = x->next) out += DumpSymbol(x) + "\n";
    return out;
  };
  const std::string before = dumps();
  SaveUnit(base(), unit);
  // The method _M is the fourteenth symbol beside the global ones. Four of the types are named by
  // no symbol directly: the file's element, the set's base, its second member and the object's
  // parent. The register's subrange is the last, number 11.
  const size_t symbols = 14, types = 11;
  const std::string image = Saved();
  EXPECT_EQ(image.substr(10, 4), Image(4).u16(0, symbols).u16(2, types).b);
  std::string s = Stream(image, symbols * kSymbolImageSize + types * kTypeImageSize);
  auto sym = [&s](size_t n) { return s.substr((n - 1) * kSymbolImageSize, kSymbolImageSize); };
  auto typ = [&s](size_t n) { return s.substr(symbols * kSymbolImageSize + (n - 1) * kTypeImageSize, kTypeImageSize); };
  Image realImage(18);
  // The two limits take eight bytes each from 1 and from 9, which leaves byte 17, the last of the
  // image, for the representation.
  realImage.u8(0, def_Real).b.replace(1, 8, DoubleBytes(-1.0));
  realImage.b.replace(9, 8, DoubleBytes(2.0));
  EXPECT_EQ(typ(1), realImage.u8(17, f64bit).b);
  EXPECT_EQ(typ(2), Image(18).u8(0, def_File).u8(1, file_Typed).u32(2, 3).b);
  EXPECT_EQ(typ(3), Image(18).u8(0, def_SubRange).u32(5, 9).u8(9, u8bit).b);
  EXPECT_EQ(typ(4), Image(18).u8(0, def_String).u8(1, 20).b);
  EXPECT_EQ(typ(5), Image(18).u8(0, def_Boolean).u32(5, 1).u8(9, u8bit).b);
  // The 7 is the number of the enumeration that the set is built on, and 32 is the set's size in
  // its one-byte field.
  EXPECT_EQ(typ(6), Image(18).u8(0, def_Set).u32(1, 7).u8(5, 32).b);
  EXPECT_EQ(typ(7), Image(18).u8(0, def_Enumerated).u32(6, 8).b);
  EXPECT_EQ(typ(8), Image(18).u8(0, def_Empty).u16(1, 1).b);
  // The first 8 is the object's size, the second is the symbol number of _M, and 10 is the type
  // number of the parent.
  EXPECT_EQ(typ(9), Image(18).u8(0, def_Object).u32(1, 8).u32(5, 8).u32(9, 10).b);
  EXPECT_EQ(typ(10), Image(18).u8(0, def_Object).b);
  EXPECT_EQ(sym(8), SymbolImage("_M", 0, 0, 0, sym_Proc).u16(171, 12).b);
  // The links step over number 8, since _M belongs to the object's own list and not to the global
  // one.
  EXPECT_EQ(sym(9), SymbolImage("_CI", 10, 7, 0, sym_Constant).u32(80, 0xFFFFFFFE).b);
  EXPECT_EQ(sym(10), SymbolImage("_CC", 11, 9, 0, sym_Constant).u8(79, const_Char).u8(80, 'A').b);
  Image realConst = SymbolImage("_CR", 12, 10, 0, sym_Constant).u8(79, const_Real);
  realConst.b.replace(80, 8, DoubleBytes(1.5));
  EXPECT_EQ(sym(11), realConst.b);
  EXPECT_EQ(sym(12), SymbolImage("_CO", 13, 11, 0, sym_Constant).u8(79, const_Ordinal).u32(80, 7).b);
  EXPECT_EQ(sym(13), SymbolImage("_L", 14, 12, attr_placed, sym_Label).b);
  EXPECT_EQ(sym(14), SymbolImage("EAX", 0, 13, 0, sym_Reg).u32(75, 11).u16(95, eax).b);
  ASSERT_EQ(Load(image), "");
  // Compares the text of the dumps because the records from before the load are gone.
  EXPECT_EQ(dumps(), before);
  EXPECT_EQ(FindSymbolInList(Symb.GlobalList, "EAX")->r, eax);
}

TEST_F(SampleUnit, LoadingGivesTheSameStructureBack) {
  SaveUnit(base(), unit);
  ASSERT_EQ(Load(Saved()), "");
  SymbolRecord* u = Symb.GlobalList->First;
  ASSERT_NE(u, nullptr);
  std::string names;
  for (SymbolRecord* s = u; s; s = s->next) names += s->name + " ";
  // Parameters and fields have numbers in the file, but they must come back into their own lists
  // and not into the global one.
  EXPECT_EQ(names, "U _V _P _PR _REC _C ");
  EXPECT_EQ(Symb.GlobalList->Rear->name, "_C");
  EXPECT_TRUE(u->loaded);
  EXPECT_EQ(u->unitname, "U");
  SymbolRecord* lv = FindSymbolInList(Symb.GlobalList, "_V");
  EXPECT_EQ(lv->attr, attr_public);  // the referenced mark is cleared
  EXPECT_EQ(DumpSymbol(lv), "var _V: array[s8bit 1..3] of u8bit 0..255 @12 Global L0");
  SymbolRecord* lp = FindSymbolInList(Symb.GlobalList, "_P");
  EXPECT_EQ(DumpSymbol(lp), "proc _P$BYTE P4 L8 lvl1 prop0");
  EXPECT_EQ(lp->virtualindex, -4);
  EXPECT_EQ(DumpList(lp->Parameter), "var _A: u8bit 0..255 @8 ParmValue L1\n");
  EXPECT_EQ(lp->Parameter->Rear, lp->Parameter->First);
  // One element type record, shared as before.
  EXPECT_EQ(lp->Parameter->First->TypeDef, lv->TypeDef->Definition);
  SymbolRecord* lpr = FindSymbolInList(Symb.GlobalList, "_PR");
  SymbolRecord* lrec = FindSymbolInList(Symb.GlobalList, "_REC");
  // The pointer was written before its target, so its link is a forward reference, number 6 seen
  // from symbol 5, and has to end at the very record in the list.
  EXPECT_EQ(lpr->TypeDef->PointerTo, lrec);
  EXPECT_EQ(DumpType(lrec->TypeDef), "record{_F@0:u8bit 0..255}");
  EXPECT_EQ(DumpSymbol(FindSymbolInList(Symb.GlobalList, "_C")), "const _C string 'hi'");
  EXPECT_EQ(FindSymbolInList(Symb.GlobalList, "_BYTE"), nullptr);  // another unit's symbol is not saved
}

// The kinds whose links the format leaves open keep them: enumerations,
// sets, objects with a parent, aliases; and an inline routine its entries.
TEST_F(Records, EnumerationsSetsObjectsAliasesAndInlineRoutinesSurvive) {
  SymbolList* g = Symb.GlobalList;
  SymbolRecord* other = Add(g, "_OTHER", sym_Type);  // of another unit, before this one
  other->TypeDef = SubRange(0, 9, u8bit);
  SymbolRecord* unit = Add(g, "U", sym_Unit);
  SymbolRecord* pointer = Add(g, "_P", sym_Type);
  pointer->TypeDef = NewType();
  pointer->TypeDef->TypeDef = def_Pointer;
  pointer->TypeDef->PointerTo = other;
  SymbolRecord* color = Add(g, "_COLOR", sym_Type);
  TypeRecord* last = nullptr;
  for (int i = 0; i < 3; ++i) {
    TypeRecord* m = NewType();
    // Only the head of the chain is marked as an enumeration; the members after it keep def_Empty
    // and are told apart by their number, 0 to 2.
    m->TypeDef = i ? def_Empty : def_Enumerated;
    m->Number = i;
    m->Member = NewSymbol();  // the member's name as written, in no list
    m->Member->name = "_C" + std::to_string(i);
    m->Member->Symbol = sym_Constant;
    m->Member->c = const_String;
    m->Member->s = "Col" + std::to_string(i);
    (last ? last->Definition : color->TypeDef) = m;
    last = m;
  }
  SymbolRecord* colors = Add(g, "_COLORS", sym_Type);
  colors->TypeDef = NewType();
  colors->TypeDef->TypeDef = def_Set;
  colors->TypeDef->SetOf = color->TypeDef;
  colors->TypeDef->SetSize = 32;
  SymbolRecord* base = Add(g, "_BASE", sym_Type);
  base->TypeDef = NewType();
  base->TypeDef->TypeDef = def_Object;
  base->TypeDef->RecordSize = 4;
  SymbolRecord* child = Add(g, "_CHILD", sym_Type);
  child->TypeDef = NewType();
  child->TypeDef->TypeDef = def_Object;
  child->TypeDef->ChildOf = base->TypeDef;
  child->TypeDef->RecordSize = 8;
  CreateSymbolList(child->TypeDef->RecordTable);
  SymbolRecord* field = Add(child->TypeDef->RecordTable, "_N", sym_Variable);
  field->TypeDef = SubRange(0, 255, u8bit);
  SymbolRecord* method = Add(child->TypeDef->RecordTable, "_M", sym_Proc);
  method->prop = prop_virtual;
  method->virtualindex = 8;
  SymbolRecord* x = Add(g, "_X", sym_Variable);
  x->TypeDef = color->TypeDef;
  SymbolRecord* y = Add(g, "_Y", sym_Variable);
  y->TypeDef = color->TypeDef;
  y->Alias = x;
  SymbolRecord* fast = Add(g, "_FAST", sym_Proc);
  fast->prop = prop_register | prop_inline;
  CreateAsmList();
  emit_label("L7");
  emit_reg_ord(_mov_, 4, eax, 5);
  // The routine takes over the entries, and the current list is then emptied without freeing them.
  // That also gives the later check an empty list to compare with after loading.
  fast->inlinefirst = Asml.AsmList.First;
  fast->inlinerear = Asml.AsmList.Rear;
  Asml.AsmList = tAsmList{};
  SymbolRecord* after = Add(g, "_AFTER", sym_Constant);
  after->n = 99;

  const std::string childDump = DumpType(child->TypeDef);
  // The local symbol named base hides the fixture's method, so the call needs this.
  SaveUnit(this->base(), unit);
  ASSERT_EQ(Load(Saved()), "") << sink.first.message;
  auto get = [](const char* n) { return FindSymbolInList(Symb.GlobalList, n); };
  EXPECT_EQ(DumpType(get("_COLOR")->TypeDef), "enum(3)");
  // Two steps along the chain from member 0 lead to member 2, which shows that the links and the
  // order are kept.
  EXPECT_EQ(get("_COLOR")->TypeDef->Definition->Definition->Number, 2);
  ASSERT_NE(get("_COLOR")->TypeDef->Member, nullptr);
  EXPECT_EQ(get("_COLOR")->TypeDef->Member->s, "Col0");
  ASSERT_NE(get("_COLOR")->TypeDef->Definition->Definition->Member, nullptr);
  EXPECT_EQ(get("_COLOR")->TypeDef->Definition->Definition->Member->s, "Col2");
  // The set and the variable must share the enumeration of _COLOR and not get a copy of it.
  EXPECT_EQ(get("_COLORS")->TypeDef->SetOf, get("_COLOR")->TypeDef);
  EXPECT_EQ(get("_COLORS")->TypeDef->SetSize, 32);
  EXPECT_EQ(get("_CHILD")->TypeDef->ChildOf, get("_BASE")->TypeDef);
  EXPECT_EQ(DumpType(get("_CHILD")->TypeDef), childDump);
  EXPECT_EQ(get("_CHILD")->TypeDef->RecordTable->Rear->virtualindex, 8);
  // The test never sets this field. The loader fills it in, so that a method knows its object
  // again.
  EXPECT_EQ(get("_CHILD")->TypeDef->RecordTable->Rear->ownerObject, get("_CHILD")->TypeDef);
  EXPECT_EQ(get("_Y")->Alias, get("_X"));
  EXPECT_EQ(get("_X")->TypeDef, get("_COLOR")->TypeDef);
  SymbolRecord* lf = get("_FAST");
  ASSERT_NE(lf->inlinefirst, nullptr);
  EXPECT_EQ(lf->inlinefirst->a, _labels);
  EXPECT_EQ(lf->inlinefirst->lab, "L7");
  // Just two entries, the label and the move, joined to each other and ending there, with nothing
  // of the current list attached.
  ASSERT_EQ(lf->inlinefirst->next, lf->inlinerear);
  EXPECT_EQ(lf->inlinerear->op, _mov_);
  EXPECT_EQ(lf->inlinerear->o1.reg, eax);
  EXPECT_EQ(lf->inlinerear->o2.n, 5);
  EXPECT_EQ(lf->inlinerear->next, nullptr);
  EXPECT_EQ(Asml.AsmList.First, nullptr);  // the current list is left alone
  EXPECT_EQ(get("_AFTER")->n, 99);        // the stream goes on after the entries
  // The other unit's symbol comes as a copy of its own, linked into nothing.
  SymbolRecord* copy = get("_P")->TypeDef->PointerTo;
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(DumpSymbol(copy), "type _OTHER = u8bit 0..9");
  EXPECT_EQ(copy->next, nullptr);
  EXPECT_EQ(copy->prev, nullptr);
  EXPECT_EQ(get("_OTHER"), nullptr);
  EXPECT_EQ(Symb.GlobalList->First->name, "U");
}

// A unit file that cannot be written is a run-time failure (disk write
// error), and nothing is left under its name to be loaded later.
TEST_F(SampleUnit, UnwritableUnitFileIsARuntimeFailure) {
  // A directory already holds the unit file's name, so the file can't be created, even by a user
  // who may write anywhere.
  std::filesystem::create_directory(file());
  EXPECT_THROW(SaveUnit(base(), unit), Abandoned);
  EXPECT_EQ(sink.first.kind, "runtime");
  EXPECT_EQ(sink.first.message, RuntimeErrorText(101));
  EXPECT_FALSE(std::filesystem::is_regular_file(file()));
}

// Beyond 1023 numbers up to 65535 fit the 16-bit counts; one more is a
// clear error.
TEST_F(Records, ManySymbolsAndTheLimit) {
  SymbolRecord* unit = Add(Symb.GlobalList, "U", sym_Unit);
  // The unit symbol counts as well, so 2999 constants make 3000 symbols.
  for (int i = 1; i < 3000; ++i) Add(Symb.GlobalList, "_C" + std::to_string(i), sym_Constant)->n = i;
  SaveUnit(base(), unit);
  ASSERT_EQ(Load(Saved()), "");
  EXPECT_EQ(Symb.GlobalList->count, 3000);
  EXPECT_EQ(FindSymbolInList(Symb.GlobalList, "_C2999")->n, 2999);

  // Starts over with an empty list, so the unit symbol has to be added again; the old pointer
  // belongs to the table that was just reset.
  SetUp();
  unit = Add(Symb.GlobalList, "U", sym_Unit);
  // With the unit that makes 65536 symbols, one more than the count field can hold. They may share
  // a name because nothing looks them up.
  for (int i = 1; i <= 65535; ++i) Add(Symb.GlobalList, "_C", sym_Constant);
  EXPECT_THROW(SaveUnit(base(), unit), Abandoned);
  EXPECT_EQ(sink.first.message, "Unit file " + file() + ": too many symbols (at most 65535)");
}

// Every damaged field is caught before the global list sees the file.
TEST_F(SampleUnit, DamagedStreamsAreRefused) {
  SaveUnit(base(), unit);
  const std::string good = Saved();
  const std::string header = good.substr(0, 32);
  const std::string stream = Stream(good, kStream);
  struct Case {
    const char* what;
    // An offset into the decoded stream, not into the file. Some rows use numbers that are valid
    // in another place: a next link of 7 leads from the parameter _A into the fields of the
    // record, and a type of 5 makes _F contain its own record.
    size_t at;
    // Values with zero bytes are built with an explicit length, since a plain literal would end at
    // the first zero. In the row for the high half the value is 0x00010001, whose low 16 bits
    // alone would pass as type 1.
    std::string bytes;
  } cases[] = {
      {"symbol kind", SymAt(2) + 74, "\x09"},
      {"name length", SymAt(1) + 0, "\x41"},
      {"unit name length", SymAt(1) + 76, "\x09"},
      {"number beyond the count", SymAt(1) + 65, std::string("\x09\0\0\0", 4)},
      {"high half of a number", SymAt(2) + 75, std::string("\x01\0\x01\0", 4)},
      {"cycle in the global list", SymAt(8) + 65, std::string("\x01\0\0\0", 4)},
      {"parameter list runs into a record", SymAt(4) + 65, std::string("\x07\0\0\0", 4)},
      {"overload cycle", SymAt(3) + 140, std::string("\x03\0\0\0", 4)},
      {"alias cycle", SymAt(2) + 89, std::string("\x02\0\0\0", 4)},
      {"boolean", SymAt(2) + 88, "\x02"},
      {"variable without type", SymAt(2) + 75, std::string("\0\0\0\0", 4)},
      {"storage class", SymAt(2) + 87, "\x06"},
      {"type kind", TypeAt(3), "\x0D"},
      {"representation", TypeAt(2) + 9, "\x0A"},
      {"array of itself", TypeAt(1) + 6, std::string("\x01\0\0\0", 4)},
      {"record holding itself", SymAt(7) + 75, std::string("\x05\0\0\0", 4)},
      {"array without index type", TypeAt(1) + 2, std::string("\0\0\0\0", 4)},
      {"open array with an index type", TypeAt(1) + 10, "\x01"},
      {"open array mark", TypeAt(1) + 10, "\x02"},
  };
  for (const Case& c : cases) {
    // Each case starts from the sound stream and replaces bytes one for one, so it holds a single
    // fault and the other offsets stay right.
    std::string bad = stream;
    bad.replace(c.at, c.bytes.size(), c.bytes);
    EXPECT_EQ(Load(Rewrap(header, bad)), Damaged()) << c.what;
    // A refused file must leave the list empty, not filled up to the point where the damage was
    // found.
    EXPECT_EQ(Symb.GlobalList->First, nullptr) << c.what;
  }
  EXPECT_EQ(Load(Rewrap(header, stream)), "");  // the rewrapping itself is sound
}

TEST_F(SampleUnit, ForeignTruncatedAndMiscountedFilesAreRefused) {
  SaveUnit(base(), unit);
  const std::string good = Saved();
  const std::string foreign = "Not a ZYK unit or incorrect unit version";
  // Works on a copy, so the damage of one line doesn't carry over to the next.
  auto patched = [&good](size_t at, const std::string& bytes) { return std::string(good).replace(at, bytes.size(), bytes); };
  // The version goes from 10 to 11. This, the wrong letters and a file shorter than the 32-byte
  // header get the message for a foreign file; once the header is accepted, the report is damage.
  EXPECT_EQ(Load(patched(4, std::string("\x0B\0", 2))), foreign);
  EXPECT_EQ(Load(patched(0, "zyk")), foreign);
  EXPECT_EQ(Load(good.substr(0, 31)), foreign);
  EXPECT_EQ(Load(""), foreign);
  EXPECT_EQ(Load(patched(10, std::string("\0\0", 2))), Damaged());
  // Nine symbols are claimed where the stream holds eight, so the images no longer fit the counts.
  EXPECT_EQ(Load(patched(10, std::string("\x09\0", 2))), Damaged());
  EXPECT_EQ(Load(patched(12, std::string("\xFF\xFF", 2))), Damaged());
  EXPECT_EQ(Load(patched(32, std::string("\0\0", 2))), Damaged());
  // Begins with the bare header and cuts every seventh length, so the end falls in the compression
  // header, the block header and the data.
  for (size_t cut = 32; cut < good.size(); cut += 7) EXPECT_EQ(Load(good.substr(0, cut)), Damaged()) << cut;
  std::filesystem::remove(file());
  // LoadUnit is called without the helper here, so the report of the last cut has to be removed by
  // hand.
  sink.first = {};
  EXPECT_THROW(LoadUnit(file()), Abandoned);
  EXPECT_EQ(sink.first.message, "Couldn't open " + file());
}

// Random damage anywhere in the file: a clean load or one of the clear
// messages, never a crash (run under the sanitizers).
TEST_F(SampleUnit, RandomDamageNeverCrashes) {
  SaveUnit(base(), unit);
  const std::string good = Saved();
  // A fixed seed makes each run damage the same bytes, so a failing round can be repeated.
  std::mt19937 gen(2026);
  int refused = 0;
  for (int round = 0; round < 1000; ++round) {
    std::string bad = good;
    // One to three bytes change per round. A new value may equal the old one or fall where it does
    // no harm, which is why a load without a report is accepted.
    for (int k = 1 + round % 3; k > 0; --k) bad[gen() % bad.size()] = static_cast<char>(gen());
    std::string report = Load(bad);
    if (report.empty()) continue;
    ++refused;
    EXPECT_TRUE(report == Damaged() || report == "Not a ZYK unit or incorrect unit version") << report;
  }
  // Guards the test itself: if no round were refused, the loop would have checked no message.
  EXPECT_GT(refused, 0);
}

// Random damage to the record images themselves (the blocks stay sound):
// whatever loads must be safe to use, so the loaded symbols are dumped and
// sized, which follows every link.
TEST_F(SampleUnit, RandomDamageInTheImagesIsCaughtOrHarmless) {
  SaveUnit(base(), unit);
  const std::string good = Saved();
  const std::string header = good.substr(0, 32);
  const std::string stream = Stream(good, kStream);
  std::mt19937 gen(1999);
  int loaded = 0;
  for (int round = 0; round < 1000; ++round) {
    std::string bad = stream;
    // Values from 0 to 11 lie close to the eight symbol and five type numbers, so many damaged
    // links still point at some record and test the checks on structure, not just those on range.
    for (int k = 1 + round % 4; k > 0; --k) bad[gen() % bad.size()] = static_cast<char>(gen() % 12);
    std::string report = Load(Rewrap(header, bad));
    if (!report.empty()) {
      // The header is untouched here, so the message for a foreign file can't occur.
      EXPECT_EQ(report, Damaged());
      continue;
    }
    ++loaded;
    std::string all;
    // The walk also relies on the loader having refused cycles; a list that ran back into itself
    // would never end.
    for (SymbolRecord* s = Symb.GlobalList->First; s; s = s->next) {
      all += DumpSymbol(s);
      if (s->Parameter) all += DumpList(s->Parameter);
      // May report a type it cannot size, never crash.
      if (s->TypeDef) zyktest::Returns([&] { GetSize(s->TypeDef); });
    }
    EXPECT_FALSE(all.empty());
  }
  // Makes sure that some rounds got as far as dumping and sizing.
  EXPECT_GT(loaded, 0);
}

TEST(RecompileTest, DatesDecide) {
  zyktest::TempDir dir;
  const std::string src = dir.file("A.PAS"), unit = dir.file("A.ZYK");
  // The time is set after the writing, which would otherwise put the current time back.
  auto stamp = [](const std::string& f, int64_t t) {
    zyktest::WriteFile(f, "x");
    std::filesystem::last_write_time(f, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(t));
  };
  struct Case {
    int64_t source, unitFile;  // seconds from now; 1000 = file missing
    // A unit file is kept only if it is newer than its source: -20 against -10 keeps it, while the
    // same offset for both recompiles. Without a unit file there is nothing to keep, and without a
    // source the unit file has to do.
    bool recompile;
  } cases[] = {{-20, -10, false}, {-10, -10, true}, {-10, -20, true}, {-10, 1000, true}, {1000, -10, false}};
  for (const Case& c : cases) {
    // Both files of the previous case go first, so that a missing one is really missing. Removing
    // a file that isn't there is no error.
    std::filesystem::remove(src);
    std::filesystem::remove(unit);
    if (c.source != 1000) stamp(src, c.source);
    if (c.unitFile != 1000) stamp(unit, c.unitFile);
    EXPECT_EQ(Recompile(src, unit), c.recompile) << c.source << " " << c.unitFile;
  }
}

}  // namespace
}  // namespace zyk
