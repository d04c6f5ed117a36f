// Directive processor: reads the directive after "{$", sets switches, keeps
// the defined symbols and the stack of open $IFDEF levels, and skips the
// code of false conditions. The scanner skips the rest of the comment.
#include "ZYK_prep.h"

#include "ZYK_err.h"
#include "ZYK_host.h"
#include "ZYK_scan.h"
#include "ZYK_switch.h"

namespace zyk {

PrepState Prep;

const char* const directive_name[kDirectiveCount] = {
    "", "$IFDEF", "$ELSE", "$ENDIF", "$DEFINE", "$AD", "$C", "$P", "$M", "$I",
};

namespace {

// How deeply $IFDEF names may hold directives of their own before the
// nesting is refused (each level is a scanner call inside the previous one).
constexpr int kMaxDirectiveDepth = 16;
// How deeply include files may include others (a file that includes
// itself stops here).
constexpr size_t kMaxIncludeDepth = 16;

// Blanks inside a directive; a tab or a line end ends a word like a space.
bool IsDirectiveBlank(char c) { return c == ' ' || c == 9 || c == 13 || c == 10; }

// The directive's name, from the "$" up to a blank, "}", "+" or "-".
std::string ReadDirectiveName() {
  std::string name;
  while (!AtEndOfSource()) {
    char c = Scan.Look;
    if (IsDirectiveBlank(c) || c == '}' || c == '+' || c == '-') break;
    if (name.size() < kMaxString) name += c;
    GetChar();
  }
  return ToUpper(name);
}

directive FindDirective(const std::string& name) {
  for (int d = int(directive::_ifdef); d < kDirectiveCount; ++d)
    if (name == directive_name[d]) return directive(d);
  return directive::_none;
}

// The argument of a directive as written: past the character that ended
// the name (unless that closes the comment) and any further blanks, then up
// to a blank or "}".
std::string ReadRawArgument() {
  if (!AtEndOfSource() && Scan.Look != '}') GetChar();
  while (!AtEndOfSource() && IsDirectiveBlank(Scan.Look)) GetChar();
  std::string arg;
  while (!AtEndOfSource() && !IsDirectiveBlank(Scan.Look) && Scan.Look != '}') {
    if (arg.size() < kMaxString) arg += Scan.Look;
    GetChar();
  }
  return arg;
}

// The argument of $DEFINE and $M, upper-cased.
std::string ReadArgument() { return ToUpper(ReadRawArgument()); }

// Counts directives read inside the name of an $IFDEF.
struct DepthGuard {
  DepthGuard() { ++Prep.depth; }
  ~DepthGuard() { --Prep.depth; }
};

// $IFDEF: the next token, as written, names the symbol.
bool DoIfdef() {
  if (Prep.depth > kMaxDirectiveDepth) LineError(Diag.LineCount, "Too many nested directives");
  DepthGuard guard;
  GetToken();
  bool defined = FindStringName(Scan.current_string);
  IfPush(defined);
  return !defined;
}

bool DoElse() {
  if (IfInverted()) LineError(Diag.LineCount, "Error with $ELSE");
  bool compiled = false;
  IfInvert(compiled);
  return !compiled;
}

bool DoEndif() {
  if (IfEmpty()) LineError(Diag.LineCount, "Error with $ENDIF");
  IfPop();
  return false;
}

// Defines only outside every $IFDEF or after the innermost one's $ELSE.
bool DoDefine() {
  if (IfInverted()) AddStringName(ReadArgument());
  return false;
}

void SetSign(bool& sw) {
  if (Scan.Look == '+')
    sw = true;
  else if (Scan.Look == '-')
    sw = false;
  else
    LineError(Diag.LineCount, "Compiler directive requires '+' or '-'");
}

bool DoHeapSize() {
  int32_t size;
  if (!ConvertInteger(ReadArgument(), size))
    LineError(Diag.LineCount, "Compiler directive requires integer constant");
  Sw.HeapSize = size;
  return false;
}

// {$I+} and {$I-}. {$I name} reads an include file, looked for as given and
// next to the source, in place of the directive.
bool DoIOChecks() {
  if (Scan.Look == '+' || Scan.Look == '-') {
    SetSign(Sw.IOChecks);
    return false;
  }
  const std::string name = ReadRawArgument();
  if (name.empty()) return false;
  const std::string dir = Diag.SourceName.substr(0, Diag.SourceName.find_last_of("/\\") + 1);
  std::string path = host::ResolveExisting(name);
  if (path.empty()) path = host::ResolveExisting(dir + name);
  std::string text;
  if (path.empty() || !host::ReadWholeFile(path, text)) LineError(Diag.LineCount, "Include file " + name + " not found");
  if (Scan.source && Scan.source->included.size() >= kMaxIncludeDepth)
    LineError(Diag.LineCount, "Include files nested too deeply");
  IncludeSourceText(path, text);
  return false;
}

// Processes the directive at Look; true when the code after it is skipped.
bool RunDirective() {
  switch (FindDirective(ReadDirectiveName())) {
    case directive::_ifdef: return DoIfdef();
    case directive::_else: return DoElse();
    case directive::_endif: return DoEndif();
    case directive::_define: return DoDefine();
    case directive::_ad: SetSign(Sw.DirectAsm); return false;
    case directive::_c: SetSign(Sw.NestedComments); return false;
    case directive::_p: SetSign(Sw.OpenParameters); return false;
    case directive::_m: return DoHeapSize();
    case directive::_i: return DoIOChecks();
    case directive::_none: return false;
  }
  return false;
}

// Reads up to and including the next "{$"; false at the end of the file.
bool SkipToDirective() {
  while (!(Scan.Look == '{' && Scan.Ahead == '$')) {
    if (AtEndOfSource()) return false;
    GetChar();
  }
  GetChar();
  return true;
}

}  // namespace

void InitPreProcessor() {
  Prep = PrepState{};
  Cond = CondState{};
}

void DoDirectives() {
  if (RunDirective()) EatCode();
}

// Skipping ends at the first directive that does not itself start skipping
// again; a loop rather than a call per directive keeps long runs of false
// $IFDEFs off the stack.
void EatCode() {
  do {
    if (!SkipToDirective()) return;
  } while (RunDirective());
}

void AddStringName(const std::string& name) { Prep.symbols.push_back(name); }

bool FindStringName(const std::string& name) {
  if (name.empty()) return false;
  for (const std::string& s : Prep.symbols)
    if (s == name) return true;
  return false;
}

void IfPush(bool cond) { Cond.ifStack.push_back({cond, false}); }

void IfPop() {
  if (!Cond.ifStack.empty()) Cond.ifStack.pop_back();
}

void IfInvert(bool& b) {
  if (Cond.ifStack.empty()) return;
  CondState::IfEntry& top = Cond.ifStack.back();
  top.cnd = !top.cnd;
  top.inv = true;
  b = top.cnd;
}

bool IfInverted() { return Cond.ifStack.empty() || Cond.ifStack.back().inv; }

bool IfEmpty() { return Cond.ifStack.empty(); }

}  // namespace zyk
