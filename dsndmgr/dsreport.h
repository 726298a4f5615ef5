// The sound reporter: every failed sound call is handed here with its unit name and line.
#pragma once

#include "platform/win/wintypes.h"

// Off for the life of the saver, so reports are silent; tests turn them on.
extern BOOL g_bDSReportBeep;
extern BOOL g_bDSReportTrace;
extern BOOL g_bDSReportBox;

void ReportDSResult(const char* sourceFile, int line, HRESULT code);
