#include "terminal/pixel_picture.h"

#include "terminal/chafa_library.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

extern char** environ;

namespace vpc::terminal {
namespace {

struct Unref {
  const Chafa* chafa;
  void operator()(ChafaTermInfo* t) const { chafa->chafa_term_info_unref(t); }
  void operator()(ChafaCanvasConfig* c) const { chafa->chafa_canvas_config_unref(c); }
  void operator()(ChafaCanvas* c) const { chafa->chafa_canvas_unref(c); }
  void operator()(GString* s) const { chafa->g_string_free(s, TRUE); }
};
template <typename T> using Owned = std::unique_ptr<T, Unref>;
template <typename T> Owned<T> owned(const Chafa& c, T* p) { return Owned<T>(p, Unref{&c}); }

ChafaPixelMode pixel_mode(ImageProtocol p) {
  switch (p) {
  case ImageProtocol::kitty: return CHAFA_PIXEL_MODE_KITTY;
  case ImageProtocol::iterm2: return CHAFA_PIXEL_MODE_ITERM2;
  case ImageProtocol::sixels:
  case ImageProtocol::none: break;
  }
  return CHAFA_PIXEL_MODE_SIXELS;
}

// The sequences chafa writes an image with: the environment's terminal's, with the protocol's
// where the database gave it none (a terminal that answered for sixels).
Owned<ChafaTermInfo> term_info(const Chafa& c, ImageProtocol p) {
  Owned<ChafaTermInfo> info =
      owned(c, c.chafa_term_db_detect(c.chafa_term_db_get_default(), environ));
  if (p == ImageProtocol::sixels &&
      !c.chafa_term_info_have_seq(info.get(), CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    const Owned<ChafaTermInfo> fallback =
        owned(c, c.chafa_term_db_get_fallback_info(c.chafa_term_db_get_default()));
    c.chafa_term_info_supplement(info.get(), fallback.get());
  }
  return info;
}

} // namespace

ImageProtocol protocol_of_environment(const Chafa& c) {
  const Owned<ChafaTermInfo> info =
      owned(c, c.chafa_term_db_detect(c.chafa_term_db_get_default(), environ));
  if (c.chafa_term_info_have_seq(info.get(), CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1))
    return ImageProtocol::kitty;
  if (c.chafa_term_info_have_seq(info.get(), CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE))
    return ImageProtocol::iterm2;
  if (c.chafa_term_info_have_seq(info.get(), CHAFA_TERM_SEQ_BEGIN_SIXELS))
    return ImageProtocol::sixels;
  return ImageProtocol::none;
}

bool sixels_in_attributes(std::span<const long> attributes) {
  // The first is the terminal's class (62 and on: a VT220 or later); a 4 among the rest, sixels.
  return attributes.size() > 1 &&
         std::find(attributes.begin() + 1, attributes.end(), 4) != attributes.end();
}

std::string picture_bytes(const Chafa& c, const Frame& frame, ImageProtocol protocol,
                          const TerminalSize& size) {
  if (frame.empty() || size.columns <= 0 || size.rows <= 0 || size.width < size.columns ||
      size.height < size.rows)
    return {};
  const int cell_w = size.width / size.columns, cell_h = size.height / size.rows;
  // The row left free below keeps a terminal from scrolling when the image ends at its bottom.
  const int room_w = size.columns * cell_w, room_h = (size.rows - 1) * cell_h;
  const int whole = std::min(room_w / frame.width, room_h / frame.height);
  // At a whole scale every PC pixel becomes a square of device pixels here, on an image of whole
  // cells that chafa copies as it is; smaller than the PC's screen, chafa scales it down.
  int width = frame.width, height = frame.height, columns, rows;
  std::vector<uint8_t> rgba;
  if (whole >= 1) {
    columns = (frame.width * whole + cell_w - 1) / cell_w;
    rows = (frame.height * whole + cell_h - 1) / cell_h;
    width = columns * cell_w;
    height = rows * cell_h;
    // A sixel image is bands of six pixel rows; chafa fits the picture to whole bands.
    if (protocol == ImageProtocol::sixels) {
      while (height / 6 * 6 < frame.height * whole)
        height = ++rows * cell_h;
      height = height / 6 * 6;
    }
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    for (int y = 0; y < frame.height * whole; ++y)
      for (int x = 0; x < frame.width * whole; ++x) {
        const Rgb8 c =
            frame
                .colours[frame.pixels[size_t(y / whole) * size_t(frame.width) + size_t(x / whole)] &
                         15];
        uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
      }
  } else {
    const double scale = std::min(double(room_w) / frame.width, double(room_h) / frame.height);
    columns = std::clamp(int(frame.width * scale / cell_w), 1, size.columns);
    rows = std::clamp(int(frame.height * scale / cell_h), 1, size.rows);
    rgba.resize(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
      const Rgb8 c = frame.colours[frame.pixels[i] & 15];
      rgba[i * 4] = c.r, rgba[i * 4 + 1] = c.g, rgba[i * 4 + 2] = c.b, rgba[i * 4 + 3] = 255;
    }
  }
  const Owned<ChafaCanvasConfig> config = owned(c, c.chafa_canvas_config_new());
  c.chafa_canvas_config_set_canvas_mode(config.get(), CHAFA_CANVAS_MODE_TRUECOLOR);
  c.chafa_canvas_config_set_pixel_mode(config.get(), pixel_mode(protocol));
  c.chafa_canvas_config_set_geometry(config.get(), columns, rows);
  c.chafa_canvas_config_set_cell_geometry(config.get(), cell_w, cell_h);
  // Sixteen colours need no dithering, and a PC pixel stays one colour.
  c.chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_NONE);
  c.chafa_canvas_config_set_preprocessing_enabled(config.get(), FALSE);
  const Owned<ChafaCanvas> canvas = owned(c, c.chafa_canvas_new(config.get()));
  c.chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), width,
                                 height, width * 4);
  const Owned<ChafaTermInfo> info = term_info(c, protocol);
  const Owned<GString> image = owned(c, c.chafa_canvas_print(canvas.get(), info.get()));
  const int top = (size.rows - 1 - rows) / 2, left = (size.columns - columns) / 2;
  return "\x1b[" + std::to_string(std::max(0, top) + 1) + ";" +
         std::to_string(std::max(0, left) + 1) + "H" + std::string(image->str, image->len);
}

} // namespace vpc::terminal
