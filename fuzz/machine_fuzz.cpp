// The whole machine, headless and in-process: any ZEL.COM, any key script, a disk fault at one
// step, another program holding the record for a moment, and the machine's outputs aimed at the
// file by every name and link. Fails when a byte outside the record (32 to 35) changes, when the
// file changes at all on a run that did not save, when a second spelling of its name appears, or
// when the status is not one the manual gives.
#include "fuzz/machine_input.h"
#include "pc/machine/machine.h"
#include "program/app/run.h"
#include "program/fonts/menu_records.h"
#include "tests/support/fresh_program.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <strings.h>
#include <thread>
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

std::string target(int n) { return folder() + "/" + fuzz::output_target(n); }

// The folder as each run finds it: ZEL.COM, and the other ways to it that outputs may take.
void prepare(const std::string& zel) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder()))
    fs::remove_all(e.path(), ec);
  std::ofstream(folder() + "/ZEL.COM", std::ios::binary) << zel;
  fs::create_directory(folder() + "/sub");
  fs::create_symlink("ZEL.COM", folder() + "/to-zel");
  fs::create_symlink("zel.com", folder() + "/to-nothing");
  fs::create_hard_link(folder() + "/ZEL.COM", folder() + "/hard");
}

// The script with its snapshots and screen texts aimed at the prepared places (by the length of
// the path each gives) and no other token that names a file, which would write anywhere.
std::string aimed(const std::string& keys) {
  std::string out, token;
  const auto flush = [&] {
    if (token.size() >= 5 && (strncasecmp(token.c_str(), "snap:", 5) == 0 ||
                              strncasecmp(token.c_str(), "text:", 5) == 0)) {
      out += token.substr(0, 5) + target(int(token.size() - 5) % 7 + 1);
    } else {
      std::replace(token.begin(), token.end(), ':', '_');
      out += token;
    }
    token.clear();
  };
  for (const char c : keys) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      flush();
      out += c;
    } else {
      token += c;
    }
  }
  flush();
  return out;
}

// Another program's hold on the record's bytes, let go after a moment.
std::thread hold_record() {
  return std::thread([] {
    const int fd = ::open((folder() + "/ZEL.COM").c_str(), O_RDWR);
    if (fd < 0) return;
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = 32;
    range.l_len = 4;
    fcntl(fd, F_OFD_SETLK, &range);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::close(fd);
  });
}

fuzz::MachineInput g_input;

int program() {
  if (g_input.fault_step)
    vpc::current_machine()->disk.inject(
        [step = *g_input.fault_step, fault = g_input.fault, forever = g_input.forever,
         spent = false](vpc::Step at) mutable -> std::optional<vpc::DiskFault> {
          if (at != step || spent) return std::nullopt;
          spent = !forever;
          return fault;
        });
  return MAIN();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_input = fuzz::split_machine_input(data, size);
  const std::string keys = aimed(g_input.keys);
  // Long scripts only repeat what short ones do, slowly.
  try {
    if (vpc::parse_key_script(keys).size() > 2000) return -1;
  } catch (const vpc::ScriptError&) {
  }
  prepare(g_input.zel);
  std::cerr.rdbuf(nullptr); // the lines are the diagnosis's tests' business
  fresh_program();
  std::thread holder = g_input.held ? hold_record() : std::thread();
  const int status = vpc::run_machine(
      [&keys] {
        vpc::Settings s;
        s.display = vpc::DisplayKind::headless;
        s.keys = keys;
        s.disk_root = folder();
        s.comspec = ""; // F3 starts nothing
        s.kept.push_back("ZEL.COM");
        if (g_input.console_log) s.console_log = target(g_input.console_log);
        if (g_input.snapshot) s.snapshot = target(g_input.snapshot);
        return s;
      },
      program, -1);
  if (holder.joinable()) holder.join();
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
  if (std::filesystem::exists(folder() + "/zel.com")) {
    std::fprintf(stderr, "an output made a second spelling of ZEL.COM\n");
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
