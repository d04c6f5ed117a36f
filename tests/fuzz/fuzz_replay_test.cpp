// Replays the kept fuzz inputs (regress/<target>/*: every finding of a
// campaign, minimised, and a few seeds) through the fuzz targets. A finding
// that comes back crashes this program or trips its sanitizers.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_targets.h"

namespace {

namespace fs = std::filesystem;
using Target = int (*)(const uint8_t*, size_t);

// Runs every input of regress/<dir>; the number of inputs run. Whatever a
// compilation that succeeds writes must also assemble.
int Replay(const std::string& dir, Target target) {
  ::setenv("ZYK_FUZZ_NASM", "1", 1);
  zykfuzz::SetUp(ZYK_BINARY_DIR);
  std::vector<fs::path> inputs;
  for (const auto& e : fs::directory_iterator(std::string(ZYK_REGRESS_DIR) + "/" + dir)) inputs.push_back(e.path());
  std::sort(inputs.begin(), inputs.end());
  for (const fs::path& p : inputs) {
    std::ifstream in(p, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(p.string());
    EXPECT_EQ(target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
  }
  return static_cast<int>(inputs.size());
}

TEST(FuzzReplay, Compiler) { EXPECT_GT(Replay("compiler", zykfuzz::FuzzCompiler), 0); }
TEST(FuzzReplay, InlineAsm) { EXPECT_GT(Replay("inline_asm", zykfuzz::FuzzInlineAsm), 0); }
TEST(FuzzReplay, UnitFile) { EXPECT_GT(Replay("unit_file", zykfuzz::FuzzUnitFile), 0); }
TEST(FuzzReplay, UnitStream) { EXPECT_GT(Replay("unit_stream", zykfuzz::FuzzUnitStream), 0); }
TEST(FuzzReplay, Definition) { EXPECT_GT(Replay("definition", zykfuzz::FuzzDefinition), 0); }
TEST(FuzzReplay, Config) { EXPECT_GT(Replay("config", zykfuzz::FuzzConfig), 0); }
TEST(FuzzReplay, Trelk) { EXPECT_GT(Replay("trelk", zykfuzz::FuzzTrelk), 0); }
#ifdef ZYK_FUZZ_IDE
TEST(FuzzReplay, EditorLoad) { EXPECT_GT(Replay("editor_load", zykfuzz::FuzzEditorLoad), 0); }
TEST(FuzzReplay, Highlight) { EXPECT_GT(Replay("highlight", zykfuzz::FuzzHighlight), 0); }
TEST(FuzzReplay, IdeSettings) { EXPECT_GT(Replay("ide_settings", zykfuzz::FuzzIdeSettings), 0); }
#endif

}  // namespace
