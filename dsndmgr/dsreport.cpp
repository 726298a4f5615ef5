#include "dsndmgr/dsreport.h"

#include "platform/win/result_report.h"

BOOL g_bDSReportBeep = FALSE;
BOOL g_bDSReportTrace = FALSE;
BOOL g_bDSReportBox = FALSE;

namespace {
constexpr ResultRow kSoundResults[] = {
    {static_cast<HRESULT>(0x00000000U), "DS_OK", "No error"},
    {static_cast<HRESULT>(0x80004001U), "DSERR_UNSUPPORTED", "No message"},
    {static_cast<HRESULT>(0x80004005U), "DSERR_GENERIC", "No message"},
    {static_cast<HRESULT>(0x80040110U), "DSERR_NOAGGREGATION", "No message"},
    {static_cast<HRESULT>(0x8007000EU), "DSERR_OUTOFMEMORY", "No message"},
    {static_cast<HRESULT>(0x80070057U), "DSERR_INVALIDPARAM", "No message"},
    {static_cast<HRESULT>(0x8878000AU), "DSERR_ALLOCATED", "No message"},
    {static_cast<HRESULT>(0x8878001EU), "DSERR_CONTROLUNAVAIL", "No message"},
    {static_cast<HRESULT>(0x88780032U), "DSERR_INVALIDCALL", "No message"},
    {static_cast<HRESULT>(0x88780046U), "DSERR_PRIOLEVELNEEDED", "No message"},
    {static_cast<HRESULT>(0x88780064U), "DSERR_BADFORMAT", "No message"},
    {static_cast<HRESULT>(0x88780078U), "DSERR_NODRIVER", "No message"},
    {static_cast<HRESULT>(0x88780096U), "DSERR_BUFFERLOST", "No message"},
    {static_cast<HRESULT>(0x887800A0U), "DSERR_OTHERAPPHASPRIO", "No message"},};
}  // namespace

void ReportDSResult(const char* sourceFile, int line, HRESULT code) {
  static const ResultReporter reporter{kSoundResults, "DirectSoundMgr", &g_bDSReportBeep, &g_bDSReportTrace,
                                       &g_bDSReportBox};
  ReportResult(reporter, sourceFile, line, code);
}
