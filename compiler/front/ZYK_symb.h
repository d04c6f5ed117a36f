// Symbol table and types: the records every part of the compiler shares
// (symbols, type descriptors, symbol lists, the scope chain, the literal
// pool), their operations, and the state of one compilation in `Symb`, which
// owns every record so that ResetSymbolTable frees a finished or abandoned run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zyk {

// ---------------------------------------------------------------- enumerations
// Each is stored in one byte; the order of the members is part of the unit
// file format, so new members go at the end.

enum SymbolType : uint8_t { sym_Label, sym_Constant, sym_Variable, sym_Type, sym_Proc, sym_Func, sym_Object, sym_Unit, sym_Reg };

enum VarType : uint8_t { var_Global, var_Local, var_ParmVar, var_ParmConst, var_ParmValue, var_ObjField };

enum TypeDefinition : uint8_t {
  def_Empty, def_Enumerated, def_Boolean, def_SubRange, def_Array, def_Record, def_String,
  def_File, def_Pointer, def_Set, def_Procedure, def_Object, def_Real,
};

enum StandardType : uint8_t { s8bit, s16bit, s32bit, u8bit, u16bit, u32bit, uchar, f32bit, f64bit, f80bit };

// const_Set: a set constant, its 32-byte bitmap in `s` (symbols only).
enum ConstType : uint8_t { const_Integer, const_Char, const_Ordinal, const_String, const_Real, const_VMT, const_Set };

enum int_proc : uint8_t {
  no, in_write, in_writeln, in_read, in_readln, in_sizeof, in_dec, in_inc, in_succ, in_pred,
  in_ord, in_chr, in_new, in_dispose, in_length, in_assigned, in_include, in_exclude, in_str, in_val,
  in_high, in_low, in_hi, in_lo, in_swap, in_concat, in_addr, in_setlength,
};
// The last built-in (unit files are checked against it).
constexpr int_proc kLastInternal = in_setlength;

enum FileType : uint8_t { file_Text, file_Untyped, file_Typed };

enum StringType : uint8_t { str_Short, str_Long };

// Bits of SymbolRecord::attr.
enum AttrFlag : uint8_t {
  attr_public = 1,      // exported: interface part, or a routine given by heading only
  attr_external = 2,    // defined in another module
  attr_placed = 4,      // label placed / variable needs no (more) storage
  attr_extvar = 8,      // variable declared EXTERNAL
  attr_referenced = 16, // set by every successful lookup
};

// Bits of SymbolRecord::prop (routines).
enum PropFlag : uint8_t {
  prop_assembler = 1, prop_register = 2, prop_heading = 4, prop_inline = 8,
  prop_external = 16, prop_constructor = 32, prop_destructor = 64, prop_virtual = 128,
};

// Names, assembler names and string constant values are cut to this length.
constexpr size_t kMaxNameLength = 64;

struct SymbolRecord;
struct TypeRecord;
struct SymbolList;
struct AsmRecord;  // an entry of the assembly list (ZYK_asml)

// ---------------------------------------------------------------- records
// The records keep every variant arm in a field of its own (nothing
// overlays), so reading a field of another kind's arm gives its zero value,
// never bits of some other field.

// SymbolRecord: one named thing. Which fields mean something, by Symbol:
//
//   kind       fields used
//   sym_Label     name (routine-qualified), attr 4 = placed
//   sym_Constant  ConstTyp (declared type or null), c selects n / x / s / d
//   sym_Variable  TypeDef, Offset, vLevel, VarType, AbsReference, Alias,
//              TypedConst (initial data in the pool, at DataLabel when local)
//   sym_Type      TypeDef (null while a forward placeholder), forwardtype,
//              VarType/vLevel as current when created (0 when declared by name)
//   sym_Reg      TypeDef, r (the register, a `regs` value)
//   sym_Proc,     OverLoadedName (assembler name), NextOverloaded, Parameter,
//   sym_Func      LocalSize, ParamSize, ReturnType (null for sym_Proc), pLevel,
//              prop, inlinefirst/inlinerear, internal, virtualindex
//   sym_Unit      loaded, unitname; name is the unit name without "_"
//   sym_Object    never given to a symbol (an object type is a sym_Type whose
//              TypeDef is an def_Object)
//
// Offset by VarType: var_Global - data label is the name, Offset is the
// running frame size it was given (unused); var_Local - negative frame offset
// is -Offset; var_ParmVar/var_ParmConst/var_ParmValue - positive offset in the
// parameter block; var_ObjField - offset within the record or object. With
// AbsReference the Offset is a fixed memory address.
struct SymbolRecord {
  // fixed part
  std::string name;
  SymbolRecord* next = nullptr;
  SymbolRecord* prev = nullptr;
  uint8_t attr = 0;
  SymbolType Symbol = sym_Label;

  // sym_Constant
  TypeRecord* ConstTyp = nullptr;
  ConstType c = const_Integer;
  int32_t n = 0;
  char x = 0;
  std::string s;
  double d = 0.0;

  // sym_Variable, sym_Type, sym_Reg
  TypeRecord* TypeDef = nullptr;
  int32_t Offset = 0;
  int32_t vLevel = 0;
  zyk::VarType VarType = var_Global;
  bool AbsReference = false;
  SymbolRecord* Alias = nullptr;
  bool TypedConst = false;
  std::string DataLabel;  // a local typed constant's pool label (named after its routine)
  bool forwardtype = false;
  int16_t r = 0;

  // sym_Proc, sym_Func
  std::string OverLoadedName;
  SymbolRecord* NextOverloaded = nullptr;
  SymbolList* Parameter = nullptr;
  int32_t LocalSize = 0;
  int32_t ParamSize = 0;
  TypeRecord* ReturnType = nullptr;
  uint8_t pLevel = 0;
  uint8_t prop = 0;
  AsmRecord* inlinefirst = nullptr;
  AsmRecord* inlinerear = nullptr;
  int_proc internal = no;
  int32_t virtualindex = 0;  // byte offset of the slot in the VMT
  // A method (and the body of a method): the object type whose table holds
  // it, so that callers need not search every object for it.
  TypeRecord* ownerObject = nullptr;

  // sym_Label: line of the first GOTO to it (0: none yet). Methods: line of
  // the heading. Neither is saved in unit files.
  int32_t gotoLine = 0;
  int32_t headingLine = 0;

  // sym_Unit
  bool loaded = false;
  std::string unitname;  // at most 8
  int32_t initRank = 0;  // place in the order of initialisation: after every unit it uses
  // How many symbols follow the unit's own in the global list and belong to
  // its part: its interface and the units that were read in while it was
  // compiled (each of those a part of its own inside it).
  int32_t partSize = 0;

  // Bookkeeping of the table itself (not saved in unit files).
  int32_t declLevel = 0;                 // LexLevel when the symbol was added to a list
  // An open array parameter: the hidden value parameter (in no list) that
  // holds its last index, 4 bytes above the element address.
  SymbolRecord* highBound = nullptr;
  bool fromUnit = false;                 // loaded from a unit file: an outer scope the program may hide
  SymbolRecord* ownerUnit = nullptr;     // global list: the unit whose interface declares it (null: the program)
  SymbolRecord* olderSameName = nullptr; // next older symbol of this name in the same list
  uint32_t poolSlot = 0;
};

// TypeRecord: a type descriptor. Which fields mean something, by TypeDef:
//
//   kind            fields used
//   def_SubRange    LowerLimit, UpperLimit, SubRangeTyp (representation);
//                   Definition = the enumeration whose members it spans
//   def_Boolean     LowerLimit, UpperLimit (0..1), SubRangeTyp u8bit
//   def_Enumerated  Number (0), Definition = descriptor of the next member,
//   def_Empty       Member; the members after the first: Number, Definition,
//                   Member
//   def_String      Length (1..255); Range/Definition = character type once
//                   the string was indexed
//   def_Array       Range (index type), Definition (element type; another
//                   def_Array for each further dimension); an open array
//                   parameter's type has no Range (indexed from 0)
//   def_Record,     RecordSize, RecordTable (fields; objects also methods),
//   def_Object      ChildOf (parent object type, null for none)
//   def_File        FileTyp, FileTypeRec (component of a typed file)
//   def_Pointer     PointerTo = the type SYMBOL pointed to (null: untyped),
//                   so a forward pointer resolves when that symbol is filled
//   def_Set         SetOf (base type), SetSize (4: members below 32, else 32)
//   def_Real        FP_LowerLimit, FP_UpperLimit, FP_Type (f32/f64/f80bit)
//   def_Procedure   Signature: a routine symbol in no list that holds the
//                   parameters, ParamSize, ReturnType and LocalSize of the
//                   routines a value of the type calls (4 bytes: the address)
//
// Descriptors are shared freely and live until the compilation ends.
struct TypeRecord {
  TypeDefinition TypeDef = def_Empty;
  int32_t LowerLimit = 0;
  int32_t UpperLimit = 0;
  StandardType SubRangeTyp = s8bit;
  uint8_t Length = 0;
  TypeRecord* Range = nullptr;
  TypeRecord* Definition = nullptr;
  int32_t RecordSize = 0;
  SymbolList* RecordTable = nullptr;
  TypeRecord* ChildOf = nullptr;
  int32_t Number = 0;
  FileType FileTyp = file_Text;
  TypeRecord* FileTypeRec = nullptr;
  SymbolRecord* PointerTo = nullptr;
  TypeRecord* SetOf = nullptr;
  uint8_t SetSize = 0;
  double FP_LowerLimit = 0.0;
  double FP_UpperLimit = 0.0;
  StandardType FP_Type = s8bit;
  SymbolRecord* Signature = nullptr;
  // An enumeration member's name as declared, for write: a string constant
  // symbol in no list.
  SymbolRecord* Member = nullptr;

  uint32_t poolSlot = 0;
};

// SymbolList: symbols in declaration order, First..Rear. Change a list only
// through AppendSymbol/AddSymbol/RemoveLastSymbol/DestroySymbolList: they
// keep the name index that makes lookups in long lists fast.
struct SymbolList {
  SymbolRecord* First = nullptr;
  SymbolRecord* Rear = nullptr;

  // Bookkeeping of the table itself (not saved in unit files).
  int32_t count = 0;
  // name -> newest symbol of that name; built once the list grows long.
  std::unique_ptr<std::unordered_map<std::string, SymbolRecord*>> index;
  // forward pointer placeholders created in this list, in creation order
  std::vector<SymbolRecord*> placeholders;
  uint32_t poolSlot = 0;
};
using pSymbolList = SymbolList*;

// One node of the scope chain, FirstList (outermost) .. LastList (innermost).
struct tSymbols {
  tSymbols* prev = nullptr;
  tSymbols* next = nullptr;
  SymbolList* list = nullptr;
  uint32_t poolSlot = 0;
};

// One entry of the literal pool. `id` is the data label (empty: none yet);
// `s` holds the string of a const_String, or for a const_VMT the name of the
// routine whose address fills the slot. Entries sharing an id form one data
// object (the parts of a typed constant, a VMT).
struct ConstantRecord {
  ConstantRecord* prev = nullptr;
  ConstantRecord* next = nullptr;
  bool dumped = false;
  int32_t size = 0;
  std::string id;
  ConstType c = const_Integer;
  int32_t n = 0;
  char x = 0;
  std::string s;
  double d = 0.0;

  bool literal = false;  // a shareable literal (labelled "C<n>" by AddConstant)
  uint32_t poolSlot = 0;
};

struct ConstantList {
  ConstantRecord* first = nullptr;
  ConstantRecord* rear = nullptr;
  // string -> newest shareable literal entry holding it
  std::unordered_map<std::string, ConstantRecord*> strings;
};

// ---------------------------------------------------------------- ownership
// Owns records of one kind; Free releases one record at once, Clear all.
template <class T>
class RecordPool {
 public:
  T* New() {
    uint32_t slot;
    if (!freeSlots_.empty()) {
      slot = freeSlots_.back();
      freeSlots_.pop_back();
    } else {
      slot = static_cast<uint32_t>(items_.size());
      items_.emplace_back();
    }
    items_[slot] = std::make_unique<T>();
    items_[slot]->poolSlot = slot;
    return items_[slot].get();
  }
  void Free(T* p) {
    if (!p) return;
    uint32_t slot = p->poolSlot;
    items_[slot].reset();
    freeSlots_.push_back(slot);
  }
  void Clear() {
    items_.clear();
    freeSlots_.clear();
  }
  size_t Live() const { return items_.size() - freeSlots_.size(); }

 private:
  std::vector<std::unique_ptr<T>> items_;
  std::vector<uint32_t> freeSlots_;
};

// ---------------------------------------------------------------- module state
// A routine whose body is being read, with its outermost own scope (its
// parameters, else its locals).
struct RoutineBody {
  SymbolRecord* routine = nullptr;
  SymbolList* scope = nullptr;
};

// The part of the symbol table's state that belongs to the file being
// compiled: a part of the pipeline's compilation record.
struct FileSymbols {
  SymbolList* CurrentList = nullptr;
  ConstantList ConstantTable;  // the module's literal pool
  zyk::VarType vt = var_Global;
  int32_t StackSize = 0;
  int32_t LexLevel = 0;
  bool makesymbolspublic = false;  // on in a unit's interface part
  // The object type whose method body is being read (null outside one):
  // `inherited` calls go to its parent.
  TypeRecord* methodObject = nullptr;
  // The routines whose bodies are being read, innermost last.
  std::vector<RoutineBody> bodies;
  // What qualifies the module's own globals (Name.x): the unit's symbol, or
  // for a program its stored name.
  SymbolRecord* ownUnit = nullptr;
  std::string programName;
  SymbolList* implementationList = nullptr;  // a unit's implementation declarations
};
extern FileSymbols& FileSym;  // bound to the compilation record (ZYK_main)

struct SymbState {
  tSymbols* FirstList = nullptr;
  tSymbols* LastList = nullptr;
  SymbolList* GlobalList = nullptr;
  int32_t ConstantCount = 0;  // pool entries appended; numbers the "C" labels
  int32_t LabelCount = 0;     // last code label handed out ("L" + number)
  int32_t UnitCount = 0;      // last initialisation rank handed to a unit
  // The file's part, reached as Symb.CurrentList etc. like the rest.
  SymbolList*& CurrentList = FileSym.CurrentList;
  ConstantList& ConstantTable = FileSym.ConstantTable;
  zyk::VarType& vt = FileSym.vt;
  int32_t& StackSize = FileSym.StackSize;
  int32_t& LexLevel = FileSym.LexLevel;
  bool& makesymbolspublic = FileSym.makesymbolspublic;
  TypeRecord*& methodObject = FileSym.methodObject;
  std::vector<RoutineBody>& bodies = FileSym.bodies;

  RecordPool<SymbolRecord> symbols;
  RecordPool<TypeRecord> types;
  RecordPool<SymbolList> lists;
  RecordPool<tSymbols> scopes;
  RecordPool<ConstantRecord> constants;
};
extern SymbState Symb;

// Frees every symbol, type, list, scope node and pool entry and returns the
// module to its start values.
void ResetSymbolTable();

// attr_public while makesymbolspublic is on, else 0: the attribute a
// symbol declared now starts with.
uint8_t PublicAttr();

// ---------------------------------------------------------------- names
// "_" + upper case, cut to 64: the stored form of an identifier.
std::string StoredName(const std::string& identifier);
// Cuts a name or string constant to 64 characters.
std::string CutName(const std::string& text);
// A routine-qualified name (assembler names of routines, labels): kept
// whole up to 64 characters; a longer one becomes its first 47 characters,
// "~" and 16 hexadecimal digits of a hash of the whole text, so that names
// of deeply nested routines that agree in their first 64 characters stay
// apart, and the same text always gives the same name.
std::string QualifiedName(const std::string& text);

// ---------------------------------------------------------------- lists and scopes
void CreateMainList();
void AddList(SymbolList* list);
// The node of `list`; when there is none, the last node visited (null for
// an empty chain). Check node->list before relying on it.
tSymbols* GetList(SymbolList* list);
// Unlinks the (outermost) node of `list`; a list not in the chain, or null,
// changes nothing.
void RemoveList(SymbolList* list);
void CreateSymbolList(SymbolList*& list);
void DestroySymbolList(SymbolList*& list);
void RemoveLastSymbol(SymbolList*& list);
SymbolRecord* NewSymbol();
TypeRecord* NewType();
// Appends without the duplicate test (unit loading, internal use).
void AppendSymbol(SymbolList* list, SymbolRecord* sym);
// Appends unless the name is a duplicate in this list: line error
// "Duplicate identifier (<name>)".
void AddSymbol(SymbolList* list, SymbolRecord* sym);
SymbolRecord* GetSymbolFromList(SymbolList* list, const std::string& name);
SymbolRecord* GetSymbol(const std::string& name);
// The innermost function being read that `routine` (found by its name)
// names: the same name, and a method of the same object or no method
// (a method found through WITH is another routine); null when there is
// none. Inside it, that name stands for its result.
SymbolRecord* FunctionBeingRead(const SymbolRecord* routine);
// The function whose result `Result` names here: the innermost function
// being read, unless a declaration named Result in a scope inside it hides
// its result; null then, and outside functions.
SymbolRecord* ImplicitResultOwner();
// Lookup that marks nothing referenced (dumps, tests, internal checks).
SymbolRecord* FindSymbolInList(SymbolList* list, const std::string& name);

// Units' parts of the global list. OpenUnitPart makes `unit` the owner of
// the global symbols declared from now on in this file (and of the
// predefined ones before it when it is the system unit); CloseUnitPart
// records where its part ends.
void OpenUnitPart(SymbolRecord* unit);
void CloseUnitPart(SymbolRecord* unit);
// Declared by another unit than the one being compiled (loaded from its
// file, or compiled in this run): a name the module's own declarations hide.
bool OfOtherModule(const SymbolRecord* s);
// Two global symbols that the assembly text names alike: variables by
// their name, typed constants by "$" and their name, routines by their
// assembler names.
bool SameLabel(const SymbolRecord* a, const SymbolRecord* b);
// Whether `sym`, declared now, may hide `old`, another module's symbol of
// its name: not in a unit when both have one label.
bool HidesOtherModule(const SymbolRecord* old, const SymbolRecord* sym);
// The unit symbol or program name that `identifier` (stored form) names
// as a qualifier, or false.
bool IsModuleName(const std::string& identifier, SymbolRecord*& unit);
// `name` as the module (a unit, or null for the program) declares it at its
// outermost level (for the unit being compiled also in its implementation
// part), looked up past the declarations that hide it.
SymbolRecord* GetModuleSymbol(SymbolRecord* unit, const std::string& name);

// Sizes are computed in 64 bits and must stay within this bound: the
// largest type, frame or module data whose offsets a 32-bit target can
// address with signed displacements (and that its assembler accepts).
constexpr int64_t kMaxDataSize = 0x7FFFFFFF;
// `size` as a 32-bit size; line error "Data too large" when it is negative
// or above kMaxDataSize.
int32_t CheckedDataSize(int64_t size);

int32_t GetSize(TypeRecord* t);
// The number of a routine's parameters.
int32_t ParameterCount(SymbolRecord* routine);
TypeDefinition GetType(TypeRecord* t);

// Type shorthands for the optimizer and the generator: a missing type (an
// error reported already) has the empty kind and size 4.
TypeDefinition KindOf(TypeRecord* t);
int32_t SizeOf(TypeRecord* t);
bool IsReal(TypeRecord* t);
bool IsString(TypeRecord* t);
bool IsCharType(TypeRecord* t);
bool IsIntegerType(TypeRecord* t);   // a subrange that is no character
bool IsCharArray(TypeRecord* t);     // an array of characters (one dimension, or open)
// The number of values of an array's index type (subrange, Boolean or
// enumeration; 0 for any other).
int64_t IndexCount(const TypeRecord* range);
bool IsOpenArray(const TypeRecord* t);
// A parameter whose slot holds the address of its value: VAR, CONST and
// every open array (a value one holds the address of its copy).
bool PassedByAddress(const SymbolRecord* v);
// Moves every parameter of the routine (and an open array's hidden last
// index with it) by `by` bytes in the frame.
void ShiftParameterOffsets(SymbolRecord* routine, int32_t by);
bool IsZeroBased(TypeRecord* array); // an open array, or one indexed by integers from 0
bool IsSignedType(TypeRecord* t);    // subrange or boolean of a signed size
// The number of an enumeration's last member (its descriptors are chained
// through Definition).
int32_t LastMember(const TypeRecord* enumeration);
// The bounds of an ordinal type as declared: an enumeration runs from 0 to
// its last member; 0..0 without a type.
void OrdinalBounds(const TypeRecord* t, int32_t& lo, int32_t& hi);

// ---------------------------------------------------------------- literal pool
void CreateConstantList(ConstantList& l);
ConstantRecord* NewConstant();
ConstantRecord* GetConstant(ConstantList& l, const std::string& text);
std::string AddConstant(ConstantList& l, ConstantRecord* con, bool dup);
void AddIntegerConst(ConstantList& l, const std::string& label, int32_t value, int32_t size);
void AddVirtualProcConst(ConstantList& l, const std::string& label, const std::string& routine);

// The next code label number (LabelCount + 1); the text is "L" + number.
int32_t NextLabelNumber();

}  // namespace zyk
