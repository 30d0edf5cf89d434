// The seam: pc.h's free functions, each handed to the powered-on machine's device.
#include "pc.h"

#include "devices/processes.h"
#include "displays/display.h"
#include "machine/machine.h"
#include "machine/shielded.h"
#include "platform.h"

#include <span>
#include <utility>

namespace vpc {
namespace {

// What the program did through the C library reaches the machine, where a platform hands it over
// late (settle_streams), and what a callback under the C library held is thrown here, in the
// machine's own frames, as the program next calls in.
Machine& m() {
  if (platform::streams_to_settle) platform::settle_streams();
  rethrow_held();
  return *current_machine();
}

} // namespace

uint8_t peekb(uint16_t segment, uint16_t offset) { return m().memory.peekb(segment, offset); }
uint16_t peekw(uint16_t segment, uint16_t offset) { return m().memory.peekw(segment, offset); }
void outp(uint16_t port, uint8_t value) { m().ports.write(port, value); }
void intr(int number, Regs& regs) { m().interrupt(number, regs); }
int dos_direct_input() { return m().read_key_byte(); }
FILE* con() { return m().console.stream(); }
void* dos_alloc(size_t bytes) { return m().memory.allocate(bytes); }
// The disk's failures stay with it, for the run report; the program gets DOS's answers.
FILE* dos_fopen(const char* name, const char* mode) {
  const Result<FILE*> opened = m().disk.open(name, mode);
  return opened ? *opened : nullptr;
}
long dos_read_at(FILE* fp, unsigned long offset, void* buffer, size_t size) {
  const Result<size_t> read = m().disk.read_at(fp, offset, {static_cast<uint8_t*>(buffer), size});
  return read ? long(*read) : -1;
}
bool dos_write_at(FILE* fp, unsigned long offset, const void* bytes, size_t size) {
  return bool(m().disk.write_at(fp, offset, {static_cast<const uint8_t*>(bytes), size}));
}
int dos_system(const char* command) {
  m().display->before_command();
  return m().processes->run(command);
}
void dos_exit(int status) { m().end_run(status); }

namespace gfx {
void register_driver(int driver) { m().graphics.register_driver(driver); }
void start(int* driver, int* mode, const char* path) { m().graphics.start(driver, mode, path); }
void shutdown() { m().graphics.shutdown(); }
void set_color(int color) { m().graphics.set_color(color); }
void outline(int l, int t, int r, int b) { m().graphics.outline(l, t, r, b); }
void set_fill_solid(int color) { m().graphics.set_fill_solid(color); }
void bar(int l, int t, int r, int b) { m().graphics.bar(l, t, r, b); }
unsigned image_size(int l, int t, int r, int b) { return Graphics::image_size(l, t, r, b); }
// Images go to and come from guest memory only, bounded by the block they lie in: a rectangle
// too large for its buffer is not written at all, an image larger than its block not drawn.
void get_image(int l, int t, int r, int b, void* buffer) {
  m().graphics.get_image(l, t, r, b, m().memory.reachable(buffer));
}
void put_image(int left, int top, const void* buffer) {
  m().graphics.put_image(left, top, std::as_const(m().memory).reachable(buffer));
}
} // namespace gfx

} // namespace vpc
