// The program's only way to standard output. Bytes go out unchanged: the
// Shift-JIS text is never converted to the console's or the locale's
// encoding. Standard output is a text stream, so on Windows each line feed
// becomes CR LF there and nowhere else.
#pragma once

#include <cstddef>
#include <string_view>

namespace akari {

void console_write(std::string_view bytes);

// Flushes standard output. Returns false when any write of the run failed
// (a closed pipe, a full disk), so the run is not reported as a success.
bool console_finish();

}  // namespace akari
