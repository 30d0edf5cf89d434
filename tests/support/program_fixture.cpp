#include "program_fixture.h"

#include "fresh_program.h"
#include "pc/machine/machine.h"
#include "pc/pc.h"
#include "program/app/run.h"
#include "program/fonts/menu_records.h"

#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

ProgramTest::ProgramTest() = default;
ProgramTest::~ProgramTest() = default;

void ProgramTest::SetUp() {
  char tmpl[] = "/tmp/typovarn-test-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir_ = tmpl;
  log_path_ = dir_ / "console.log";
  fresh_program();
}

void ProgramTest::TearDown() {
  if (FP) std::fclose(FP);
  FP = nullptr;
  machine_.reset();
  std::filesystem::remove_all(dir_);
}

void ProgramTest::power_on(const std::string& keys) { power_on(keys, {}); }

void ProgramTest::power_on(const std::string& keys, vpc::Settings settings) {
  machine_.reset();
  settings.disk_root = dir_.string();
  settings.display = vpc::DisplayKind::headless;
  settings.keys = keys;
  settings.console_log = log_path_.string();
  static const int null_fd = open("/dev/null", O_WRONLY);
  machine_ = std::make_unique<vpc::Machine>(settings, null_fd);
  console_taken_ = 0;
}

void ProgramTest::at_next_wait(std::function<void()> change, const std::string& key) {
  vpc::KeyStroke stroke;
  ASSERT_TRUE(vpc::key_by_name(key, stroke)) << key;
  m().feed = [change = std::move(change), stroke, done = false](vpc::Keyboard& keys) mutable {
    if (done) return false;
    done = true;
    change();
    keys.push(stroke);
    return true;
  };
}

uint8_t ProgramTest::px(int x, int y) const { return machine_->vga.pixel(x, y); }

std::vector<uint8_t> ProgramTest::write_zel(const std::vector<uint8_t>& record, size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i)
    bytes[i] = uint8_t(i * 7 + 1);
  for (size_t i = 0; i < record.size() && 32 + i < size; ++i)
    bytes[32 + i] = record[i];
  std::ofstream(dir_ / "ZEL.COM", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bytes;
}

std::vector<uint8_t> ProgramTest::read_zel() const {
  std::ifstream in(dir_ / "ZEL.COM", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void ProgramTest::open_zel() {
  FILLMENUS();
  BUF = static_cast<char*>(vpc::dos_alloc(30000));
  FP = vpc::dos_fopen("ZEL.COM", "rb+");
  ASSERT_NE(FP, nullptr);
}

void ProgramTest::start_graphics() {
  int driver = vpc::gfx::DETECT, mode = -1;
  vpc::gfx::register_driver(vpc::gfx::EGAVGA);
  vpc::gfx::start(&driver, &mode, "");
  ASSERT_EQ(mode, vpc::gfx::VGAHI);
}

std::string ProgramTest::take_console() {
  std::ifstream in(log_path_, std::ios::binary);
  std::string all{std::istreambuf_iterator<char>(in), {}};
  std::string fresh = all.substr(std::min(console_taken_, all.size()));
  console_taken_ = all.size();
  return fresh;
}

std::vector<std::string> sequences(const std::string& console) {
  std::vector<std::string> out;
  size_t i = 0;
  while ((i = console.find('\x0E', i)) != std::string::npos) {
    const size_t end = console.find("}]", i);
    out.push_back(console.substr(i + 1, end == std::string::npos ? end : end + 2 - i - 1));
    i = end == std::string::npos ? console.size() : end + 2;
  }
  return out;
}
