/*
 * Checks how ReportDSResult reports a DirectSound result: as a beep, a line on stderr or a message
 * box, each behind a global switch of its own. The fixture hooks the beep and the box and records
 * their arguments, while Trace captures what goes to stderr. Tests turn on the switches they need
 * before they report.
 */
#include "dsndmgr/dsreport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/message_box.h"

namespace {

class SoundReport : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageBeepHook([this](UINT type) { beeps.push_back(type); });
    SetMessageBoxHook([this](HWND, LPCSTR text, LPCSTR caption, UINT type) {
      boxes.push_back(text);
      captions.push_back(caption);
      types.push_back(type);
      // Answers the box at once, so the test does not wait for a click.
      return IDOK;
    });
  }
  void TearDown() override {
    // Switches and hooks are global and outlast the fixture, and the hooks write into its vectors,
    // so both are reset here.
    g_bDSReportBeep = g_bDSReportTrace = g_bDSReportBox = FALSE;
    SetMessageBeepHook({});
    SetMessageBoxHook({});
  }
  std::string Trace(const char* file, int line, DWORD code) {
    ::testing::internal::CaptureStderr();
    ReportDSResult(file, line, static_cast<HRESULT>(code));
    return ::testing::internal::GetCapturedStderr();
  }
  std::vector<UINT> beeps;
  std::vector<std::string> boxes, captions;
  std::vector<UINT> types;
};

TEST_F(SoundReport, SilentWithEverySwitchOff) {
  EXPECT_EQ(Trace("DSNDMGR", 87, 0x88780032u), "");
  EXPECT_TRUE(beeps.empty());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SoundReport, BoxShowsPlaceNameNumberAndMessage) {
  g_bDSReportBox = TRUE;
  g_bDSReportBeep = TRUE;
  ReportDSResult("DSNDMGR", 87, static_cast<HRESULT>(0x88780032u));
  ASSERT_EQ(boxes.size(), 1u);
  // The number in brackets is the low 16 bits of the code: 0x0032 is 50.
  EXPECT_EQ(boxes[0], "DSNDMGR, line 87\n\nDSERR_INVALIDCALL (50)\n\nNo message");
  EXPECT_EQ(captions[0], "DirectSoundMgr");
  EXPECT_EQ(types[0], MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(beeps, std::vector<UINT>{MB_ICONEXCLAMATION});
}

TEST_F(SoundReport, TraceNamesTheCodeFromTheSoundTable) {
  g_bDSReportTrace = TRUE;
  const struct {
    DWORD code;
    const char* trace;
  } cases[] = {
      {0x00000000u, "DSNDMGR, line 3: DS_OK (0) - No error\n"},
      {0x80004005u, "DSNDMGR, line 3: DSERR_GENERIC (16389) - No message\n"},
      {0x887800A0u, "DSNDMGR, line 3: DSERR_OTHERAPPHASPRIO (160) - No message\n"},
      // A display code whose low 16 bits equal DSERR_OTHERAPPHASPRIO's is still unknown here.
      {0x887600A0u, "DSNDMGR, line 3: Unknown Error Code (160) - Unknown Error Message\n"},
  };
  // 0x4005 gives 16389 and 0x00A0 gives 160. The name is looked up by the whole code, so the same
  // low bits don't make a match.
  for (const auto& c : cases) ASSERT_EQ(Trace("DSNDMGR", 3, c.code), c.trace) << std::hex << c.code;
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SoundReport, ShortFormWithoutAPlace) {
  g_bDSReportTrace = TRUE;
  EXPECT_EQ(Trace(nullptr, 87, 0x88780096u), "DSERR_BUFFERLOST (150) - No message\n");
  // A line of 0 drops the place just as a null file name does.
  EXPECT_EQ(Trace("DSNDMGR", 0, 0x88780096u), "DSERR_BUFFERLOST (150) - No message\n");
}

}  // namespace
