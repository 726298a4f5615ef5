/*
 * Puts the process-wide display and WinG state into a known shape for one test and takes it down
 * afterwards. The constructor works in a fixed order: the display device first, then the test
 * library, then the probe that fills DisplayFormatState from both. The destructor releases what
 * that state holds before it drops the library. The lists of setups feed the parameterised suites,
 * and SetupName gives their cases readable names.
 */
#include "tests/support/dib_setups.h"

#include "platform/gdi/call_log.h"
#include "platform/gdi/memory_screen.h"
#include "platform/gdi/palette.h"
#include "platform/win/global_memory.h"
#include "platform/win/profile.h"
#include "wingdib/wingload.h"

std::string SetupName(const DibSetup& setup) {
  std::string name = setup.device == DisplayDevice::kPalette256 ? "PaletteDisplay" : "TrueColour";
  if (!setup.wing) return name + "NoWinG";
  return name + (setup.topDown ? "WinGTopDown" : "WinGBottomUp");
}

// Two displays times three WinG arrangements give six setups, the true-colour ones first.
std::vector<DibSetup> AllSetups() {
  std::vector<DibSetup> all;
  for (DisplayDevice device : {DisplayDevice::kTrueColour, DisplayDevice::kPalette256})
    for (auto [wing, topDown] : {std::pair{false, false}, {true, false}, {true, true}})
      all.push_back({device, wing, topDown});
  return all;
}

std::vector<DibSetup> RowOrderSetups() {
  return {{DisplayDevice::kTrueColour, false, false},
          {DisplayDevice::kTrueColour, true, false},
          {DisplayDevice::kTrueColour, true, true}};
}

DibEnvironment::DibEnvironment(const DibSetup& setup, bool probe) {
  SetDisplayDevice(setup.device);
  ClearGlobalAllocFailures();
  DisplayFormatState = {};
  if (setup.wing) {
    WinGLibraryOptions options;
    options.recommendTopDown = setup.topDown;
    // The library has to be there before the probe below, which looks for it.
    wing_ = std::make_unique<WinGLibrary>(options);
  }
  // The probe leaves its message in the system profile; it goes to the scratch settings.
  SetSystemProfileKey("Flarnex Screen Saver");
  if (probe) ProbeDIBFormat("", setup.wing ? FALSE : TRUE, 0);
  // Cleared after the probe, so a test counts only the drawing calls it causes itself.
  ClearGdiCallLog();
  GetMemoryScreen().Reset(640, 480);
}

DibEnvironment::~DibEnvironment() {
  ClearGlobalAllocFailures();
  // The context and the library handle are known only through DisplayFormatState, so they are
  // released before it is cleared and before wing_ goes.
  if (DisplayFormatState.wingDC != nullptr) DeleteDC(DisplayFormatState.wingDC);
  if (DisplayFormatState.library != nullptr) FreeLibrary(DisplayFormatState.library);
  DisplayFormatState = {};
  wing_.reset();
  SetDisplayDevice(DisplayDevice::kTrueColour);
  SetSystemProfileKey("");
}

std::vector<BYTE> TestQuads() {
  std::vector<BYTE> quads(1024);
  for (int i = 0; i < 256; ++i) {
    // Entry 200, for example, is blue 100, green 55, red 200; the fourth byte keeps the vector's
    // zero.
    quads[4 * i] = static_cast<BYTE>(i / 2);
    quads[4 * i + 1] = static_cast<BYTE>(255 - i);
    quads[4 * i + 2] = static_cast<BYTE>(i);
  }
  return quads;
}

void BuildTestPalette(CPalId& palette) { palette.BuildFromRGBQuads(TestQuads().data(), FALSE); }
