// Snapshots as palette PNG files, through libpng.
#include "displays/frame.h"
#include "messages/formatted.h"
#include "messages/translation.h"
#include "platform.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <png.h>
#include <vector>

namespace vpc::platform {
namespace {

// What went wrong inside libpng, kept for the one line the machine says: libpng itself prints
// nothing, and a failed write keeps its errno.
struct PngWriter {
  std::FILE* file;
  int write_error = 0;
  char message[160] = ""; // libpng's own, when no write failed; no allocation under libpng
};

// FRAME as a 4-bit palette PNG through WRITER; false, with what went wrong in WRITER. The caller
// owns WRITER, so nothing it reads after a failure was changed under this function's setjmp.
bool write_png(const Frame& frame, PngWriter& writer);

} // namespace

Result<void> write_snapshot(const Frame& frame, std::FILE* file) {
  PngWriter writer{.file = file};
  if (write_png(frame, writer)) return {};
  if (writer.write_error) return Failure{.step = Step::write, .error = writer.write_error};
  if (!writer.message[0])
    return Failure{.step = Step::encode, .error = ENOMEM, .words = _("out of memory")};
  // TRANSLATORS: Why a snapshot was not written: libpng's own reason, in English.
  return Failure{.step = Step::encode, .words = formatted(_("libpng failed (%s)"), writer.message)};
}

namespace {

PngWriter& writer_of(png_structp png) { return *static_cast<PngWriter*>(png_get_io_ptr(png)); }

[[noreturn]] void on_error(png_structp png, png_const_charp message) {
  auto& w = *static_cast<PngWriter*>(png_get_error_ptr(png));
  if (!w.message[0]) std::snprintf(w.message, sizeof w.message, "%s", message);
  png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

void on_write(png_structp png, png_bytep data, size_t size) {
  PngWriter& w = writer_of(png);
  if (std::fwrite(data, 1, size, w.file) == size) return;
  w.write_error = errno;
  png_error(png, "write");
}

void on_flush(png_structp png) {
  PngWriter& w = writer_of(png);
  if (std::fflush(w.file) == 0) return;
  w.write_error = errno;
  png_error(png, "flush");
}

bool write_png(const Frame& frame, PngWriter& writer) {
  const int w = frame.width, h = frame.height;
  // Two pixels a byte, high nibble first.
  std::vector<uint8_t> packed(size_t((w + 1) / 2) * h);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = frame.pixels.data() + size_t(y) * w;
    uint8_t* dst = packed.data() + size_t((w + 1) / 2) * y;
    for (int x = 0; x + 1 < w; x += 2)
      dst[x / 2] = uint8_t(src[x] << 4 | src[x + 1]);
    if (w & 1) dst[w / 2] = uint8_t(src[w - 1] << 4);
  }
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    rows[y] = packed.data() + size_t((w + 1) / 2) * y;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writer, &on_error, &on_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &writer, &on_write, &on_flush);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i)
    palette[i] = {frame.colours[i].r, frame.colours[i].g, frame.colours[i].b};
  png_set_PLTE(png, info, palette, 16);
  // Screens are mostly flat colour: no filtering and fast deflate keep this cheap.
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  // What stdio still holds goes out here: a write that fails now fails the snapshot too.
  on_flush(png);
  png_destroy_write_struct(&png, &info);
  return true;
}

} // namespace

} // namespace vpc::platform
