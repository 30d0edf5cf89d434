// The machine's one line on why a run failed: each cause named from the devices' state, the
// causes in the order the program meets them, and nothing when all went well or was told.
#include "launcher/diagnosis.h"
#include "pc/pc.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace {

using vpc::RunReport;
using vpc::Step;

// A run that got as far as the main screen in /zel.
RunReport ran() {
  RunReport r;
  r.folder = "/zel";
  r.opened = "ZEL.COM";
  r.opened_size = 4096;
  r.graphics_tried = true;
  r.comspec = "/bin/sh";
  return r;
}

TEST(Diagnosis, EachFailureNamesItsCause) {
  struct Case {
    const char* what;
    std::function<void(RunReport&)> make;
    std::vector<std::string> says; // parts of the line, in order
  };
  const Case cases[] = {
      {"host off", [](RunReport& r) { r.host = false; }, {"VPC_HOST=off", "not resident"}},
      {"qj off", [](RunReport& r) { r.qj = false; }, {"VPC_QJ=off", "not loaded"}},
      {"no file",
       [](RunReport& r) {
         r.opened.reset();
         r.disk_failure = {Step::lookup, ENOENT, "ZEL.COM"};
       },
       {"ZEL.COM in /zel", "cannot be opened for reading and writing", "no such file"}},
      {"a folder",
       [](RunReport& r) {
         r.opened.reset();
         r.disk_failure = {Step::open, EISDIR, "ZEL.COM"};
       },
       {"ZEL.COM in /zel", "it is a folder"}},
      {"permission",
       [](RunReport& r) {
         r.opened.reset();
         r.disk_failure = {Step::open, EACCES, "zel.com"};
       },
       {"zel.com in /zel", "Permission denied"}},
      {"several spellings",
       [](RunReport& r) {
         r.opened.reset();
         r.disk_failure = {Step::lookup, ENOTUNIQ, "ZEL.COM", {"Zel.Com", "zel.com"}};
       },
       {"ZEL.COM in /zel", "differ only in case", "Zel.Com, zel.com"}},
      {"too short",
       [](RunReport& r) {
         r.graphics_tried = false;
         r.opened_size = 35;
       },
       {"/zel/ZEL.COM is 35 bytes long", "needs 36"}},
      {"empty",
       [](RunReport& r) {
         r.graphics_tried = false;
         r.opened_size = 0;
       },
       {"/zel/ZEL.COM is 0 bytes long"}},
      {"unreadable",
       [](RunReport& r) {
         r.graphics_tried = false;
         r.disk_failure = {Step::read, EIO, "ZEL.COM"};
       },
       {"/zel/ZEL.COM cannot be read", "reading it failed", "Input/output error"}},
      {"ega",
       [](RunReport& r) { r.adapter = vpc::Adapter::ega; },
       {"VPC_ADAPTER=ega", "needs", "VGA"}},
      {"hercules",
       [](RunReport& r) { r.adapter = vpc::Adapter::hercules; },
       {"VPC_ADAPTER=hercules"}},
      {"disk full",
       [](RunReport& r) {
         r.disk_failure = {Step::write, ENOSPC, "ZEL.COM"};
       },
       {"not saved in /zel/ZEL.COM", "writing the record failed", "No space left on device"}},
      {"commit",
       [](RunReport& r) {
         r.opened = "zel.com";
         r.disk_failure = {Step::commit, EIO, "zel.com"};
       },
       {"not saved in /zel/zel.com", "committing it to the disk failed", "Input/output error"}},
      {"seek",
       [](RunReport& r) {
         r.disk_failure = {Step::seek, EINVAL, "ZEL.COM"};
       },
       {"moving to the record failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunReport r = ran();
    r.status = int(vpc::ExitStatus::failed);
    c.make(r);
    const auto line = launcher::diagnose(r);
    ASSERT_TRUE(line);
    // The name comes from whoever names the lines (error_line), not from the line itself.
    EXPECT_NE(line->rfind("typovarn", 0), 0u) << *line;
    EXPECT_EQ(line->find('\n'), std::string::npos) << *line;
    size_t at = 0;
    for (const std::string& part : c.says) {
      const size_t found = line->find(part, at);
      EXPECT_NE(found, std::string::npos) << "'" << part << "' in " << *line;
      if (found != std::string::npos) at = found + part.size();
    }
  }
}

TEST(Diagnosis, TheFirstCauseTheProgramMeetsIsTheOneNamed) {
  RunReport r = ran();
  r.status = int(vpc::ExitStatus::failed);
  r.adapter = vpc::Adapter::ega;
  r.qj = false;
  r.host = false;
  EXPECT_NE(launcher::diagnose(r).value_or("").find("VPC_HOST"), std::string::npos);
  r.host = true;
  EXPECT_NE(launcher::diagnose(r).value_or("").find("VPC_QJ"), std::string::npos);
  r.qj = true;
  // A file too short is met before the graphics.
  r.graphics_tried = false;
  r.opened_size = 10;
  EXPECT_NE(launcher::diagnose(r).value_or("").find("10 bytes"), std::string::npos);
}

TEST(Diagnosis, InterpreterThatCannotStartIsNamedWithoutChangingTheOutcome) {
  RunReport r = ran();
  r.interpreter_error = ENOENT;
  r.comspec = "/opt/none/sh";
  auto line = launcher::diagnose(r);
  ASSERT_TRUE(line);
  EXPECT_NE(line->find("F3: the command interpreter /opt/none/sh (COMSPEC) cannot be started: "
                       "No such file or directory"),
            std::string::npos)
      << *line;
  r.comspec = "";
  line = launcher::diagnose(r);
  ASSERT_TRUE(line);
  EXPECT_NE(line->find("COMSPEC is empty"), std::string::npos) << *line;
}

TEST(Diagnosis, NothingWhenTheRunWentWellOrTheCauseWasToldAlready) {
  struct Case {
    const char* what;
    std::function<void(RunReport&)> make;
  };
  const Case cases[] = {
      {"saved", [](RunReport& r) { r.status = 0; }},
      {"script ran out", [](RunReport& r) { r.status = int(vpc::ExitStatus::keys_ran_out); }},
      {"refused setting", [](RunReport& r) { r.status = int(vpc::ExitStatus::refused); }},
      // A disk failure in a run that ended well is no failure of the run.
      {"old failure",
       [](RunReport& r) {
         r.disk_failure = {Step::write, ENOSPC, "ZEL.COM"};
       }},
      {"no display",
       [](RunReport& r) {
         r.status = int(vpc::ExitStatus::failed);
         r.display_failed = true;
       }},
      {"display lost",
       [](RunReport& r) {
         r.status = int(vpc::ExitStatus::failed);
         r.display_lost = true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunReport r = ran();
    c.make(r);
    EXPECT_EQ(launcher::diagnose(r), std::nullopt);
  }
}

} // namespace
