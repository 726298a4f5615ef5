// The display reporter: every failed display call is handed here with its unit name and line.
#pragma once

#include "platform/win/wintypes.h"

// Off for the life of the saver, so reports are silent; tests turn them on.
extern BOOL g_bDDReportBeep;
extern BOOL g_bDDReportTrace;
extern BOOL g_bDDReportBox;

void ReportDDResult(const char* sourceFile, int line, HRESULT code);
