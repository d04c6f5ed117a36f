// The question window of ZYKIDE: a question with Yes, No and Cancel that
// is answered before anything else goes on (IDE_Ask runs its own event loop
// until then). Y, N and C answer from the keyboard, Enter is Yes, Escape
// is Cancel.
#pragma once

#include <string>

#include "IDE_Dialog.h"

namespace zyk {

enum class AskAnswer : uint8_t { Yes, No, Cancel };

class AskDialogType : public IDE_DialogWindowType {
 public:
  AskDialogType() { HeapOwned = false; }  // owned by IDE_Ask
  void Init(const std::string& question);
  void Paint() override;
  void HandleEvent(IDE_EventType& e) override;
  // Records the answer and closes the window.
  void Answered(AskAnswer a);
  std::string Question;
  AskAnswer Answer = AskAnswer::Cancel;
};

// Shows the question and waits for the answer.
AskAnswer IDE_Ask(const std::string& question);

}  // namespace zyk
