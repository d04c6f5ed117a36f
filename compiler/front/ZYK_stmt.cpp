// Statement parser: one routine per statement form. The statement nodes
// keep the line of their keyword, so that the optimizer's complaints about a
// condition or a loop point at the statement rather than at its end.
#include "ZYK_stmt.h"

#include "ZYK_asm.h"
#include "ZYK_err.h"
#include "ZYK_expr.h"
#include "ZYK_inasm.h"
#include "ZYK_opt.h"
#include "ZYK_scan.h"
#include "ZYK_switch.h"
#include "ZYK_symb.h"

namespace zyk {

StmtState Stmts;

namespace {

int32_t CurrentLine() { return Diag.LineCount; }

// The line the current token starts on (the scanner may have passed the
// line end behind it).
int32_t TokenStartLine() { return Diag.TokenLine > 0 ? Diag.TokenLine : Diag.LineCount; }

pTree StartedAt(pTree t, int32_t line) {
  t->line = line;
  return t;
}

// statements = { statement [ ";" ] } up to `stop`, as a op_statement chain.
pTree StatementSequence(Token stop) {
  pTree first = nullptr;
  pTree last = nullptr;
  while (Scan.current_token != stop) {
    const int32_t line = TokenStartLine();
    pTree s = GenExpNode(op_statement, nullptr, Statement());
    s->stmtLine = line;
    if (last)
      last->left = s;
    else
      first = s;
    last = s;
    if (Scan.current_token == _separator) GetToken();
  }
  return first;
}

// The body of WHILE, FOR, WITH: nothing when ";" follows.
pTree OptionalStatement() { return Scan.current_token == _separator ? nullptr : Statement(); }

// The label text of the current token (identifier or integer constant).
std::string LabelText() {
  if (Scan.current_token == _integer_constant) return Numb(Scan.current_number);
  return Scan.upcase_string;
}

SymbolRecord* FindLabel() {
  SymbolRecord* sym = GetSymbol(LabelName(LabelText()));
  return sym && sym->Symbol == sym_Label ? sym : nullptr;
}

// label-statement = label ":"
pTree LabelStatement(SymbolRecord* label) {
  int32_t line = CurrentLine();
  GetToken();
  Match(_colon);
  if (label->attr & attr_placed) LineError(line, "Label already defined");
  label->attr |= attr_placed;
  return GenLabelNode(label);
}

// expression-statement = assignment | call | asm
pTree ExpressionStatement() {
  pTree t = Expression();
  // A procedural variable standing alone calls its routine.
  if (t && t->op != op_call && t->op != op_assign && t->return_ && t->return_->TypeDef == def_Procedure &&
      t->return_->Signature) {
    t = ProceduralCall(t, t->return_);
    OptimizeTree(t);
  }
  if (t && t->op != op_assign && t->op != op_call && t->op != op_asm)
    LineError(t->line, "Error in expression");
  return t;
}

bool AtBlockEnd() { return AtEndOfSource() && Scan.current_token == _period; }

// With DirectAsm on, each line of the block is raw assembler text: it
// becomes a text entry of the block's own list and reaches the output as it
// stands. The current list is left as it was.
tAsmList ReadRawAsmLines() {
  tAsmList outer = Asml.AsmList;
  CreateAsmList();
  while (Scan.current_token != _end && !AtBlockEnd()) {
    std::string line = Scan.current_string;
    while (!AtEndOfSource() && Scan.Look != '\r' && Scan.Look != '\n') {
      line += Scan.Look;
      GetChar();
    }
    // The scanner has counted the line once its end is in view.
    const int32_t at = Scan.Look == '\r' || Scan.Look == '\n' ? Diag.LineCount - 1 : Diag.LineCount;
    if (Scan.Look == '\r') GetChar();
    if (Scan.Look == '\n') GetChar();
    pAsmRecord entry = emit_string(line);
    entry->_inline = true;  // the peephole passes leave it alone
    std::string error;
    if (!CheckEncodable(*entry, error)) LineError(at, error);
    GetToken();
  }
  tAsmList block = Asml.AsmList;
  Asml.AsmList = outer;
  return block;
}

}  // namespace

void CheckLabelsPlaced(const SymbolList* list) {
  if (!list) return;
  for (const SymbolRecord* s = list->First; s; s = s->next)
    if (s->Symbol == sym_Label && s->gotoLine != 0 && !(s->attr & attr_placed))
      LineError(s->gotoLine, "Label not placed (" + s->name + ")");
}

std::string LabelName(const std::string& text) { return QualifiedName(Scan.ProcName + "_" + ToUpper(text)); }

// statement = block | while | repeat | if | for | case | with | goto | asm
//           | BREAK | CONTINUE | EXIT | label ":" | expression | empty
static pTree StatementBody();

pTree Statement() {
  // Nodes made later (after the parser has looked at the next line's
  // token) have other lines; the line table wants the statement's.
  const int32_t line = TokenStartLine();
  pTree t = StatementBody();
  if (t) t->stmtLine = line;
  return t;
}

static pTree StatementBody() {
  NestingGuard nesting;
  switch (Scan.current_token) {
    case _begin: return Block_Statement();
    case _while: return While_Statement();
    case _repeat: return Repeat_Statement();
    case _asm: return AsmStatement();
    case _separator: return nullptr;
    case _if: return If_Statement();
    case _for: return For_Statement();
    case _goto: return Goto_Statement();
    case _case: return Case_Statement();
    case _with: return With_Statement();
    case _break: return Break_Statement();
    case _continue: return Continue_Statement();
    case _exit: return Exit_Statement();
    default: break;
  }
  if (MaybeLabel(Scan.current_token)) {
    if (SymbolRecord* label = FindLabel()) return LabelStatement(label);
  }
  return ExpressionStatement();
}

// block = BEGIN { statement [ ";" ] } END
pTree Block_Statement() {
  int32_t line = CurrentLine();
  Match(_begin);
  pTree first = StatementSequence(_end);
  Match(_end);
  return StartedAt(GenLeftNode(op_block, first), line);
}

// while = WHILE Expression DO [ statement ]
pTree While_Statement() {
  int32_t line = CurrentLine();
  Match(_while);
  pTree condition = Expression();
  Match(_do);
  pTree body = OptionalStatement();
  return StartedAt(GenWhileNode(condition, body), line);
}

// repeat = REPEAT { statement [ ";" ] } UNTIL Expression
pTree Repeat_Statement() {
  int32_t line = CurrentLine();
  Match(_repeat);
  pTree body = StartedAt(GenLeftNode(op_block, StatementSequence(_until)), line);
  Match(_until);
  pTree condition = Expression();
  return StartedAt(GenRepeatNode(condition, body), line);
}

// if = IF Expression THEN [ statement ] [ ELSE statement ]
pTree If_Statement() {
  int32_t line = CurrentLine();
  Match(_if);
  pTree condition = Expression();
  Match(_then);
  pTree then_part = Scan.current_token == _else ? nullptr : Statement();
  pTree else_part = nullptr;
  if (Scan.current_token == _else) {
    GetToken();
    else_part = Statement();
  }
  return StartedAt(GenIfNode(condition, then_part, else_part), line);
}

// for = FOR assignment ( TO | DOWNTO ) simple_expression DO [ statement ]
pTree For_Statement() {
  int32_t line = CurrentLine();
  Match(_for);
  pTree assign = Expression();
  if (assign->op != op_assign) Expected("assignment");
  bool down = Scan.current_token == _downto;
  if (down)
    GetToken();
  else
    Match(_to);
  pTree final_value = simple_expression();
  OptimizeTree(final_value);
  Match(_do);
  pTree body = OptionalStatement();
  return StartedAt(GenForNode(assign, final_value, body, down), line);
}

// case = CASE Expression OF arm { arm } [ ELSE { statement [ ";" ] } ] END
// arm  = label ( "," | ":" statement [ ";" ] )
pTree Case_Statement() {
  int32_t line = CurrentLine();
  Match(_case);
  pTree selector = Expression();
  Match(_of);
  pTree arms = nullptr;
  do {
    pTree label = Expression();
    if (Scan.current_token == _comma) {
      GetToken();
      arms = GenCaseBlockNode(arms, label, nullptr);
      continue;
    }
    Match(_colon);
    // An empty statement still ends its group: an arm without a statement
    // would share the next arm's.
    pTree statement = Statement();
    if (!statement) statement = GenLeftNode(op_block, nullptr);
    arms = GenCaseBlockNode(arms, label, statement);
    if (Scan.current_token != _else && Scan.current_token != _end) Match(_separator);
  } while (Scan.current_token != _else && Scan.current_token != _end);
  pTree else_part = nullptr;
  if (Scan.current_token == _else) {
    const int32_t at = CurrentLine();
    GetToken();
    else_part = StartedAt(GenLeftNode(op_block, StatementSequence(_end)), at);
  }
  Match(_end);
  return StartedAt(GenCaseNode(selector, arms, else_part), line);
}

// with = WITH Expression DO [ statement ]
pTree With_Statement() {
  int32_t line = CurrentLine();
  Match(_with);
  pTree record = Expression();
  TypeRecord* type = record->return_;
  if (!type || type->TypeDef != def_Record) LineError(CurrentLine(), "Error in WITH expression");
  ScopeGuard scope(type->RecordTable);
  Stmts.withs.push_back({record, type->RecordTable});
  struct Pop {
    ~Pop() { Stmts.withs.pop_back(); }
  } pop;
  Match(_do);
  pTree body = OptionalStatement();
  return StartedAt(GenWithNode(record, body), line);
}

// goto = GOTO ( identifier | integer )
pTree Goto_Statement() {
  Match(_goto);
  if (!MaybeLabel(Scan.current_token)) LineError(CurrentLine(), "label identifier expected");
  int32_t line = CurrentLine();
  SymbolRecord* label = FindLabel();
  GetToken();
  if (!label) LineError(line, "unknown label");
  if (label->gotoLine == 0) label->gotoLine = line;
  return GenGotoNode(label->name);
}

pTree Break_Statement() {
  Match(_break);
  return GenBreakNode();
}

pTree Continue_Statement() {
  Match(_continue);
  return GenContinueNode();
}

// exit = EXIT [ "(" Expression ")" ]: with a value, inside a function,
// the value becomes its result first.
pTree Exit_Statement() {
  int32_t line = CurrentLine();
  Match(_exit);
  if (Scan.current_token != _lparen) return GenExitNode();
  SymbolRecord* f = Symb.bodies.empty() ? nullptr : Symb.bodies.back().routine;
  if (!f || f->Symbol != sym_Func || !f->ReturnType) LineError(line, "EXIT with a value outside a function");
  Match(_lparen);
  pTree value = Expression();
  Match(_rparen);
  pTree assign = StartedAt(GenExpNode(op_assign, GenResultNode(f), value), line);
  pTree first = GenExpNode(op_statement, nullptr, assign);
  first->left = GenExpNode(op_statement, nullptr, GenExitNode());
  return StartedAt(GenLeftNode(op_block, first), line);
}

// asm = ASM { instruction line } END
pTree AsmStatement() {
  int32_t line = CurrentLine();
  Match(_asm);
  tAsmList block;
  if (Sw.DirectAsm)
    block = ReadRawAsmLines();
  else
    block = ReadAsmBlockList();
  Match(_end);
  return StartedAt(GenAsmNode(block), line);
}

}  // namespace zyk
