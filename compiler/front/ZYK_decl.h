// Declarations: CONST, TYPE, VAR and LABEL sections and every type denoter.
// Fixes the layout the code generator relies on: sizes, field and frame
// offsets, subrange representations, VMTs and typed constants in the pool.
#pragma once

#include <string>
#include <vector>

#include "ZYK_symb.h"

namespace zyk {

// State of the declaration parser.
struct DeclState {
  // While an object's members are read (CurrentList is then the object's
  // own table): the list around the object, which receives the names a type
  // denoter declares (enumeration members, forward pointer placeholders).
  SymbolList* enclosingList = nullptr;
  // Inside OBJECT ... END: method headings belong to the object alone.
  SymbolList* objectTable = nullptr;
  TypeRecord* objectType = nullptr;
  std::string objectName;  // stored name of the object type (may be empty)
  // The type symbol an OBJECT denoter is being declared for: it receives
  // its descriptor before the members are read, so that methods can take
  // parameters of their own object type.
  SymbolRecord* declaringType = nullptr;
  // The methods that got a VMT slot, each with the source name of the
  // module that declared them: every one needs a body in that module.
  struct SlotMethod {
    std::string module;
    SymbolRecord* method;
  };
  std::vector<SlotMethod> slotMethods;
  // Routines declared FORWARD whose body has not been read yet, innermost
  // block last.
  std::vector<SymbolRecord*> forwards;
};
extern DeclState Decl;

// At the end of a module: a method of one of its VMTs without a body would
// leave the table pointing at a label that is never defined; line error at
// its heading.
void CheckMethodBodies();

// At the end of a block's declarations: every routine declared FORWARD
// since `mark` (a size of Decl.forwards) must have its body; line error at
// the heading of the first that has none.
void CheckForwardBodies(size_t mark);

void ResetDeclarations();

// type = "^" name | "(" name { "," name } ")" | SET OF type | OBJECT ...
//      | ARRAY "[" type { "," type } "]" OF type | RECORD fields END
//      | STRING [ "[" const "]" ] | FILE [ OF type ] | typename | const ".." const
// `name` is the stored name of the type being declared (names the VMT).
TypeRecord* GetTypeDef(const std::string& name);
// string-type = STRING [ "[" ordinal-constant "]" ]
TypeRecord* GetStringType();
// fields = { names ":" type [ ";" ] } [ CASE [ name ":" ] type OF variants ]
void DoRecordField(TypeRecord* type, int32_t& offset, bool isobject);
// object = OBJECT [ "(" parent ")" ] { fields | method-heading [ VIRTUAL ";" ] } END
TypeRecord* Object_Declaration(const std::string& name);
void CreateVMT(TypeRecord* type, const std::string& name);
// type-section = TYPE { name "=" type ";" }
void Type_Declaration();
// var-section = VAR { names ":" type [ ABSOLUTE ( name | const ) ] ";" [ EXTERNAL ";" ] }
void Var_Declaration();
// const-section = CONST { name ( "=" expression | ":" type "=" value ) ";" }
void Const_Declaration();
// value = expression | "(" value { "," value } ")" | "(" field ":" value { ";" field ":" value } ")"
void TypedConst_Declaration(TypeRecord* type, const std::string& label);
// label-section = LABEL label { "," label } ";" { label { "," label } ";" }
void Label_Declaration();

// The message for a typed constant whose value is not a constant.
extern const char* const kTypedConstNotConstant;

// ------------------------------------------------------------ routine headings
// What BeginRoutine leaves for the body and for EndRoutine.
struct RoutineHeading {
  SymbolRecord* sym = nullptr;        // the routine, or the earlier heading it completes
  SymbolRecord* method = nullptr;     // a method body: the method it implements
  SymbolList* methodTable = nullptr;  // a method body: the object's table, in scope
  std::string written;                // the name as written
  bool forward = false;               // FORWARD: the body follows later in the same block
  // Put back by EndRoutine.
  VarType savedVt = var_Global;
  int32_t savedStack = 0;
  std::string savedProcName;
};
// routine-heading = ( PROCEDURE | FUNCTION | CONSTRUCTOR | DESTRUCTOR )
//                   name [ "." name ] [ parameters ] [ ":" type ] ";"
// The new symbol is fitted to earlier declarations of the name. Until
// EndRoutine, LexLevel is one deeper and the parameters are in scope.
RoutineHeading BeginRoutine(bool headingOnly);
void EndRoutine(const RoutineHeading& h);
int32_t DoParameterList(SymbolRecord* routine);
SymbolRecord* CheckForMethod(const std::string& name, SymbolList** table = nullptr);

}  // namespace zyk
