/*
 * Walks both strings in step, comparing lower-cased bytes.
 */
#include "platform/win/strings.h"

#include <cctype>

int lstrcmpiA(LPCSTR a, LPCSTR b) {
  for (;; ++a, ++b) {
    // Without the cast, a negative char is undefined for tolower.
    const int ca = std::tolower(static_cast<unsigned char>(*a));
    const int cb = std::tolower(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
}
