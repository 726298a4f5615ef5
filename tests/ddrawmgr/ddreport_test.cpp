/*
 * Runs ReportDDResult with chosen switches and codes and compares what reaches its three outlets:
 * the beep, stderr and the message box. The fixture hooks the beep and the box and records their
 * calls, while stderr is captured around the call itself. The switches are globals, so a test
 * turns on what it needs and TearDown clears them together with the hooks. Two further tests cover
 * the order of beep and box and a file name too long for the text.
 */
#include "ddrawmgr/ddreport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/message_box.h"
#include "tests/support/case_name.h"

namespace {

struct Box {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
};

struct Switches {
  BOOL beep, trace, box;
};

// One row: the input of a single report and the exact texts expected from it. An empty `trace`
// means that nothing may reach stderr.
struct ReportCase {
  const char* what;
  Switches on;
  const char* file;
  int line;
  HRESULT code;
  const char* trace;  // what reaches stderr
  const char* box;    // null: no box
};

class DisplayReport : public ::testing::TestWithParam<ReportCase> {
 protected:
  // Both hooks capture `this`, so TearDown has to remove them before the fixture is destroyed.
  void SetUp() override {
    SetMessageBeepHook([this](UINT type) { beeps.push_back(type); });
    SetMessageBoxHook([this](HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
      boxes.push_back({owner, text, caption, type});
      return IDOK;
    });
  }
  void TearDown() override {
    g_bDDReportBeep = g_bDDReportTrace = g_bDDReportBox = FALSE;
    SetMessageBeepHook({});
    SetMessageBoxHook({});
  }
  std::vector<UINT> beeps;
  std::vector<Box> boxes;
};

TEST_P(DisplayReport, ComposesTheTextsItsSwitchesAskFor) {
  const ReportCase& c = GetParam();
  g_bDDReportBeep = c.on.beep;
  g_bDDReportTrace = c.on.trace;
  g_bDDReportBox = c.on.box;

  ::testing::internal::CaptureStderr();
  ReportDDResult(c.file, c.line, c.code);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.trace);

  EXPECT_EQ(beeps, c.on.beep ? std::vector<UINT>{MB_ICONEXCLAMATION} : std::vector<UINT>{});
  if (c.box == nullptr) {
    EXPECT_TRUE(boxes.empty());
  } else {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].text, c.box);
    EXPECT_EQ(boxes[0].caption, "DirectDrawMgr");
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
  }
}

constexpr Switches kNone{FALSE, FALSE, FALSE};
constexpr Switches kBeep{TRUE, FALSE, FALSE};
constexpr Switches kTrace{FALSE, TRUE, FALSE};
constexpr Switches kBox{FALSE, FALSE, TRUE};
constexpr Switches kAll{TRUE, TRUE, TRUE};
// The low 16 bits, 0x01C2, are the 450 that the expected texts show in brackets.
constexpr HRESULT kSurfaceLost = static_cast<HRESULT>(0x887601C2u);

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayReport,
    ::testing::Values(
        ReportCase{"AllOff", kNone, "DDRAWMGR", 10, kSurfaceLost, "", nullptr},
        ReportCase{"BeepOnly", kBeep, "DDRAWMGR", 10, kSurfaceLost, "", nullptr},
        ReportCase{"TraceWithPlace", kTrace, "DIRSURF", 212, kSurfaceLost,
                   "DIRSURF, line 212: DDERR_SURFACELOST (450) - No message\n", nullptr},
        ReportCase{"TraceNullFile", kTrace, nullptr, 5, kSurfaceLost, "DDERR_SURFACELOST (450) - No message\n",
                   nullptr},
        ReportCase{"BoxNullFile", kBox, nullptr, 5, kSurfaceLost, "", "DDERR_SURFACELOST (450)\n\nNo message"},
        ReportCase{"BoxLineZero", kBox, "DIRPAL", 0, static_cast<HRESULT>(0x80004005u), "",
                   "DDERR_GENERIC (16389)\n\nGeneric failure"},
        ReportCase{"BoxNegativeLine", kBox, "DIRPAL", -3, 0, "", "DD_OK (0)\n\nNo error"},
        ReportCase{"BoxWithPlace", kBox, "ddrawmgr", 87, static_cast<HRESULT>(0x887600D4u), "",
                   "ddrawmgr, line 87\n\nDDERR_NOCOOPERATIVELEVELSET (212)\n\nCreate function called without "
                   "DirectDraw object method SetCooperativeLevel being called"},
        ReportCase{"UnknownCode", kTrace, "DDRAWMGR", 1, static_cast<HRESULT>(0x88760005u),
                   "DDRAWMGR, line 1: Unknown Error Code (5) - Unknown Error Message\n", nullptr},
        // Low 16 bits 50 are DSERR_INVALIDCALL's; the display table has no such row.
        ReportCase{"SoundCodeIsUnknown", kTrace, nullptr, 0, static_cast<HRESULT>(0x88780032u),
                   "Unknown Error Code (50) - Unknown Error Message\n", nullptr},
        ReportCase{"NotPageLocked", kTrace, nullptr, 0, static_cast<HRESULT>(0x88760248u),
                   "DDERR_NOTPAGELOCKED (584) - No message\n", nullptr},
        // The box text replaces the trace text; both are made, after the beep.
        ReportCase{"AllOn", kAll, "vorpgame", 300, kSurfaceLost,
                   "vorpgame, line 300: DDERR_SURFACELOST (450) - No message\n",
                   "vorpgame, line 300\n\nDDERR_SURFACELOST (450)\n\nNo message"}),
    NameFrom<&ReportCase::what>{});

// A plain TEST_F on the parameterised fixture runs once and has no parameter, so GetParam must not
// be called here.
TEST_F(DisplayReport, BeepsBeforeTheBox) {
  std::vector<std::string> order;
  // These replace the hooks from SetUp, so that both calls land in one list and their order shows.
  SetMessageBeepHook([&](UINT) { order.push_back("beep"); });
  SetMessageBoxHook([&](HWND, LPCSTR, LPCSTR, UINT) {
    order.push_back("box");
    return IDOK;
  });
  g_bDDReportBeep = g_bDDReportBox = TRUE;
  ReportDDResult("DDRAWMGR", 1, kSurfaceLost);
  EXPECT_EQ(order, (std::vector<std::string>{"beep", "box"}));
}

TEST_F(DisplayReport, OverlongFileNameIsCutNotOverrun) {
  const std::string file(2000, 'F');
  g_bDDReportBox = TRUE;
  ReportDDResult(file.c_str(), 1, kSurfaceLost);
  ASSERT_EQ(boxes.size(), 1u);
  // The name alone fills the text: 511 of its 2000 characters are kept, and the line number and
  // the error no longer fit.
  EXPECT_EQ(boxes[0].text, std::string(511, 'F'));
}

}  // namespace
