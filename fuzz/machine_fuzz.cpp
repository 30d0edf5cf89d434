// The whole machine, headless and in-process: any ZEL.COM, any key script, a disk fault at one
// step. Fails when a byte outside the record (32 to 35) changes, when the file changes at all on
// a run that did not save, or when the status is not one the manual gives.
#include "app/run.h"
#include "fonts/menus.h"
#include "fuzz/machine_input.h"
#include "pc/machine.h"
#include "tests/support/fresh_program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

const std::string& folder() {
  static const std::string path = [] {
    char tmpl[] = "/tmp/typovarn-fuzz-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    return std::string(tmpl);
  }();
  return path;
}

std::string read_zel() {
  std::ifstream in(folder() + "/ZEL.COM", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The script without snapshot requests, which would write files anywhere.
std::string without_snapshots(const std::string& keys) {
  std::string out = keys;
  for (size_t at = 0; (at = out.find(':', at)) != std::string::npos; ++at)
    out[at] = '_';
  return out;
}

fuzz::MachineInput g_input;

int program() {
  if (g_input.fault_step)
    vpc::current_machine()->disk.inject(
        [step = *g_input.fault_step, fault = g_input.fault, forever = g_input.forever,
         spent = false](vpc::DiskStep at) mutable -> std::optional<vpc::DiskFault> {
          if (at != step || spent) return std::nullopt;
          spent = !forever;
          return fault;
        });
  return MAIN();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_input = fuzz::split_machine_input(data, size);
  // Long scripts only repeat what short ones do, slowly.
  try {
    if (vpc::parse_key_script(without_snapshots(g_input.keys)).size() > 2000) return -1;
  } catch (const vpc::ScriptError&) {
  }
  {
    std::ofstream out(folder() + "/ZEL.COM", std::ios::binary | std::ios::trunc);
    out << g_input.zel;
  }
  std::cerr.rdbuf(nullptr); // the lines are the diagnosis's tests' business
  fresh_program();
  const int status = vpc::run_machine(
      [] {
        vpc::Settings s;
        s.display = vpc::DisplayKind::headless;
        s.keys = without_snapshots(g_input.keys);
        s.disk_root = folder();
        s.comspec = ""; // F3 starts nothing
        s.kept.push_back("ZEL.COM");
        return s;
      },
      program, -1);
  if (FP) std::fclose(FP);
  FP = nullptr;
  const std::string after = read_zel();
  const std::string& before = g_input.zel;
  const auto documented = [](int s) {
    using vpc::ExitStatus;
    for (const ExitStatus e : {ExitStatus::done, ExitStatus::refused, ExitStatus::keys_ran_out,
                               ExitStatus::snapshot_failed, ExitStatus::failed})
      if (s == int(e)) return true;
    return false;
  };
  if (!documented(status)) {
    std::fprintf(stderr, "status %d is not a documented one\n", status);
    std::abort();
  }
  if (after.size() != before.size()) {
    std::fprintf(stderr, "ZEL.COM went from %zu to %zu bytes\n", before.size(), after.size());
    std::abort();
  }
  for (size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i] && (i < 32 || i > 35 || status != 0)) {
      std::fprintf(stderr, "byte %zu changed on a run that ended with %d\n", i, status);
      std::abort();
    }
  return 0;
}
