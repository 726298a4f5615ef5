// Whether a text matches a regular expression as a whole, the same on every system: Google Test's
// own regular expressions are POSIX ones on Linux but a small subset without [] elsewhere.
#pragma once

#include <gmock/gmock.h>

#include <regex>
#include <string>

MATCHER_P(FullyMatches, pattern, "matches the regular expression \"" + std::string(pattern) + "\"") {
  return std::regex_match(std::string(arg), std::regex(pattern));
}
