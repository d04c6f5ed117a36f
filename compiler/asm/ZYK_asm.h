// Assembly text: the dialect record `asdef` read from the assembler definition
// file, and everything that turns the assembly list and the data of a module
// into text in that dialect. The pipeline owns the output files and hands
// them over with SetAsmFiles; the *Text/*Line builders return the text alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZYK_asdef.h"
#include "ZYK_asml.h"
#include "ZYK_host.h"
#include "ZYK_obj.h"

namespace zyk {

struct AsmState {
  // Filled once by ReadDefinition; outlives compilations.
  assemblerdef asdef;
  // The current module's .ASM (dest) and .ASI (incl) file; the pipeline sets
  // them per module and restores them around a nested compilation.
  host::OutFile* dest = nullptr;
  host::OutFile* incl = nullptr;
  // The module's object when the target has the compiler write it: every
  // line and entry written to dest and incl is encoded into it as well.
  ObjModule* obj = nullptr;
};
extern AsmState Asm;

// Reads the 692-byte definition file into Asm.asdef. Fatal: "Assembler
// definition file (<name>) not found"; a file that is shorter or unreadable
// stops with a message naming it.
void ReadDefinition(const std::string& filename);

void SetAsmFiles(host::OutFile* dest, host::OutFile* incl, ObjModule* obj = nullptr);

// ----------------------------------------------------------------- text only
// An operand's text; a register of size 1 or 2 is narrowed in `o` itself.
std::string OperandText(Operand& o);
// The line of an entry without its line end; false for `_empty`, which
// prints nothing at all.
bool AsmEntryText(AsmRecord& a, std::string& line);
// A real in the 25-character form: blank or minus, digit, point, 16 digits,
// E, exponent sign, 4 exponent digits (enough digits to give the double back
// exactly).
constexpr size_t kRealTextWidth = 25;
std::string RealConstText(double d);

std::string PublicLine(const std::string& name);
std::string ExternLine(const std::string& name);
// name, tab, valdata1, tab, count, tab, valdata2
std::string ReservationLine(const std::string& name, int64_t count);
// label (empty for a continuation), tab, decldata, tab, values joined by ", "
std::string DataLine(const std::string& label, const std::vector<int32_t>& values);
// label, tab, floatdata, tab, RealConstText
std::string RealLine(const std::string& label, double d);
// tab, DD, tab, offset, tab, name
std::string MethodTableLine(const std::string& name);
// The eight header lines of a module's assembly file; `incName` is the
// include file's name as it was opened.
std::vector<std::string> HeaderLines(const std::string& moduleName, const std::string& incName);

// ---------------------------------------------------- writers to the files
// Each fails with "Assembly output file not open" when the pipeline has not
// set the file.
void WriteOperand(Operand& o);
void DumpAsmList();
void EmitPublic(const std::string& name);
void EmitExtern(const std::string& name);
// One whole line to the assembly file (data lines, section openers, ...).
void WriteAsmLine(const std::string& line = "");
void WriteHeader(const std::string& moduleName, const std::string& incName);
// The program's entry label (`start` and ":") followed by the `align` line.
void WriteProgramEntry();
// The `align` line and "label:" of a routine written directly.
void WriteRoutineHead(const std::string& label);
// End of a program: stackseg, an empty line, ends + " MAIN"; of a unit: an
// empty line and ends.
void WriteFileEnd(bool program);

// With an object being written (Asm.obj set): false, with the reason, for
// an instruction or text-line entry the encoder does not know. True otherwise.
bool CheckEncodable(const AsmRecord& a, std::string& error);

}  // namespace zyk
