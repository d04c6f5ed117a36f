// Terminal backend of the screen layer (ncursesw for output, our own
// decoder for input) and the decoder itself, which turns the byte
// sequences of xterm-like terminals into PC key events and mouse states.
#pragma once

#include <deque>
#include <string>

#include "IDE_Screen.h"

namespace zyk {

// How long an Escape waits for the rest of a key sequence.
constexpr int kEscapeMs = 30;

// Input decoder: keys (with Escape-prefixed Alt and the CSI modifier
// parameter), SGR and X10 mouse reports. Tracks the button state, since a
// terminal reports presses and releases, not states.
struct TerminalDecoder {
  int16_t x = 0, y = 0;
  bool left = false, right = false;
  // Decodes complete sequences from the front of `bytes` into `out`; an
  // incomplete sequence stays in `bytes` unless `flush` (a lone Escape then
  // is the Escape key).
  void Decode(std::string& bytes, std::deque<InputEvent>& out, bool flush);
  // Decodes `bytes` of which the first `kept` were left over (a sequence
  // cut short) before a pause of at most kEscapeMs and the rest came after.
  void DecodeAfterPause(std::string& bytes, size_t kept, std::deque<InputEvent>& out);
  // One mouse report: button code `btn` (with the modifier and motion bits)
  // at cell (mx, my), a press or a release.
  void Mouse(int btn, int mx, int my, bool release, std::deque<InputEvent>& out);

 private:
  size_t DecodeSequence(const std::string& b, size_t j, int altMods, bool flush, std::deque<InputEvent>& out);
};

// The code page 437 byte of a Unicode character, 0 when it has none.
uint8_t Cp437FromUnicode(uint32_t cp);

// Restores the terminal if the terminal backend holds it (for fatal paths).
void IDE_TerminalEmergencyRestore();

}  // namespace zyk
