// Fuzz targets over the compiler core: a whole source text, the body of an
// asm block, and the bytes of a unit file. Each run compiles in a scratch
// directory against a read-only copy of the built system unit, so that no
// input can change what the next one starts from.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ZYK_asm.h"
#include "ZYK_cfg.h"
#include "ZYK_err.h"
#include "ZYK_host.h"
#include "ZYK_main.h"
#include "ZYK_switch.h"
#include "ZYK_rle.h"
#include "ZYK_scan.h"
#include "ZYK_unit.h"
#include "fuzz_targets.h"

namespace zykfuzz {

namespace fs = std::filesystem;

namespace {

// Reports are the expected end of most inputs: nothing is printed.
class QuietSink : public zyk::DiagnosticsSink {
 public:
  void LineError(const std::string&, int32_t, const std::string&) override {}
  void Error(const std::string&) override {}
  void RuntimeFailure(int, const std::string&) override {}
  void CompileFileMessage(const std::string&) override {}
  void ShowLineNum(int32_t) override {}
};

struct FuzzDirs {
  std::string system;  // SYSTEM.PAS and SYSTEM.ZYK, read-only
  std::string work;    // where the inputs are written and compiled
  std::string nasm;    // found along PATH before PATH is emptied
  bool ready = false;
};
FuzzDirs gDirs;
QuietSink gSink;

void CopyReadOnly(const std::string& from, const std::string& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  ::chmod(to.c_str(), 0444);
}

// Every file a run may leave behind goes before the next run.
void ClearWork() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(gDirs.work, ec)) fs::remove_all(e.path(), ec);
}

// With ZYK_FUZZ_NASM set, every module a successful compilation wrote must
// assemble: a compilation that ends well and leaves assembly NASM refuses is
// a finding like a crash. (Slower: one NASM run per compiled input.)
void CheckAssembly() {
  if (!std::getenv("ZYK_FUZZ_NASM") || gDirs.nasm.empty()) return;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(gDirs.work, ec)) {
    if (e.path().extension() != ".ASM") continue;
    // Not -o /dev/null: NASM deletes its output file when it fails.
    const std::string cmd =
        gDirs.nasm + " -f elf32 -I " + gDirs.work + "/ -o " + gDirs.work + "/check.o " + e.path().string() + " 2>&1";
    if (std::system(cmd.c_str()) != 0) {
      std::fprintf(stderr, "NASM refuses %s of a successful compilation\n", e.path().c_str());
      std::abort();
    }
  }
}

// One compilation as the environment runs it: reset, init, Compile; with
// `assemble` what it wrote when it succeeds is checked by CheckAssembly.
void CompileFile(const std::string& name, bool assemble) {
  zyk::SetDiagnosticsSink(&gSink);
  zyk::Sw = zyk::Switches{};
  std::string path = name;
  bool compiled = false;
  // On a stack of its own, as in both programs.
  zyk::host::RunOnLargeStack([&] {
    try {
      zyk::ResetCompiler();
      zyk::init();
      zyk::Compile(path);
      compiled = true;
    } catch (const zyk::Abandoned&) {
    }
  });
  zyk::ResetCompiler();  // releases the tables, as the next run would
  if (compiled && assemble) CheckAssembly();
}

std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace

void SetUp(const std::string& binaryDir) {
  if (gDirs.ready) return;
  static std::string root = (fs::temp_directory_path() / "zykfuzzXXXXXX").string();
  if (!::mkdtemp(root.data())) std::abort();
  std::atexit([] {
    ::chmod(gDirs.system.c_str(), 0755);
    std::error_code ec;
    fs::remove_all(root, ec);
  });
  gDirs.system = root + "/sys";
  gDirs.work = root + "/work";
  fs::create_directories(gDirs.system);
  fs::create_directories(gDirs.work);
  CopyReadOnly(binaryDir + "/bin/SYSTEM.PAS", gDirs.system + "/SYSTEM.PAS");
  CopyReadOnly(binaryDir + "/bin/SYSTEM.ZYK", gDirs.system + "/SYSTEM.ZYK");
  // The unit file must be the newer of the two, or it would be compiled again.
  fs::last_write_time(gDirs.system + "/SYSTEM.ZYK",
                      fs::last_write_time(gDirs.system + "/SYSTEM.PAS") + std::chrono::seconds(10));
  ::chmod(gDirs.system.c_str(), 0555);
  ::setenv("ZYK", gDirs.system.c_str(), 1);
  gDirs.nasm = zyk::host::SearchFile("nasm", zyk::host::EnvPathEntries("PATH"));
  ::setenv("PATH", "/nonexistent", 1);  // no unit is found elsewhere
  if (::chdir(gDirs.work.c_str()) != 0) std::abort();
  zyk::SetDiagnosticsSink(&gSink);
  zyk::Cfg.config.systemunit = "SYSTEM.PAS";
  try {
    zyk::ReadDefinition(binaryDir + "/bin/NASM.def");
  } catch (const zyk::Abandoned&) {
    std::abort();
  }
  gDirs.ready = true;
}

int FuzzCompiler(const uint8_t* data, size_t size) {
  ClearWork();
  const std::string source = Text(data, size);
  zyk::host::WriteWholeFile(gDirs.work + "/FUZZ.PAS", source);
  // The inline assembler passes operand combinations on unchecked (see
  // README.md): sources with an asm block are not assembled.
  CompileFile(gDirs.work + "/FUZZ.PAS", zyk::ToUpper(source).find("ASM") == std::string::npos);
  return 0;
}

int FuzzInlineAsm(const uint8_t* data, size_t size) {
  ClearWork();
  std::string source = "program F;\nvar v: LongInt; b: Byte;\nprocedure P(x: LongInt);\nbegin\nasm\n" +
                       Text(data, size) + "\nend;\nend;\nbegin\nP(1)\nend.\n";
  zyk::host::WriteWholeFile(gDirs.work + "/FUZZ.PAS", source);
  CompileFile(gDirs.work + "/FUZZ.PAS", false);
  return 0;
}

// The bytes as the unit file of a unit that a program uses (no source: the
// file is loaded). The program uses the names the seed unit declares (see
// FZ.PAS, the source of regress/unit_file/seed-unit.zyk), so that what was
// loaded is also looked up, sized and compiled with.
namespace {
// Compiles the program that uses FZ with `unitFile` as FZ.ZYK.
void UseUnitFile(const std::string& unitFile) {
  ClearWork();
  zyk::host::WriteWholeFile(gDirs.work + "/FZ.ZYK", unitFile);
  zyk::host::WriteWholeFile(gDirs.work + "/FUZZ.PAS",
                            "program F;\nuses FZ;\nvar x: T; y: array[1..3] of T; ob: O;\nbegin\n"
                            "  v.a := K; x.b := G(v.b); y[2] := x; ob.Init; ob.M(K); Twice;\n"
                            "  writeln(SizeOf(T), ' ', v.a, ' ', x.b, ' ', S)\nend.\n");
  CompileFile(gDirs.work + "/FUZZ.PAS", false);  // Twice is inline assembly
}
}  // namespace

int FuzzUnitFile(const uint8_t* data, size_t size) {
  UseUnitFile(Text(data, size));
  return 0;
}

// The input is the symbol count, the type count (16 bits each) and the
// stream of record images; it is wrapped into a well-formed unit file, so
// that mutations reach the records themselves rather than the compression.
int FuzzUnitStream(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  std::string file(32, '\0');
  file.replace(0, 4, "ZYK\x1A");
  file[4] = 10;  // version
  file.replace(10, 4, Text(data, 4));
  zyk::RLEInit(true, file, "FZ.ZYK");
  zyk::BlockWriteRLE(data + 4, static_cast<uint32_t>(size - 4));
  zyk::RLEDone(true);
  UseUnitFile(file);
  return 0;
}

}  // namespace zykfuzz
