#include "launcher/diagnosis.h"

#include "pc/folder_path.h"
#include "pc/pc.h"

#include <cerrno>
#include <cstring>

namespace launcher {
namespace {

using vpc::Adapter;
using vpc::DiskFailure;
using vpc::DiskStep;
using vpc::RunReport;

const char* adapter_name(Adapter a) {
  switch (a) {
  case Adapter::vga: return "vga";
  case Adapter::ega: return "ega";
  case Adapter::hercules: return "hercules";
  }
  return "?";
}

std::string why_not_opened(const RunReport& r, const DiskFailure& f) {
  switch (f.error) {
  case ENOENT: return "there is no such file, in any case";
  case EISDIR: return "it is a folder";
  case ENOTUNIQ: {
    std::string names;
    for (const std::string& n : r.spellings)
      names += (names.empty() ? "" : ", ") + n;
    return "several names differ only in case" + (names.empty() ? "" : " (" + names + ")") +
           ", and DOS cannot tell them apart; keep one";
  }
  default: return std::strerror(f.error);
  }
}

// What the program was doing when the step failed, as a user would say it.
const char* doing(DiskStep step) {
  switch (step) {
  case DiskStep::lookup: return "finding the file";
  case DiskStep::open: return "opening it";
  case DiskStep::read: return "reading it";
  case DiskStep::seek: return "moving to the record";
  case DiskStep::write: return "writing the record";
  case DiskStep::commit: return "committing it to the disk";
  case DiskStep::close: return "closing it";
  }
  return "?";
}

std::optional<std::string> startup_or_save(const RunReport& r) {
  const std::string prefix = "typovarn: ";
  if (!r.host)
    return prefix +
           "VPC_HOST=off: the KORVA host system is not resident; unset VPC_HOST to have it";
  if (!r.qj)
    return prefix +
           "VPC_QJ=off: the special-display program is not loaded; unset VPC_QJ to load it";
  if (!r.opened) {
    if (!r.disk_failure) return std::nullopt;
    const DiskFailure& f = *r.disk_failure;
    return prefix + f.name + " in " + (r.folder.empty() ? "the current folder" : r.folder) +
           " cannot be opened for reading and writing: " + why_not_opened(r, f);
  }
  const std::string file = vpc::in_folder(r.folder, *r.opened);
  if (!r.graphics_tried) {
    // The settings record was not read.
    if (r.opened_size && *r.opened_size < kRecordEnd)
      return prefix + file + " is " + std::to_string(*r.opened_size) +
             " bytes long; the settings record needs " + std::to_string(kRecordEnd) +
             " (4 bytes at offset 32), so this is not the word processor's ZEL.COM";
    if (r.disk_failure)
      return prefix + file + " cannot be read: " + doing(r.disk_failure->step) +
             " failed: " + std::strerror(r.disk_failure->error);
    return std::nullopt;
  }
  if (r.display_failed) return std::nullopt; // said when the graphics started
  if (r.adapter != Adapter::vga)
    return prefix + "VPC_ADAPTER=" + adapter_name(r.adapter) +
           ": the program needs a VGA, which that adapter is not; unset VPC_ADAPTER";
  if (r.disk_failure)
    return prefix + "the choice was not saved in " + file + ": " + doing(r.disk_failure->step) +
           " failed: " + std::strerror(r.disk_failure->error);
  return prefix + "the choice was not saved in " + file;
}

} // namespace

std::optional<std::string> diagnose(const RunReport& r) {
  if (r.status == int(vpc::ExitStatus::failed)) return startup_or_save(r);
  if (r.interpreter_error) {
    if (r.comspec.empty())
      return std::string("typovarn: F3: COMSPEC is empty, so there is no command interpreter to ") +
             "run zel with";
    return "typovarn: F3: the command interpreter " + r.comspec +
           " (COMSPEC) cannot be started: " + std::strerror(*r.interpreter_error);
  }
  return std::nullopt;
}

} // namespace launcher
