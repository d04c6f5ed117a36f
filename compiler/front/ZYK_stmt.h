// Statement parser: one routine per statement form under the dispatcher
// Statement; builds the statement nodes of ZYK_tree only (checks are the
// optimizer's and the code generator's).
#pragma once

#include <vector>

#include "ZYK_tree.h"

namespace zyk {

struct SymbolList;

// A WITH statement whose body is being parsed: its record expression and
// the field table it made visible. The inline assembler locates the fields
// it meets through them (its operands are placed while parsing).
struct WithScope {
  pTree record = nullptr;
  SymbolList* fields = nullptr;
};
// Statement parser state: the open WITH statements, innermost last. Each
// is popped when its body ends, also when the body stops with an error.
struct StmtState {
  std::vector<WithScope> withs;
};
extern StmtState Stmts;

// statement = block | while | repeat | if | for | case | with | goto | asm
//           | BREAK | CONTINUE | EXIT | label ":" | expression | empty
pTree Statement();
// block = BEGIN { statement [ ";" ] } END
pTree Block_Statement();
// After a block whose labels `list` declares: a label that a GOTO names
// but the block never placed would be a jump to nowhere; line error at the
// first such GOTO.
void CheckLabelsPlaced(const SymbolList* list);
// while = WHILE Expression DO [ statement ]
pTree While_Statement();
// repeat = REPEAT { statement [ ";" ] } UNTIL Expression
pTree Repeat_Statement();
// if = IF Expression THEN [ statement ] [ ELSE statement ]
pTree If_Statement();
// for = FOR assignment ( TO | DOWNTO ) simple_expression DO [ statement ]
pTree For_Statement();
// case = CASE Expression OF { label ( "," | ":" statement [";"] ) } [ ELSE statement [";"] ] END
pTree Case_Statement();
// with = WITH Expression DO [ statement ]
pTree With_Statement();
// goto = GOTO ( identifier | integer )
pTree Goto_Statement();
pTree Break_Statement();
pTree Continue_Statement();
pTree Exit_Statement();
// asm = ASM { instruction line } END
pTree AsmStatement();

// The stored name of a label written as `text` in the current routine.
std::string LabelName(const std::string& text);

}  // namespace zyk
