// A fuzz target that fails on purpose, in the one way FAULT names (crash, leak, timeout, oom), on
// its first non-empty input: scripts/fuzz.sh --self-test runs one of each and expects the script
// to report every one of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

enum class Fault { crash, leak, timeout, oom };
constexpr Fault kFault = Fault::FAULT;

void* volatile sink;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  switch (kFault) {
  case Fault::crash: {
    // A heap read past the end, for AddressSanitizer to report.
    const std::vector<uint8_t> copy(data, data + size);
    sink = const_cast<uint8_t*>(copy.data());
    static_cast<volatile uint8_t*>(sink)[size];
    break;
  }
  case Fault::leak:
    sink = std::malloc(64);
    sink = nullptr;
    break;
  case Fault::timeout:
    for (volatile bool on = true; on;) {
    }
    break;
  case Fault::oom:
    // Over libFuzzer's malloc limit (the RSS limit unless told otherwise).
    sink = std::malloc(size_t(8) << 30);
    std::free(sink);
    break;
  }
  return 0;
}
