// Blocks and routines: the block of a program, unit part or routine body
// (uses clause, declaration sections, compound statement) and PROCEDURE,
// FUNCTION, CONSTRUCTOR and DESTRUCTOR declarations with their directives
// and bodies. A body is parsed, optimized and handed to the code generator
// before the next declaration is read.
#pragma once

#include <functional>
#include <string>

#include "ZYK_symb.h"
#include "ZYK_tree.h"

namespace zyk {

// routine = routine-heading [ directive ";" ] [ body ";" ]
// The heading is read by BeginRoutine (ZYK_decl). With `headingOnly`
// (interface parts, object declarations) no body follows.
SymbolRecord* DoProcedure(bool headingOnly);

// block = [ uses ] { declaration-section | routine } compound-statement
pTree Main();
// Declaration sections of a block: CONST, TYPE, VAR, LABEL and routines
// (heading only when `headingsOnly`), until some other token.
void DoDeclarations(bool headingsOnly);
// uses = USES name { "," name } ";"   Each name goes to the unit user.
void DoUnit();

// Sees each routine that has a body with its local list, once the body is
// read and before code is made for it (tests, debugging dumps); empty for
// none.
using RoutineObserver = std::function<void(SymbolRecord* routine, SymbolList* locals)>;
void SetRoutineObserver(RoutineObserver observer);

// Brings in the unit a uses clause names (the pipeline compiles or loads
// it: a nested compilation started from inside the parser).
using UnitUser = void (*)(const std::string& name);
void SetUnitUser(UnitUser user);

struct ProcState {
  RoutineObserver observer;
  UnitUser useUnit = nullptr;
};
extern ProcState Proc;

}  // namespace zyk
