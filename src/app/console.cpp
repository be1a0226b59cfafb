#include "app/console.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace akari {

void console_write(std::string_view bytes) {
#ifdef _WIN32
  // Text mode is the CRT's default; set it anyway so that a binary default
  // (_fmode) cannot take the CR LF line ends away.
  static const bool text_mode = (_setmode(_fileno(stdout), _O_TEXT), true);
  (void)text_mode;
#endif
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

bool console_finish() {
  const bool flushed = std::fflush(stdout) == 0;
  return flushed && !std::ferror(stdout);
}

}  // namespace akari
