#include "cli/shell.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "akari/version.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace akari::cli {

namespace {

// The errno of the first failed write to standard output; 0 while none failed.
int output_error = 0;

bool continuation(std::string_view text, std::size_t i, unsigned char low = 0x80,
                  unsigned char high = 0xBF) {
  if (i >= text.size()) return false;
  const auto c = static_cast<unsigned char>(text[i]);
  return c >= low && c <= high;
}

// The length of the character at `i` when it may be shown as it is: printable
// ASCII, or a well-formed UTF-8 sequence (no overlong form, no surrogate,
// nothing past U+10FFFF) that is not a C1 control. 0 when the byte at `i`
// must be quoted.
std::size_t shown_length(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x20 || c == 0x7F) return 0;
  if (c < 0x80) return 1;
  if (c == 0xC2) return continuation(text, i + 1, 0xA0) ? 2 : 0;  // C2 80-9F: C1 controls
  if (c > 0xC2 && c <= 0xDF) return continuation(text, i + 1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    const unsigned char low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
    return continuation(text, i + 1, low, high) && continuation(text, i + 2) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const unsigned char low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
    return continuation(text, i + 1, low, high) && continuation(text, i + 2) &&
                   continuation(text, i + 3)
               ? 4
               : 0;
  }
  return 0;
}

// The one quoting of every message: calls put() with consecutive pieces of
// the printable form of `text`.
template <class Put>
void quote(std::string_view text, Put put) {
  std::size_t run = 0, i = 0;  // text[run, i) passes unchanged
  while (i < text.size()) {
    if (const std::size_t n = shown_length(text, i); n > 0) {
      i += n;
      continue;
    }
    put(text.substr(run, i - run));
    char byte[16];
    std::snprintf(byte, sizeof byte, "<byte 0x%02X>", static_cast<unsigned char>(text[i]));
    put(byte);
    run = ++i;
  }
  put(text.substr(run));
}

// Collects a line on the stack and writes it to standard error in as few
// writes as its length allows; no heap.
class ErrorLine {
 public:
  void add(std::string_view piece) {
    while (!piece.empty()) {
      const std::size_t n = std::min(piece.size(), sizeof buffer_ - size_);
      std::memcpy(buffer_ + size_, piece.data(), n);
      size_ += n;
      piece.remove_prefix(n);
      if (size_ == sizeof buffer_) flush();
    }
  }
  void add_quoted(std::string_view text) {
    quote(text, [this](std::string_view piece) { add(piece); });
  }
  void flush() {
    std::fwrite(buffer_, 1, size_, stderr);
    size_ = 0;
  }

 private:
  char buffer_[1024];
  std::size_t size_ = 0;
};

void complain_line(const Tool& tool, std::string_view source, std::string_view message) {
  ErrorLine line;
  line.add_quoted(tool.name);
  line.add(": ");
  if (!source.empty()) {
    line.add_quoted(source);
    line.add(": ");
  }
  line.add_quoted(message);
  line.add("\n");
  line.flush();
}

// Windows opens the standard streams in text mode, which writes each LF as
// CR LF and ends input at a Ctrl-Z byte. The tools' output is files shared
// between platforms (puzzle files, pzprv3, SVG, URLs), so it goes out as the
// same bytes as on Linux, LF line ends included; standard input is read as
// it is, as named files are. A console keeps its text-mode input, where
// Ctrl-Z then Enter ends what is typed.
void binary_streams() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  if (!_isatty(_fileno(stdin))) _setmode(_fileno(stdin), _O_BINARY);
#endif
}

int rank(std::span<const int> severity, int status) {
  return static_cast<int>(std::find(severity.begin(), severity.end(), status) - severity.begin());
}

}  // namespace

bool print(std::string_view text) {
  if (output_error != 0) return false;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
    return true;
  output_error = errno != 0 ? errno : EIO;
  return false;
}

bool output_failed() { return output_error != 0; }

std::string printable(std::string_view text) {
  std::string out;
  quote(text, [&out](std::string_view piece) { out += piece; });
  return out;
}

void complain(const Tool& tool, std::string_view message) { complain_line(tool, {}, message); }

void complain(const Tool& tool, std::string_view source, std::string_view message) {
  complain_line(tool, source, message);
}

int usage_error(const Tool& tool, std::string_view reason) {
  complain(tool, reason);
  const std::string usage = usage_line(tool);
  std::fwrite(usage.data(), 1, usage.size(), stderr);
  return kUsageError;
}

std::string_view input_label(std::string_view argument) {
  return argument == "-" ? "<stdin>" : argument;
}

InputFile::InputFile(std::string_view argument) : argument_(argument) {
  errno = 0;
  file_ = argument_ == "-" ? stdin : std::fopen(argument_.c_str(), "rb");
  if (file_ == nullptr) open_error_ = errno != 0 ? errno : ENOENT;
}

InputFile::~InputFile() {
  if (file_ != nullptr && file_ != stdin) std::fclose(file_);
}

std::string InputFile::failure(int error) const {
  const std::string reason = std::strerror(error != 0 ? error : open_error_);
  if (argument_ == "-") return "cannot read standard input: " + reason;
  return "cannot read '" + argument_ + "': " + reason;
}

int run_tool(const Tool& tool, int argc, const char* const* argv, Body body) {
  binary_streams();
  int status = kFailed;
  try {
    // argv[0] is the program, when there is an argv[0] at all.
    const std::size_t skipped = argc > 0 ? 1 : 0;
    const Command command =
        parse(tool, std::span<const char* const>(argv + skipped, argc - skipped));
    switch (command.action) {
      case Command::Action::kUsageError:
        return usage_error(tool, command.error);
      case Command::Action::kHelp:
        status = print(help_text(tool)) ? kOk : kFailed;
        break;
      case Command::Action::kVersion:
        status = print(std::string(tool.name) + ' ' + akari::kVersion + '\n') ? kOk : kFailed;
        break;
      case Command::Action::kRun:
        status = body(command.arguments);
        break;
    }
  } catch (const std::bad_alloc&) {
    complain(tool, "not enough memory");
    return kFailed;
  }
  if (output_error != 0) {
    complain(tool, "cannot write standard output", std::strerror(output_error));
    return kFailed;
  }
  return status;
}

int each_input(const Tool& tool, std::span<const std::string_view> inputs,
               std::span<const int> severity, const std::function<int(std::string_view)>& one) {
  int worst = kOk;
  bool first = true;
  for (const std::string_view input : inputs) {
    int status = kFailed;
    try {
      status = one(input);
    } catch (const std::bad_alloc&) {
      complain(tool, input_label(input), "not enough memory");
    }
    if (first || rank(severity, status) < rank(severity, worst)) worst = status;
    first = false;
    if (output_failed()) break;
  }
  return worst;
}

int each_input(const Tool& tool, std::span<const std::string_view> inputs,
               const std::function<int(std::string_view)>& one) {
  constexpr int kSeverity[] = {kFailed, kOk};
  return each_input(tool, inputs, kSeverity, one);
}

}  // namespace akari::cli
