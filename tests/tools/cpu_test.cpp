// Processor identification: names and flags from constructed identification
// data (every vendor rule and the display rules), and the banner line.
#include <gtest/gtest.h>

#include <cstring>

#include "ZYK_cpu.h"

namespace zyk {
namespace {

// Turns constructed processor identification data into the one-line banner and compares it with
// the expected text. WithCpuid and WithoutCpuid fill a CpuIdData by hand, IdentifyCpu derives a
// ProcessorInfo from it, and ProcessorLine formats that, so one string checks both steps. These
// constants are the feature bits: the FPU and MMX bits go into features, the 3DNow bit into
// extFeatures. The last test, built for x86 only, runs the same path on data gathered from the
// running processor.
constexpr uint32_t kFpu = 1u << 0, kMmx = 1u << 23, k3dNow = 1u << 31;

// Packs the type from bit 12, the family from bit 8 and the model from bit 4, with a fixed 3 in
// the low four bits. Sig(5, 2) is 0x523 and Sig(5, 3, 1) is 0x1533. Nothing is masked, so a model
// above 15 would spill into the family.
uint32_t Sig(int family, int model, int type = 0) {
  return static_cast<uint32_t>(type << 12 | family << 8 | model << 4 | 3);
}

// The two feature words are separate arguments because the same bit number means different things
// in each. Members not assigned here keep the defaults of CpuIdData.
CpuIdData WithCpuid(const char* vendor, uint32_t signature, uint32_t features,
                    uint32_t ext = 0, uint32_t cache = 0, const char* brand = "") {
  CpuIdData d;
  d.hasCpuid = true;
  d.vendor = vendor;
  d.signature = signature;
  d.features = features;
  d.extFeatures = ext;
  d.cacheDescriptor = cache;
  // Copies at most 48 bytes and no terminating zero, so a brand of exactly 48 characters has no
  // end mark within them.
  std::memcpy(d.brand.data(), brand, std::min<size_t>(std::strlen(brand), 48));
  return d;
}

// Leaves hasCpuid at its default, which the "no cpuid" rows rely on. The Cyrix answer outranks the
// alignment one: with alignment false and cyrix true the name is still Cyrix 5x86.
CpuIdData WithoutCpuid(bool alignment, bool cyrix, bool fpu) {
  CpuIdData d;
  d.noCpuidAlignmentCheck = alignment;
  d.noCpuidCyrixDivision = cyrix;
  d.noCpuidFpu = fpu;
  return d;
}

// The banner is a std::string rather than a literal because one row builds it from the
// 48-character brand.
struct Case {
  const char* what;
  CpuIdData data;
  std::string banner;
};

TEST(CpuTest, NamesAndFlags) {
  // As long as the copy limit in WithCpuid, so a brand name that is cut short or runs on past its
  // end would show in the banner.
  const std::string brand48(48, 'B');
  // Neighbouring rows often differ in one input to pin down one rule. For Intel with MMX, cache
  // 0x40 gives the Celeron, 0x0C040843 (low byte 0x43, bit 6 set) the Pentium 2, and 0x80 (bit 6
  // clear) the Pentium MMX. Family 15 is held to 9, hence "986".
  const Case cases[] = {
      {"no cpuid, no alignment flag", WithoutCpuid(false, false, false),
       "CPU: 386, FPU: No, MMX: No, 3D: No"},
      {"no cpuid, alignment flag", WithoutCpuid(true, false, true),
       "CPU: 486, FPU: Yes, MMX: No, 3D: No"},
      {"no cpuid, Cyrix division", WithoutCpuid(true, true, true),
       "CPU: Cyrix 5x86, FPU: Yes, MMX: No, 3D: No"},
      {"no cpuid, Cyrix division without alignment flag", WithoutCpuid(false, true, false),
       "CPU: Cyrix 5x86, FPU: No, MMX: No, 3D: No"},
      {"Intel family 5", WithCpuid("GenuineIntel", Sig(5, 2), kFpu),
       "CPU: Intel Pentium, FPU: Yes, MMX: No, 3D: No"},
      {"Intel family 6 no MMX", WithCpuid("GenuineIntel", Sig(6, 1), kFpu),
       "CPU: Intel Pentium Pro, FPU: Yes, MMX: No, 3D: No"},
      {"Intel MMX cache 40h", WithCpuid("GenuineIntel", Sig(6, 6), kFpu | kMmx, 0, 0x40),
       "CPU: Intel Pentium 2 Celeron, FPU: Yes, MMX: Yes, 3D: No"},
      {"Intel MMX cache bit 6", WithCpuid("GenuineIntel", Sig(6, 5), kFpu | kMmx, 0, 0x0C040843),
       "CPU: Intel Pentium 2, FPU: Yes, MMX: Yes, 3D: No"},
      {"Intel MMX cache bit 6 clear", WithCpuid("GenuineIntel", Sig(5, 4), kFpu | kMmx, 0, 0x80),
       "CPU: Intel Pentium MMX, FPU: Yes, MMX: Yes, 3D: No"},
      {"AMD model 6", WithCpuid("AuthenticAMD", Sig(5, 6), kFpu | kMmx),
       "CPU: AMD K6, FPU: Yes, MMX: Yes, 3D: No"},
      {"AMD model 7", WithCpuid("AuthenticAMD", Sig(5, 7), kFpu | kMmx),
       "CPU: AMD K6, FPU: Yes, MMX: Yes, 3D: No"},
      {"AMD model 8", WithCpuid("AuthenticAMD", Sig(5, 8), kFpu | kMmx, k3dNow),
       "CPU: AMD K6-2 3DNOW!, FPU: Yes, MMX: Yes, 3D: Yes"},
      {"AMD model 9", WithCpuid("AuthenticAMD", Sig(5, 9), kFpu | kMmx, k3dNow),
       "CPU: AMD K6-3 3DNOW!+, FPU: Yes, MMX: Yes, 3D: Yes"},
      {"AMD MMX other model", WithCpuid("AuthenticAMD", Sig(5, 13), kFpu | kMmx),
       "CPU: AMD K6, FPU: Yes, MMX: Yes, 3D: No"},
      {"AMD family 4", WithCpuid("AuthenticAMD", Sig(4, 15), kFpu),
       "CPU: am486 Enhanced or Am5x86, FPU: Yes, MMX: No, 3D: No"},
      {"AMD family 5 no MMX", WithCpuid("AuthenticAMD", Sig(5, 1), kFpu),
       "CPU: AMD K5, FPU: Yes, MMX: No, 3D: No"},
      {"Cyrix MMX family 5", WithCpuid("CyrixInstead", Sig(5, 4), kFpu | kMmx),
       "CPU: Cyrix MediaGX MMX Enhanced, FPU: Yes, MMX: Yes, 3D: No"},
      {"Cyrix MMX family 6", WithCpuid("CyrixInstead", Sig(6, 0), kFpu | kMmx),
       "CPU: Cyrix 6x86MX, FPU: Yes, MMX: Yes, 3D: No"},
      {"Cyrix family 4", WithCpuid("CyrixInstead", Sig(4, 4), 0),
       "CPU: Cyrix MediaGX, FPU: No, MMX: No, 3D: No"},
      {"Cyrix family 5 no MMX", WithCpuid("CyrixInstead", Sig(5, 2), kFpu),
       "CPU: Cyrix 6x86, FPU: Yes, MMX: No, 3D: No"},
      {"UMC", WithCpuid("UMC UMC UMC ", Sig(4, 1), 0), "CPU: UMC 586, FPU: No, MMX: No, 3D: No"},
      {"NexGen", WithCpuid("NexGenDriven", Sig(5, 0), 0), "CPU: NexGen 586, FPU: No, MMX: No, 3D: No"},
      {"Centaur 3DNow", WithCpuid("CentaurHauls", Sig(5, 8), kFpu | kMmx, k3dNow),
       "CPU: Centaur WinChip 3DNOW!, FPU: Yes, MMX: Yes, 3D: Yes"},
      {"Centaur", WithCpuid("CentaurHauls", Sig(5, 4), kFpu | kMmx),
       "CPU: Centaur WinChip MMX, FPU: Yes, MMX: Yes, 3D: No"},
      {"unknown vendor family 6", WithCpuid("SomeVendorXY", Sig(6, 0), kFpu),
       "CPU: Unknown 686\"SomeVendorXY\", FPU: Yes, MMX: No, 3D: No"},
      {"unknown vendor family 4", WithCpuid("SomeVendorXY", Sig(4, 0), 0),
       "CPU: 486, FPU: No, MMX: No, 3D: No"},
      {"unknown vendor family 15 held to 9", WithCpuid("HygonGenuine", Sig(15, 0), kFpu | kMmx),
       "CPU: Unknown 986\"HygonGenuine\", FPU: Yes, MMX: Yes, 3D: No"},
      {"brand string replaces the name",
       WithCpuid("GenuineIntel", Sig(6, 8), kFpu | kMmx, 0, 0x40, "Fast Chip 2000"),
       "CPU: Fast Chip 2000, FPU: Yes, MMX: Yes, 3D: No"},
      {"brand string of full length", WithCpuid("SomeVendorXY", Sig(6, 0), 0, 0, 0, brand48.c_str()),
       "CPU: " + brand48 + ", FPU: No, MMX: No, 3D: No"},
      {"overdrive after the brand",
       WithCpuid("GenuineIntel", Sig(5, 3, 1), kFpu, 0, 0, "Intel Pentium OverDrive"),
       "CPU: Intel Pentium OverDrive Overdrive, FPU: Yes, MMX: No, 3D: No"},
      {"overdrive without brand", WithCpuid("GenuineIntel", Sig(5, 3, 1), kFpu),
       "CPU: Intel Pentium Overdrive, FPU: Yes, MMX: No, 3D: No"},
      {"dual processor", WithCpuid("GenuineIntel", Sig(6, 1, 2), kFpu),
       "CPU: Dual Intel Pentium Pro, FPU: Yes, MMX: No, 3D: No"},
      {"type 3 adds nothing", WithCpuid("GenuineIntel", Sig(6, 1, 3), kFpu),
       "CPU: Intel Pentium Pro, FPU: Yes, MMX: No, 3D: No"},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's
  // description identifies it.
  for (const Case& c : cases) EXPECT_EQ(ProcessorLine(IdentifyCpu(c.data)), c.banner) << c.what;
}

// Sets bits in combinations the table lacks, such as MMX without FPU, so a flag derived from
// another flag or from the vendor would be caught.
TEST(CpuTest, FlagsComeFromTheirOwnBits) {
  ProcessorInfo info = IdentifyCpu(WithCpuid("SomeVendorXY", Sig(5, 0), kMmx, k3dNow));
  EXPECT_FALSE(info.fpu);
  EXPECT_TRUE(info.mmx);
  EXPECT_TRUE(info.now3d);
  // ~k3dNow sets the 31 other bits of the extended word, so now3d must stay false whatever else is
  // set there.
  info = IdentifyCpu(WithCpuid("SomeVendorXY", Sig(5, 0), kFpu, ~k3dNow));
  EXPECT_TRUE(info.fpu);
  EXPECT_FALSE(info.mmx);
  EXPECT_FALSE(info.now3d);
}

#if defined(__i386__) || defined(__x86_64__)
TEST(CpuTest, ThisProcessorAnswers) {
  CpuIdData d = GatherCpuData();
  // Stops the test here, since the checks below read values that have meaning only when cpuid
  // answered.
  ASSERT_TRUE(d.hasCpuid);
  // CPUID returns the vendor in three 4-byte registers, which makes 12 characters.
  EXPECT_EQ(d.vendor.size(), 12u);
  EXPECT_NE(d.signature, 0u);
  // Every processor that runs this has an FPU.
  ProcessorInfo info = IdentifyCpu(d);
  EXPECT_TRUE(info.fpu);
  EXPECT_FALSE(info.name.empty());
  // IdentifyProcessor must give the same banner as gathering and identifying in two separate
  // steps.
  EXPECT_EQ(ProcessorLine(IdentifyProcessor()), ProcessorLine(info));
}
#endif

}  // namespace
}  // namespace zyk
