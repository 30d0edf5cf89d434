#include "launcher/diagnosis.h"

#include "pc/files/folder_path.h"
#include "pc/messages/file_kind.h"
#include "pc/messages/formatted.h"
#include "pc/messages/quoted.h"
#include "pc/messages/translation.h"
#include "pc/pc.h"

#include <cerrno>
#include <cstring>

namespace launcher {
namespace {

using vpc::_;
using vpc::Adapter;
using vpc::escaped;
using vpc::Failure;
using vpc::file_kind;
using vpc::formatted;
using vpc::quote;
using vpc::Rollback;
using vpc::RunReport;
using vpc::Step;

const char* adapter_name(Adapter a) {
  switch (a) {
  case Adapter::vga: return "vga";
  case Adapter::ega: return "ega";
  case Adapter::hercules: return "hercules";
  }
  return "?";
}

std::string why_not_opened(const Failure& f) {
  // TRANSLATORS: What stands where ZEL.COM should be ("a FIFO (a named pipe)"...).
  if (f.file_type != vpc::FileKind::none && f.error != EISDIR)
    return formatted(_("it is %s, not a file, and is never read from"), file_kind(f.file_type));
  if (f.error == vpc::kNotUnique) {
    const std::string names = vpc::escaped_list(f.spellings);
    if (names.empty())
      return _("several names differ only in case, and DOS cannot tell them apart; keep one");
    // TRANSLATORS: The names, separated by ", ".
    return formatted(
        _("several names differ only in case (%s), and DOS cannot tell them apart; keep one"),
        names.c_str());
  }
  switch (f.error) {
  // TRANSLATORS: Why ZEL.COM was not opened; ends "... cannot be opened for reading and writing:
  // %s".
  case ENOENT: return _("there is no such file, in any case");
  case EISDIR: return _("it is a folder");
  default: return std::strerror(f.error);
  }
}

// What the program was doing when the step failed, as a user would say it.
const char* doing(Step step) {
  switch (step) {
  // TRANSLATORS: The step of a disk failure; "%s failed: %s" puts it before "failed".
  case Step::lookup: return _("finding the file");
  case Step::open:
  case Step::identify:
  case Step::unblock: return _("opening it");
  case Step::read: return _("reading it");
  case Step::seek: return _("moving to the record");
  case Step::write: return _("writing the record");
  case Step::commit: return _("committing it to the disk");
  case Step::close: return _("closing it");
  case Step::check: return _("checking it is still the file read");
  case Step::lock: return _("waiting for another program to finish saving it");
  case Step::truncate:
  case Step::decode:
  case Step::encode: break; // not the disk's
  }
  return "?";
}

// Why an update in place did not happen, and what the file holds now.
std::string why_not_saved(const Failure& f) {
  const uintmax_t first = f.update.offset, last = f.update.offset + f.update.length - 1;
  if (f.update.cut) {
    const uintmax_t size = f.size.value_or(0);
    // TRANSLATORS: The file's size in bytes now, after another program cut it during the save.
    if (f.update.rollback == Rollback::none)
      return formatted(_("it was cut to %ju bytes while it was being saved; nothing was written"),
                       size);
    if (f.update.rollback == Rollback::restored)
      return formatted(_("it was cut to %ju bytes while it was being saved, and is left that long"),
                       size);
    return formatted(_("it was cut to %ju bytes while it was being saved, and what the save wrote "
                       "past that could not be taken off again"),
                     size);
  }
  if (f.step == Step::lock && f.error == EAGAIN)
    // TRANSLATORS: The first and last byte of the record.
    return formatted(_("another program was saving bytes %ju to %ju of it and did not finish in "
                       "time; nothing was written"),
                     first, last);
  if (f.step == Step::check && f.error == vpc::kOtherFile)
    return _("another file took its name while the program ran; nothing was written to either");
  if (f.step == Step::check) {
    switch (f.error) {
    case ENOENT: return _("it was removed or renamed while the program ran; nothing was written");
    case ERANGE:
      // TRANSLATORS: The file's size in bytes now.
      return formatted(_("it was cut to %ju bytes while the program ran, too short for the record; "
                         "nothing was written"),
                       f.size.value_or(0));
    default: break;
    }
  }
  const char* step = doing(f.step);
  const char* cause = std::strerror(f.error);
  // TRANSLATORS: The step that failed ("writing the record"...), the system's reason, and for the
  // record put back, its first and last byte.
  if (f.update.rollback == Rollback::restored)
    return formatted(_("%s failed: %s; bytes %ju to %ju hold the old record again"), step, cause,
                     first, last);
  if (f.update.rollback == Rollback::left)
    return formatted(_("%s failed: %s; bytes %ju to %ju were changed by another program meanwhile "
                       "and are left as they are"),
                     step, cause, first, last);
  if (f.update.rollback == Rollback::failed)
    return formatted(_("%s failed: %s; putting the old record back failed too, so bytes %ju to %ju "
                       "may hold a mix"),
                     step, cause, first, last);
  if (f.step == Step::write) return formatted(_("%s failed: %s; nothing was written"), step, cause);
  return formatted(_("%s failed: %s"), step, cause);
}

// WRITING: the program opened its file for reading and writing, as a run does.
std::optional<std::string> startup_or_save(const RunReport& r, bool writing) {
  if (!r.host)
    return _("VPC_HOST=off: the KORVA host system is not resident; unset VPC_HOST to have it");
  if (!r.qj)
    return _("VPC_QJ=off: the special-display program is not loaded; unset VPC_QJ to load it");
  if (!r.opened) {
    if (!r.disk_failure) return std::nullopt;
    const Failure& f = *r.disk_failure;
    const std::string folder = r.folder.empty() ? _("the current folder") : escaped(r.folder);
    // TRANSLATORS: The file's name, the folder (or "the current folder"), and why.
    return formatted(writing ? _("%s in %s cannot be opened for reading and writing: %s")
                             : _("%s in %s cannot be opened for reading: %s"),
                     escaped(f.name).c_str(), folder.c_str(), why_not_opened(f).c_str());
  }
  const std::string file = escaped(vpc::in_folder(r.folder, *r.opened));
  if (!r.graphics_tried) {
    // The settings record was not read.
    if (r.opened_size && *r.opened_size < kRecordEnd)
      // TRANSLATORS: The file, its size in bytes, the size the settings record needs, its bytes,
      // its offset, and the name of the word processor's file.
      return formatted(_("%s is %ju bytes long; the settings record needs %ju (%d bytes "
                         "at offset %d), so this is not the word processor's %s"),
                       file.c_str(), *r.opened_size, kRecordEnd, CFGLEN, CFGPOS, ZELNAME);
    if (r.disk_failure)
      // TRANSLATORS: The file, the step that failed ("reading it"...), and the system's reason.
      return formatted(_("%s cannot be read: %s failed: %s"), file.c_str(),
                       doing(r.disk_failure->step), std::strerror(r.disk_failure->error));
    return std::nullopt;
  }
  if (r.display_failed) return std::nullopt; // said when the graphics started
  if (r.display_lost) return std::nullopt;   // said when it was lost
  if (r.adapter != Adapter::vga)
    // TRANSLATORS: The setting's value: ega or hercules.
    return formatted(_("VPC_ADAPTER=%s: the program needs a VGA, which that adapter is not; unset "
                       "VPC_ADAPTER"),
                     adapter_name(r.adapter));
  if (r.disk_failure)
    // TRANSLATORS: The file, and why ("writing the record failed: ..." or what happened to it).
    return formatted(_("the choice was not saved in %s: %s"), file.c_str(),
                     why_not_saved(*r.disk_failure).c_str());
  return formatted(_("the choice was not saved in %s"), file.c_str());
}

} // namespace

std::optional<std::string> diagnose(const RunReport& r) {
  if (r.status == int(vpc::ExitStatus::failed)) return startup_or_save(r, true);
  if (r.interpreter_error) {
    if (r.comspec.empty())
      return _("F3: COMSPEC is empty, so there is no command interpreter to run zel with");
    // TRANSLATORS: The interpreter's path, and the system's reason.
    return formatted(_("F3: the command interpreter %s (COMSPEC) cannot be started: %s"),
                     escaped(r.comspec).c_str(), std::strerror(*r.interpreter_error));
  }
  return std::nullopt;
}

std::optional<std::string> diagnose_reading(const RunReport& r) {
  if (r.status != int(vpc::ExitStatus::failed)) return std::nullopt;
  return startup_or_save(r, false);
}

} // namespace launcher
