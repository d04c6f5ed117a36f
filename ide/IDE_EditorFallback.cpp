// Stand-ins for the editor module's window functions, built only while the
// editor window (IDE_Editor.cpp) is not part of the tree: the window opened
// for a file is an empty text window that cannot be saved.
#include "IDE_Desktop.h"

namespace zyk {

__attribute__((weak)) pIDE_WindowType OpenEditorWindow(const std::string& name, bool load,
                                                        uint16_t nXs, uint16_t nYs) {
  auto* w = new IDE_TextWindowType;
  std::string upper = name;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  w->FileTitle = upper;
  w->Init(0, 0, nXs, nYs, name);
  return w;
}

__attribute__((weak)) void SaveEditorWindow(IDE_WindowType&, const std::string&) {}

__attribute__((weak)) void InsertFileIntoEditor(IDE_WindowType&, const std::string&) {}

}  // namespace zyk
