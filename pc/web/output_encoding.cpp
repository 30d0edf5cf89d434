// The page's console shows the console's text as UTF-8, as every string of the page is.
#include "platform.h"

namespace vpc::platform {

OutputEncoding output_encoding() { return OutputEncoding::utf8; }

} // namespace vpc::platform
