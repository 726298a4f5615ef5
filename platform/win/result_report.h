// Turns a failed device result into its name and message and, as the reporter's switches say,
// beeps, writes a one-line trace and shows a message box. The display and the sound reporters
// differ only in their table, switches and caption.
#pragma once

#include <span>

#include "platform/win/wintypes.h"

struct ResultRow {
  HRESULT code;
  const char* name;
  const char* message;
};

struct ResultReporter {
  std::span<const ResultRow> table;
  const char* caption;
  // Read on every report, so that a test may turn them on and off between reports.
  const BOOL* beep;
  const BOOL* trace;
  const BOOL* box;
};

// sourceFile may be null and line 0 or negative: the texts then leave out the place.
void ReportResult(const ResultReporter& reporter, const char* sourceFile, int line, HRESULT code);
