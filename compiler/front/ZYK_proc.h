// Routine declarations: PROCEDURE, FUNCTION, CONSTRUCTOR and DESTRUCTOR
// headings and bodies, parameter frames, assembler names, overloading and
// method bodies (Object.Method). A body is parsed, optimized and handed to
// the code generator before the next declaration is read.
#pragma once

#include <functional>
#include <string>

#include "ZYK_symb.h"

namespace zyk {

// routine = ( PROCEDURE | FUNCTION | CONSTRUCTOR | DESTRUCTOR ) name [ "." method ]
//           [ params ] [ ":" type ] ";" [ directive ";" ] [ body ";" ]
// With `headingOnly` (interface parts, object declarations) no body follows.
SymbolRecord* DoProcedure(bool headingOnly);
// params = "(" [ VAR | CONST ] names [ ":" type ] { ";" ... } ")"
// Fills Parameter and OverLoadedName, pushes the list as a scope and
// returns the bytes of parameters (hidden frame link included).
int32_t DoParameterList(SymbolRecord* routine);
// After an object type name in a body: "." method. Returns the method and
// pushes the object's field table as a scope; null when no "." follows.
// `table` receives the pushed table.
SymbolRecord* CheckForMethod(const std::string& name, SymbolList** table = nullptr);

// Sees each routine that has a body with its local list, once the body is
// read and before code is made for it (tests, debugging dumps); empty for
// none.
using RoutineObserver = std::function<void(SymbolRecord* routine, SymbolList* locals)>;
void SetRoutineObserver(RoutineObserver observer);

struct ProcState {
  RoutineObserver observer;
};
extern ProcState Proc;

}  // namespace zyk
