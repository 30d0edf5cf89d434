// libchafa, loaded only when a terminal may show images: every other start maps neither it nor
// the GLib it brings (half a millisecond of each start, doc/benchmarks.md).
#pragma once

#include <chafa.h>
#include <string>

namespace vpc::terminal {

// clang-format off
#define VPC_CHAFA_FUNCTIONS(X) \
  X(chafa_term_db_get_default) \
  X(chafa_term_db_detect) \
  X(chafa_term_db_get_fallback_info) \
  X(chafa_term_info_have_seq) \
  X(chafa_term_info_supplement) \
  X(chafa_term_info_unref) \
  X(chafa_canvas_config_new) \
  X(chafa_canvas_config_unref) \
  X(chafa_canvas_config_set_canvas_mode) \
  X(chafa_canvas_config_set_pixel_mode) \
  X(chafa_canvas_config_set_geometry) \
  X(chafa_canvas_config_set_cell_geometry) \
  X(chafa_canvas_config_set_dither_mode) \
  X(chafa_canvas_config_set_preprocessing_enabled) \
  X(chafa_canvas_new) \
  X(chafa_canvas_unref) \
  X(chafa_canvas_draw_all_pixels) \
  X(chafa_canvas_print) \
  X(g_string_free)
// clang-format on

struct Chafa {
#define VPC_CHAFA_MEMBER(name) decltype(&::name) name = nullptr;
  VPC_CHAFA_FUNCTIONS(VPC_CHAFA_MEMBER)
#undef VPC_CHAFA_MEMBER
};

// The library's functions, loaded on first use and kept; null, with WHY, when it cannot be.
const Chafa* load_chafa(std::string& why);

} // namespace vpc::terminal
