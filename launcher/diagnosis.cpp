#include "launcher/diagnosis.h"

#include "pc/file_kind.h"
#include "pc/folder_path.h"
#include "pc/pc.h"
#include "pc/quoted.h"

#include <cerrno>
#include <cstring>

namespace launcher {
namespace {

using vpc::Adapter;
using vpc::DiskFailure;
using vpc::DiskStep;
using vpc::escaped;
using vpc::file_kind;
using vpc::quote;
using vpc::Rollback;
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
  if (f.file_type)
    return std::string("it is ") + file_kind(f.file_type) + ", not a file, and is never read from";
  switch (f.error) {
  case ENOENT: return "there is no such file, in any case";
  case EISDIR: return "it is a folder";
  case ENOTUNIQ: {
    std::string names;
    for (const std::string& n : r.spellings)
      names += (names.empty() ? "" : ", ") + escaped(n);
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
  case DiskStep::check: return "checking it is still the file read";
  }
  return "?";
}

// Why an update in place did not happen, and what the file holds now.
std::string why_not_saved(const DiskFailure& f) {
  if (f.step == DiskStep::check) {
    switch (f.error) {
    case ENOENT: return "it was removed or renamed while the program ran; nothing was written";
    case ESTALE:
      return "another file took its name while the program ran; nothing was written to either";
    case ERANGE:
      return "it was cut to " + std::to_string(f.size.value_or(0)) +
             " bytes while the program ran, too short for the record; nothing was written";
    default: break;
    }
  }
  std::string line = std::string(doing(f.step)) + " failed: " + std::strerror(f.error);
  const std::string bytes =
      "bytes " + std::to_string(f.offset) + " to " + std::to_string(f.offset + f.length - 1);
  if (f.step == DiskStep::write && f.rollback == Rollback::none) line += "; nothing was written";
  if (f.rollback == Rollback::restored) line += "; " + bytes + " hold the old record again";
  if (f.rollback == Rollback::failed)
    line += "; putting the old record back failed too, so " + bytes + " may hold a mix";
  return line;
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
    return prefix + escaped(f.name) + " in " +
           (r.folder.empty() ? "the current folder" : escaped(r.folder)) +
           " cannot be opened for reading and writing: " + why_not_opened(r, f);
  }
  const std::string file = escaped(vpc::in_folder(r.folder, *r.opened));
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
    return prefix + "the choice was not saved in " + file + ": " + why_not_saved(*r.disk_failure);
  return prefix + "the choice was not saved in " + file;
}

} // namespace

std::optional<std::string> diagnose(const RunReport& r) {
  if (r.status == int(vpc::ExitStatus::failed)) return startup_or_save(r);
  if (r.interpreter_error) {
    if (r.comspec.empty())
      return std::string("typovarn: F3: COMSPEC is empty, so there is no command interpreter to ") +
             "run zel with";
    return "typovarn: F3: the command interpreter " + escaped(r.comspec) +
           " (COMSPEC) cannot be started: " + std::strerror(*r.interpreter_error);
  }
  return std::nullopt;
}

} // namespace launcher
