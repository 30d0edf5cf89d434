// The display adapter the machine has (VPC_ADAPTER): which graphics modes a start can get.
#pragma once

namespace vpc {

enum class Adapter { vga, ega, hercules };

} // namespace vpc
