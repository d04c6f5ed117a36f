// The fuzz targets: each takes one input and runs one reader of outside
// input over it. libFuzzer calls them through fuzz_entry.cpp; the replay
// test runs the kept inputs of corpus/<target>/ through the same functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zykfuzz {

// Every target returns 0; a crash, a hang or a sanitizer report is the finding.
int FuzzCompiler(const uint8_t* data, size_t size);   // a source text, whole compiler
int FuzzInlineAsm(const uint8_t* data, size_t size);  // the body of an asm block
int FuzzUnitFile(const uint8_t* data, size_t size);   // a unit file's bytes
int FuzzUnitStream(const uint8_t* data, size_t size); // the record images inside a unit file
int FuzzDefinition(const uint8_t* data, size_t size); // definition file bytes and quarn text
int FuzzConfig(const uint8_t* data, size_t size);     // ZYK.INI text
int FuzzTrelk(const uint8_t* data, size_t size);      // an assembly file for trelk
int FuzzEditorLoad(const uint8_t* data, size_t size); // a file opened in the editor
int FuzzHighlight(const uint8_t* data, size_t size);  // an editor text painted
int FuzzIdeSettings(const uint8_t* data, size_t size); // the environment's sections of ZYK.INI

// Where the targets find the system unit, the definition file and their
// scratch directory; set once before the first input.
void SetUp(const std::string& binaryDir);

}  // namespace zykfuzz
