// Processor identification for the command-line compiler's banner: what the
// processor tells about itself (GatherCpuData) and the name and three flags
// made from it (IdentifyCpu). Informational only; nothing else reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zyk {

// The raw facts. Without the identification instruction only the three
// `no...` facts mean anything; with it, only the others.
struct CpuIdData {
  bool hasCpuid = false;
  // Without the identification instruction:
  bool noCpuidAlignmentCheck = false;  // the alignment-check flag could be set
  bool noCpuidCyrixDivision = false;   // a division left the flags untouched
  bool noCpuidFpu = false;             // the FPU answered with its status word
  // With it:
  std::string vendor;                  // 12 characters
  uint32_t signature = 0;              // stepping 0-3, model 4-7, family 8-11, type 12-15
  uint32_t features = 0;               // standard feature flags
  uint32_t extFeatures = 0;            // extended feature flags
  uint32_t cacheDescriptor = 0;        // 0 when not read
  std::array<char, 48> brand{};        // zero-filled
};

struct ProcessorInfo {
  std::string name;
  bool fpu = false;
  bool mmx = false;
  bool now3d = false;
};

// Asks the processor this program runs on.
CpuIdData GatherCpuData();
// The display name and flags for the data.
ProcessorInfo IdentifyCpu(const CpuIdData& data);
// Both steps for the processor this program runs on.
ProcessorInfo IdentifyProcessor();
// The banner line: "CPU: <name>, FPU: Yes, MMX: No, 3D: No"
std::string ProcessorLine(const ProcessorInfo& info);

}  // namespace zyk
