// Fuzz targets over the environment: a file opened in the editor (loaded,
// painted page by page, typed in as a binary file), an editor text under
// the highlighter with any cursor and scroll position, and the
// environment's sections of ZYK.INI.
#include <string>
#include <vector>

#include "IDE_Desktop.h"
#include "IDE_EditorFile.h"
#include "IDE_EditorText.h"
#include "IDE_Highlight.h"
#include "ZYK_err.h"
#include "ZYK_host.h"
#include "fuzz_targets.h"

namespace zykfuzz {

namespace {

std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Paints every page of the text, as scrolling through it would.
void PaintAllPages(zyk::IDE_EditTextType& t, const zyk::EditorSettings& s, const zyk::HiLiteParams& p) {
  std::vector<std::vector<zyk::HiLiteCell>> rows;
  const int32_t lines = t.LineCount();
  for (int32_t sy = 0; sy < lines && sy < 4096; sy += t.Ys - 2) {
    t.SetFirstLine(sy, s);
    t.DrawLines(s, p, rows);
  }
}

}  // namespace

int FuzzEditorLoad(const uint8_t* data, size_t size) {
  const std::string name = "EDIT.PAS";
  zyk::host::WriteWholeFile(name, Text(data, size));
  zyk::IDE_EditTextType t;
  std::string real;
  zyk::EditorSettings s;
  if (zyk::LoadEditText(t, name, &real).Ok) PaintAllPages(t, s, zyk::HiLiteParams{});
  zyk::IDE_EditTextType bin;
  zyk::InsertBinaryFile(bin, name, s);
  return 0;
}

// The first bytes choose the painter's settings, the rest is the text.
int FuzzHighlight(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  zyk::HiLiteParams p;
  p.NestComment = data[0] & 1;
  p.Block = data[0] & 2;
  p.Syntax = !(data[0] & 4);
  const std::string text = Text(data + 4, size - 4);
  p.CursorPos = text.empty() ? -1 : (data[1] | (data[2] << 8)) % static_cast<int64_t>(text.size() + 1);
  const int firstCol = data[3];
  zyk::IDE_EditTextType t;
  t.SetText(text);
  zyk::EditorSettings s;
  s.NestComment = p.NestComment;
  PaintAllPages(t, s, p);
  zyk::HiLiteBlockType st;
  std::vector<zyk::HiLiteCell> cells;
  for (int64_t at = 0; at < static_cast<int64_t>(text.size());) {
    zyk::HiLineResult r = zyk::WriteHiLine(text, at, st, p, firstCol, 78, &cells);
    if (r.Next <= at) std::abort();  // the painter must move on
    at = r.Next;
  }
  zyk::HiLiteBlockType rescanned;
  zyk::CalcTextHI(text, static_cast<int64_t>(text.size()), p.NestComment, rescanned);
  return 0;
}

int FuzzIdeSettings(const uint8_t* data, size_t size) {
  try {
    zyk::ReadINIText(Text(data, size));
  } catch (const zyk::Abandoned&) {
  }
  return 0;
}

}  // namespace zykfuzz
