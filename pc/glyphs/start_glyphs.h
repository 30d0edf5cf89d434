// The start-up screen's glyphs as the build rendered them (tools/gen_start_glyphs.cpp), defined by
// the start_glyphs library (tools/CMakeLists.txt), empty where the build made none. The machine
// never asks for them: whatever links them hands them over at power-on (Settings::start_glyphs).
#pragma once

namespace vpc {

struct PrebuiltTable;

const PrebuiltTable& start_glyphs();

} // namespace vpc
