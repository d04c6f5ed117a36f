// The Compiler options dialog.
#include "IDE_OptionsDialog.h"

#include "IDE_ErrorWindow.h"

namespace zyk {

namespace {

// The check box keeps the address `value`, not a copy, so the flag has to live as long as the
// dialog; Init passes fields of its own Options.
std::unique_ptr<IDE_CheckType> NewCheck(int16_t y, bool* value, const std::string& label) {
  auto c = std::make_unique<IDE_CheckType>();
  c->init(3, y, 44, 1, label);
  c->pValue = value;
  return c;
}

std::unique_ptr<IDE_ChoiceType> NewChoice(int16_t y, int* index, const std::string& label,
                                          std::vector<std::string> choices) {
  auto c = std::make_unique<IDE_ChoiceType>();
  c->init(3, y, 44, 1, label);
  c->pIndex = index;
  c->Choices = std::move(choices);
  return c;
}

}  // namespace

void OptionsDialogType::Init() {
  // The fields edit this copy, so leaving the dialog without OK leaves IDE.Compiler as it was.
  Options = IDE.Compiler;
  // Levels count from 1, choices from 0: level 1 is index 0, and "x" at index 9 stands for level
  // 10.
  Level = Options.OptimizeLevel - 1;
  InitDialog(255, 255, 52, 14, "Compiler Options");
  // Tab goes down the fields in this order.
  Insert(NewChoice(2, &Level, "Optimisation", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "x"}));
  Insert(NewChoice(3, &Options.Cpu, "Processor", {std::begin(kCpuNames), std::end(kCpuNames)}));
  Insert(NewCheck(5, &Options.CstyleComments, "C-style comments (-Sz)"));
  Insert(NewCheck(6, &Options.Parentheses, "Parentheses switch (-Sp)"));
  Insert(NewCheck(7, &Options.AddLineNumbers, "Line numbers in the assembly (-Dl)"));
  Insert(NewCheck(8, &Options.DeadCode, "Remove dead code (-Od)"));
  Insert(NewButton(10, 11, 8, "~O~K", dc_OK));
  Insert(NewButton(30, 11, 8, "~C~ancel", dc_Cancel));
  Focus = 0;
  EnterDesktop();
}

void SaveInSettingsFile(bool (*save)(const std::string& path), const std::string& what) {
  // With no settings file the test stops at the empty path: nothing is saved and no error is
  // shown.
  if (!IDE_State.inipath.empty() && !save(IDE_State.inipath))
    ErrorMSG("Cannot save the " + what + " in " + IDE_State.inipath);
}

void OptionsDialogType::HandleEvent(IDE_EventType& e) {
  IDE_DialogWindowType::HandleEvent(e);
  if (!AcceptedOnCommand(e)) return;
  // The choice field changes only Level, so the level goes back into Options before the copy; the
  // copy in turn precedes the save, which reads IDE.Compiler.
  Options.OptimizeLevel = Level + 1;
  IDE.Compiler = Options;
  SaveInSettingsFile([](const std::string& path) { return SaveCompilerOptions(path, IDE.Compiler); }, "options");
}

void OpenOptionsDialog() { (new OptionsDialogType)->Init(); }

}  // namespace zyk
