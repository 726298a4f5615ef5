/*
 * Reports a sound result code by handing the shared ReportResult a fixed table of codes, names and
 * texts together with three switches that start off.
 */
#include "dsndmgr/dsreport.h"

#include "platform/dsound/dsound.h"  // only its constexpr result codes: no link dependency
#include "platform/win/result_report.h"

BOOL g_bDSReportBeep = FALSE;
BOOL g_bDSReportTrace = FALSE;
BOOL g_bDSReportBox = FALSE;

namespace {
// Every failure carries the same text, so the symbolic name is what tells two of them apart in a
// report.
constexpr ResultRow kSoundResults[] = {
    {DS_OK, "DS_OK", "No error"},
    {DSERR_UNSUPPORTED, "DSERR_UNSUPPORTED", "No message"},
    {DSERR_GENERIC, "DSERR_GENERIC", "No message"},
    {DSERR_NOAGGREGATION, "DSERR_NOAGGREGATION", "No message"},
    {DSERR_OUTOFMEMORY, "DSERR_OUTOFMEMORY", "No message"},
    {DSERR_INVALIDPARAM, "DSERR_INVALIDPARAM", "No message"},
    {DSERR_ALLOCATED, "DSERR_ALLOCATED", "No message"},
    {DSERR_CONTROLUNAVAIL, "DSERR_CONTROLUNAVAIL", "No message"},
    {DSERR_INVALIDCALL, "DSERR_INVALIDCALL", "No message"},
    {DSERR_PRIOLEVELNEEDED, "DSERR_PRIOLEVELNEEDED", "No message"},
    {DSERR_BADFORMAT, "DSERR_BADFORMAT", "No message"},
    {DSERR_NODRIVER, "DSERR_NODRIVER", "No message"},
    {DSERR_BUFFERLOST, "DSERR_BUFFERLOST", "No message"},
    {DSERR_OTHERAPPHASPRIO, "DSERR_OTHERAPPHASPRIO", "No message"},};
}  // namespace

void ReportDSResult(const char* sourceFile, int line, HRESULT code) {
  // Built on the first call and reused; it holds the addresses of the switches, not their values,
  // so one flipped later needs no new reporter.
  static const ResultReporter reporter{kSoundResults, "DirectSoundMgr", &g_bDSReportBeep, &g_bDSReportTrace,
                                       &g_bDSReportBox};
  ReportResult(reporter, sourceFile, line, code);
}
