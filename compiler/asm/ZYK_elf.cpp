// ELF32 serialisation: header, section contents, .shstrtab, .symtab,
// .strtab and one .rel section per section with relocations, then the
// section header table. Every field is written at its offset, little-endian.
#include "ZYK_elf.h"

#include <algorithm>

#include "ZYK_host.h"

namespace zyk {

namespace {

constexpr uint32_t kEhdrSize = 52, kShdrSize = 40, kSymSize = 16, kRelSize = 8;
enum : uint32_t { sht_progbits = 1, sht_symtab = 2, sht_strtab = 3, sht_nobits = 8, sht_rel = 9 };
enum : uint32_t { shf_write = 1, shf_alloc = 2, shf_exec = 4 };
enum : uint8_t { stb_local = 0, stb_global = 1, stt_notype = 0, stt_section = 3, stt_file = 4 };
constexpr uint16_t kShnAbs = 0xFFF1;

void Put16(std::string& b, size_t at, uint32_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

struct StrTab {
  std::string data = std::string(1, '\0');
  uint32_t Add(const std::string& s) {
    const uint32_t at = static_cast<uint32_t>(data.size());
    data += s;
    data += '\0';
    return at;
  }
};

struct SectionHeader {
  uint32_t name = 0, type = 0, flags = 0, offset = 0, size = 0, link = 0, info = 0, align = 1, entsize = 0;
};

void Align(std::string& b, uint32_t a) {
  while (b.size() % a) b += '\0';
}

// One symbol table entry.
void PutSym(std::string& b, uint32_t name, uint32_t value, uint8_t bind, uint8_t type, uint16_t shndx) {
  const size_t at = b.size();
  b.append(kSymSize, '\0');
  Put32(b, at, name);
  Put32(b, at + 4, value);
  b[at + 12] = static_cast<char>((bind << 4) | type);
  Put16(b, at + 14, shndx);
}

// Symbols in table order: locals by definition, then the globals and the
// external symbols that are used, each in the order they were defined or
// declared. A global that is never defined is left out (as NASM does).
std::vector<int32_t> OrderedSymbols(const ObjModule& m, bool globals) {
  std::vector<int32_t> out;
  for (size_t i = 0; i < m.symbols.size(); ++i) {
    const ObjSymbol& s = m.symbols[i];
    const bool defined = s.section != -1;
    const bool isGlobal = defined ? s.global : s.external && s.used;
    if ((defined || isGlobal) && isGlobal == globals) out.push_back(static_cast<int32_t>(i));
  }
  std::stable_sort(out.begin(), out.end(),
                   [&](int32_t a, int32_t b) { return m.symbols[a].order < m.symbols[b].order; });
  return out;
}

}  // namespace

std::string ElfObjectImage(const ObjModule& m) {
  std::string out(kEhdrSize, '\0');
  std::vector<SectionHeader> shdrs(1);
  StrTab shstr, str;
  const uint32_t nsec = static_cast<uint32_t>(m.sections.size());
  for (const ObjSection& s : m.sections) {
    Align(out, std::max<uint32_t>(s.align, 4));
    SectionHeader h;
    h.name = shstr.Add(s.name);
    h.type = s.nobits ? sht_nobits : sht_progbits;
    h.flags = shf_alloc | (s.code ? shf_exec : shf_write);
    h.offset = static_cast<uint32_t>(out.size());
    h.size = s.size;
    h.align = s.align;
    if (!s.nobits) out.append(reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size());
    shdrs.push_back(h);
  }
  // Symbol table.
  std::vector<uint32_t> elfIndex(m.symbols.size(), 0);
  std::string syms(kSymSize, '\0');
  PutSym(syms, str.Add(m.fileName), 0, stb_local, stt_file, kShnAbs);
  for (uint32_t i = 0; i < nsec; ++i) PutSym(syms, 0, 0, stb_local, stt_section, static_cast<uint16_t>(i + 1));
  uint32_t count = 2 + nsec;
  uint32_t firstGlobal = 0;
  for (bool globals : {false, true}) {
    if (globals) firstGlobal = count;
    for (int32_t i : OrderedSymbols(m, globals)) {
      const ObjSymbol& s = m.symbols[i];
      const uint16_t shndx = s.section == kAbsSection ? kShnAbs : s.section < 0 ? 0 : static_cast<uint16_t>(s.section + 1);
      PutSym(syms, str.Add(s.name), s.section == -1 ? 0 : static_cast<uint32_t>(s.value),
             globals ? stb_global : stb_local, stt_notype, shndx);
      elfIndex[i] = count++;
    }
  }
  const uint32_t shstrIndex = nsec + 1, symIndex = nsec + 2, strIndex = nsec + 3;
  auto addTable = [&](uint32_t name, uint32_t type, const std::string& data, uint32_t align) {
    Align(out, align);
    SectionHeader h;
    h.name = name;
    h.type = type;
    h.offset = static_cast<uint32_t>(out.size());
    h.size = static_cast<uint32_t>(data.size());
    h.align = align;
    out += data;
    shdrs.push_back(h);
    return &shdrs.back();
  };
  // Every section name is in .shstrtab before it is written.
  const uint32_t symName = shstr.Add(".symtab"), strName = shstr.Add(".strtab");
  std::vector<uint32_t> relNames(nsec, 0);
  for (uint32_t i = 0; i < nsec; ++i)
    if (!m.relocs[i].empty()) relNames[i] = shstr.Add(".rel" + m.sections[i].name);
  const uint32_t shstrName = shstr.Add(".shstrtab");
  addTable(shstrName, sht_strtab, shstr.data, 1);
  SectionHeader* symtab = addTable(symName, sht_symtab, syms, 4);
  symtab->link = strIndex;
  symtab->info = firstGlobal;
  symtab->entsize = kSymSize;
  addTable(strName, sht_strtab, str.data, 1);
  for (uint32_t i = 0; i < nsec; ++i) {
    if (m.relocs[i].empty()) continue;
    std::string rel;
    for (const ObjReloc& r : m.relocs[i]) {
      const size_t at = rel.size();
      rel.append(kRelSize, '\0');
      const uint32_t sym = r.sym < 0 ? static_cast<uint32_t>(2 + (-r.sym - 1)) : elfIndex[r.sym];
      Put32(rel, at, r.offset);
      Put32(rel, at + 4, (sym << 8) | r.type);
    }
    SectionHeader* h = addTable(relNames[i], sht_rel, rel, 4);
    h->link = symIndex;
    h->info = i + 1;
    h->entsize = kRelSize;
  }
  Align(out, 4);
  const uint32_t shoff = static_cast<uint32_t>(out.size());
  for (const SectionHeader& h : shdrs) {
    const size_t at = out.size();
    out.append(kShdrSize, '\0');
    const uint32_t f[10] = {h.name, h.type, h.flags, 0, h.offset, h.size, h.link, h.info, h.align, h.entsize};
    for (int k = 0; k < 10; ++k) Put32(out, at + 4 * k, f[k]);
  }
  // ELF header.
  const char ident[] = {0x7F, 'E', 'L', 'F', 1, 1, 1};
  out.replace(0, sizeof ident, ident, sizeof ident);
  Put16(out, 16, 1);   // relocatable
  Put16(out, 18, 3);   // i386
  Put32(out, 20, 1);
  Put32(out, 32, shoff);
  Put16(out, 40, kEhdrSize);
  Put16(out, 46, kShdrSize);
  Put16(out, 48, static_cast<uint32_t>(shdrs.size()));
  Put16(out, 50, shstrIndex);
  return out;
}

bool WriteObjectFile(ObjModule& m, const std::string& fileName, std::string& error) {
  if (!ObjLayout(m, error)) return false;
  if (!host::WriteWholeFile(fileName, ElfObjectImage(m))) return error = "Could not write " + fileName, false;
  return true;
}

}  // namespace zyk
