// The windowed backend set up as a test wants it: which display the program runs on, whether the
// test WinG library is there and which row order it recommends. The probe runs afresh, and the
// drawing layer's call log, the memory screen and planned allocation failures start empty.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/framework/exceptions.h"
#include "platform/gdi/display_caps.h"
#include "platform/gdi/wing/wing_library.h"
#include "tests/support/config_home.h"
#include "tests/support/picture_files.h"
#include "wingdib/dibg.h"
#include "wingdib/palid.h"
#include "wingdib/wingload.h"

struct DibSetup {
  DisplayDevice device = DisplayDevice::kTrueColour;
  bool wing = false;
  bool topDown = false;  // what WinG recommends; without WinG rows are always bottom-up
};

std::string SetupName(const DibSetup& setup);
inline void PrintTo(const DibSetup& setup, std::ostream* out) { *out << SetupName(setup); }

// True colour and the palette display, each without WinG, with WinG bottom-up and top-down.
std::vector<DibSetup> AllSetups();
// The three row arrangements on the true-colour display.
std::vector<DibSetup> RowOrderSetups();

class DibEnvironment {
 public:
  // Without `probe` the state is only cleared, for a test whose program probes itself (a second
  // probe in one process never takes WinG into use).
  explicit DibEnvironment(const DibSetup& setup, bool probe = true);
  ~DibEnvironment();
  DibEnvironment(const DibEnvironment&) = delete;
  DibEnvironment& operator=(const DibEnvironment&) = delete;

 private:
  TempConfigHome settings_;
  std::unique_ptr<WinGLibrary> wing_;
};

// A test run once for every setup of a list, named after it.
class DibSetupTest : public ::testing::TestWithParam<DibSetup> {
 protected:
  explicit DibSetupTest(bool probe = true) : environment_(GetParam(), probe) {
    // A library that loads but is not taken into use would quietly test the other path.
    if (probe) {
      EXPECT_EQ(DisplayFormatState.wingInUse != 0, GetParam().wing);
    }
  }
  DibEnvironment environment_;
};
#define FLARNEX_DIB_SETUPS(suite, list) \
  INSTANTIATE_TEST_SUITE_P(, suite, ::testing::ValuesIn(list()), [](const auto& info) { return SetupName(info.param); })

// Whether `action` raised the framework's exception E, which is then ended as a catcher does.
template <typename E, typename Action>
bool Raises(Action&& action) {
  try {
    action();
  } catch (E* e) {
    e->Delete();
    return true;
  } catch (CException* e) {
    e->Delete();
  }
  return false;
}

// 256 made-up colours, entry i = (red i, green 255 - i, blue i / 2) as (blue, green, red, 0).
std::vector<BYTE> TestQuads();
// A palette built from TestQuads, without the identity step.
void BuildTestPalette(CPalId& palette);
