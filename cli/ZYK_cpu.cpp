// Processor identification: the identification instruction (or, on a
// processor without it, three flag tests) gives the facts; a table of vendor
// rules and a table of names turn them into the banner's name and flags.
#include "ZYK_cpu.h"

#include <cstring>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace zyk {

namespace {

// Display names by processor kind.
const char* const kCpuNames[] = {
    "086 (?)", "186 (?)", "286 (?)", "386", "486",
    "Unknown 586", "Unknown 686", "Unknown 786", "Unknown 886", "Unknown 986",
    "Intel Pentium", "Intel Pentium Pro", "Intel Pentium MMX", "Intel Pentium 2",
    "Intel Pentium 2 Celeron", "am486 Enhanced or Am5x86", "AMD K5", "AMD K6",
    "AMD K6-2 3DNOW!", "AMD K6-3 3DNOW!+", "Cyrix 5x86", "Cyrix MediaGX", "Cyrix 6x86",
    "Cyrix 6x86MX", "Cyrix MediaGX MMX Enhanced", "Cyrix EMMX", "UMC 586",
    "Centaur WinChip MMX", "Centaur WinChip 3DNOW!", "NexGen 586",
};
constexpr int kKind386 = 3, kKind486 = 4, kKindCyrix5x86 = 20;
constexpr int kFirstUnknownKind = 5, kLastUnknownKind = 9;

// The fields of the signature and the flags the banner shows.
struct Signature {
  int family, model;
  bool mmx, now3d;
  uint32_t cache;
};

int IntelKind(const Signature& s) {
  if (s.mmx) return s.cache == 0x40 ? 14 : (s.cache & 0x40) ? 13 : 12;
  return s.family == 6 ? 11 : 10;
}

int AmdKind(const Signature& s) {
  if (!s.mmx) return s.family == 4 ? 15 : 16;
  switch (s.model) {
    case 8: return 18;
    case 9: return 19;
    default: return 17;  // models 6 and 7, and any other
  }
}

int CyrixKind(const Signature& s) {
  if (s.mmx) return s.family == 5 ? 24 : 23;
  return s.family == 4 ? 21 : 22;
}

int UmcKind(const Signature&) { return 26; }
int NexGenKind(const Signature&) { return 29; }
int CentaurKind(const Signature& s) { return s.now3d ? 28 : 27; }

struct VendorRule {
  const char* vendor;
  int (*kind)(const Signature&);
};
const VendorRule kVendorRules[] = {
    {"GenuineIntel", IntelKind}, {"AuthenticAMD", AmdKind},   {"CyrixInstead", CyrixKind},
    {"UMC UMC UMC ", UmcKind},   {"NexGenDriven", NexGenKind}, {"CentaurHauls", CentaurKind},
};

// Any other vendor is named by its family. Families outside 3..9 (today's
// processors report 15) would index names of other vendors' parts, so they
// are held to the nearest "Unknown"/plain kind instead.
int OtherVendorKind(const Signature& s) {
  if (s.family < kKind386) return kKind386;
  if (s.family > kLastUnknownKind) return kLastUnknownKind;
  return s.family;
}

int KindWithCpuid(const CpuIdData& d, const Signature& s) {
  for (const VendorRule& r : kVendorRules)
    if (d.vendor == r.vendor) return r.kind(s);
  return OtherVendorKind(s);
}

int KindWithoutCpuid(const CpuIdData& d) {
  if (d.noCpuidCyrixDivision) return kKindCyrix5x86;
  return d.noCpuidAlignmentCheck ? kKind486 : kKind386;
}

std::string BrandText(const CpuIdData& d) {
  const char* b = d.brand.data();
  return std::string(b, strnlen(b, d.brand.size()));
}

#if defined(__i386__) || defined(__x86_64__)

void ReadCpuid(CpuIdData& d) {
  unsigned a, b, c, dx;
  unsigned maxStd = __get_cpuid_max(0, nullptr);
  __cpuid(0, a, b, c, dx);
  char vendor[12];
  std::memcpy(vendor, &b, 4);
  std::memcpy(vendor + 4, &dx, 4);
  std::memcpy(vendor + 8, &c, 4);
  d.vendor.assign(vendor, 12);
  __cpuid(1, a, b, c, dx);
  d.signature = a;
  d.features = dx;
  if (maxStd >= 2) {
    __cpuid(2, a, b, c, dx);
    d.cacheDescriptor = b;
  }
  // Extended functions are asked only when the processor has them: beyond
  // its highest one it answers with unrelated data.
  unsigned maxExt = __get_cpuid_max(0x80000000u, nullptr);
  if (maxExt >= 0x80000001u) {
    __cpuid(0x80000001u, a, b, c, dx);
    d.extFeatures = dx;
  }
  if (maxExt >= 0x80000004u) {
    for (unsigned i = 0; i < 3; ++i) {
      unsigned r[4];
      __cpuid(0x80000002u + i, r[0], r[1], r[2], r[3]);
      std::memcpy(d.brand.data() + 16 * i, r, 16);
    }
  }
}

#endif

#if defined(__i386__)

// A 386 cannot set the alignment-check flag (bit 18). The flags are put back
// at once, so no unaligned access can happen while it is set.
bool AlignmentFlagSettable() {
  unsigned changed;
  __asm__ volatile(
      "pushfl\n\t"
      "popl %%eax\n\t"
      "movl %%eax, %%ecx\n\t"
      "xorl $0x40000, %%eax\n\t"
      "pushl %%eax\n\t"
      "popfl\n\t"
      "pushfl\n\t"
      "popl %%eax\n\t"
      "pushl %%ecx\n\t"
      "popfl\n\t"
      "xorl %%ecx, %%eax\n\t"
      "andl $0x40000, %%eax"
      : "=a"(changed)
      :
      : "ecx", "cc");
  return changed != 0;
}

// Cyrix parts leave the arithmetic flags alone in a division: after clearing
// them, dividing 5 by 2 leaves only the always-one bit (2) in AH.
bool CyrixDivisionKeepsFlags() {
  unsigned ax;
  __asm__ volatile(
      "xorw %%ax, %%ax\n\t"
      "sahf\n\t"
      "movw $5, %%ax\n\t"
      "movb $2, %%bl\n\t"
      "divb %%bl\n\t"
      "lahf\n\t"
      "movzbl %%ah, %%eax"
      : "=a"(ax)
      :
      : "ebx", "cc");
  return ax == 2;
}

bool FpuAnswers() {
  unsigned short status = 0xFFFF;
  __asm__ volatile("fninit\n\tfnstsw %0" : "+m"(status));
  return status != 0xFFFF;
}

#endif

}  // namespace

// The port writes that enable the identification instruction on Cyrix parts
// are skipped: a Linux program has no access to I/O ports, and every
// processor that runs Linux today has the instruction enabled anyway.
CpuIdData GatherCpuData() {
  CpuIdData d;
#if defined(__i386__) || defined(__x86_64__)
  d.hasCpuid = __get_cpuid_max(0, nullptr) != 0;  // tests the ID flag (bit 21)
  if (d.hasCpuid) {
    ReadCpuid(d);
    return d;
  }
#endif
#if defined(__i386__)
  d.noCpuidAlignmentCheck = AlignmentFlagSettable();
  d.noCpuidCyrixDivision = CyrixDivisionKeepsFlags();
  d.noCpuidFpu = FpuAnswers();
#endif
  // On a host that is no x86 at all nothing is known: the plainest name.
  return d;
}

ProcessorInfo IdentifyCpu(const CpuIdData& d) {
  ProcessorInfo info;
  int kind;
  if (!d.hasCpuid) {
    kind = KindWithoutCpuid(d);
    info.fpu = d.noCpuidFpu;
  } else {
    Signature s{static_cast<int>((d.signature >> 8) & 0xF), static_cast<int>((d.signature >> 4) & 0xF),
                (d.features & (1u << 23)) != 0,
                (d.extFeatures & (1u << 31)) != 0, d.cacheDescriptor};
    kind = KindWithCpuid(d, s);
    info.fpu = (d.features & 1u) != 0;
    info.mmx = s.mmx;
    info.now3d = s.now3d;
  }
  info.name = kCpuNames[kind];
  if (kind >= kFirstUnknownKind && kind <= kLastUnknownKind) info.name += "\"" + d.vendor + "\"";
  if (d.brand[0] != 0) info.name = BrandText(d);
  int type = static_cast<int>((d.signature >> 12) & 0xF);
  if (type == 1) info.name += " Overdrive";
  if (type == 2) info.name = "Dual " + info.name;
  return info;
}

std::string ProcessorLine(const ProcessorInfo& info) {
  auto yesNo = [](bool b) { return b ? "Yes" : "No"; };
  return "CPU: " + info.name + ", FPU: " + yesNo(info.fpu) + ", MMX: " + yesNo(info.mmx) +
         ", 3D: " + yesNo(info.now3d);
}

ProcessorInfo IdentifyProcessor() { return IdentifyCpu(GatherCpuData()); }

}  // namespace zyk
