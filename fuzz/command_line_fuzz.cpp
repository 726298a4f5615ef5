// The command line with the environment a host sets: the first byte's lowest bit says whether
// XSCREENSAVER_WINDOW is set, to the first of the NUL-separated fields that follow; the other
// fields are the arguments. Whatever they hold, the line parses into one mode; a window id on the
// command line (an empty one too) is lent only when it is a window id, and then outranks the
// variable; an error names where the id came from and never repeats it.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/host_window.h"
#include "platform/win/sdl/lent_window.h"
#include "platform/win/window_id.h"
#include "vorpsave/shell/saver_command_line.h"

namespace {
void Require(bool holds) {
  if (!holds) std::abort();
}

bool HasControl(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// Once lent, the command line's id stays for the rest of the process, as in the program.
bool g_lent = false;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::vector<std::string> fields(1);
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == 0)
      fields.emplace_back();
    else
      fields.back() += static_cast<char>(data[i]);
  }
  std::size_t first = 0;
  // From a buffer of its own: setenv would keep a copy of every value it was given.
  static std::string entry;
  unsetenv("XSCREENSAVER_WINDOW");
  if (data[0] & 1) {
    entry = "XSCREENSAVER_WINDOW=" + fields[first++];
    putenv(entry.data());
  }
  std::vector<const char*> argv{"flarnex"};
  for (std::size_t i = first; i < fields.size(); ++i) argv.push_back(fields[i].c_str());

  const SaverCommandLine line = ParseSaverCommandLine(static_cast<int>(argv.size()), argv.data());
  Require((line.mode == SaverMode::Error) == !line.error.empty());
  Require(!HasControl(line.error));
  if (line.mode == SaverMode::Show && line.windowId) {
    const bool lent = LendHostWindow(line.windowId->c_str()) == TRUE;
    Require(lent == ParseWindowId(*line.windowId).has_value());
    Require(!lent || !line.windowId->empty());
    g_lent = g_lent || lent;
  }

  const char* variable = std::getenv("XSCREENSAVER_WINDOW");
  const bool named = g_lent || (variable != nullptr && *variable != '\0');
  Require(HostLendsWindow() == named);
  std::uint32_t id = 1;
  std::string error;
  // Off X nothing is asked of a display: the answer is an error naming the source.
  Require(WindowLentByHost(false, id, error) == named);
  Require(id == 0);
  if (named) {
    Require(error.starts_with(g_lent ? "--window-id " : "XSCREENSAVER_WINDOW "));
    Require(!HasControl(error));
  }
  return 0;
}
