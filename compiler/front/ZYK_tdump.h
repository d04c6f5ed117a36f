// Tree dump: a compact one-line text of a syntax tree, for tests and for
// looking at what the parser and the optimizer made. Example:
//   (block (assign _I 1) (if (less _I 10) (call _P) -))
#pragma once

#include <string>

#include "ZYK_tree.h"

namespace zyk {

// Node kinds print as their names without the underscores ("add", "less").
// Leaves: integers as numbers, characters 'A' (or #n), strings "AB",
// reals as %g, sets [1,3,65], variables and labels by stored name; "-" for
// a missing part. With `types`, every typed node gets ":" + TypeText.
std::string DumpTree(pTree t, bool types = false);
// Short text of a type descriptor: u8, s16, u32, uchar, bool, f64, str255,
// ptr, rec, obj, arr, set, enum, file, real subranges as "sub".
std::string TypeText(TypeRecord* t);
// The kind's name without the leading underscores.
std::string KindName(TreeType kind);

}  // namespace zyk
