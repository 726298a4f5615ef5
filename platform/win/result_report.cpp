/*
 * Reports a result code by a beep, a line on stderr and a message box, each with its own switch.
 * The reporter holds pointers to the switches, so a change takes effect without building a new
 * reporter. Names and messages come from the reporter's table, with fixed texts for a code that is
 * not in it.
 */
#include "platform/win/result_report.h"

#include <cstdio>

#include "platform/win/message_box.h"

namespace {
// A composed text never needs more; anything longer (an absurd file name) is cut at the end.
constexpr std::size_t kTextSize = 512;

const ResultRow* FindRow(std::span<const ResultRow> table, HRESULT code) {
  for (const ResultRow& row : table)
    if (row.code == code) return &row;
  return nullptr;
}
}  // namespace

void ReportResult(const ResultReporter& reporter, const char* sourceFile, int line, HRESULT code) {
  if (*reporter.beep) MessageBeep(MB_ICONEXCLAMATION);
  if (!*reporter.trace && !*reporter.box) return;

  const char* name = "Unknown Error Code";
  const char* message = "Unknown Error Message";
  if (const ResultRow* row = FindRow(reporter.table, code)) {
    name = row->name;
    message = row->message;
  }
  // Only the low 16 bits are printed, so 0x8007000E shows as 14, although FindRow compares the
  // whole code.
  const int number = static_cast<int>(static_cast<DWORD>(code) & 0xFFFFu);
  const bool withPlace = sourceFile != nullptr && line > 0;
  char text[kTextSize];

  if (*reporter.trace) {
    if (withPlace)
      std::snprintf(text, sizeof text, "%s, line %i: %s (%i) - %s\n", sourceFile, line, name, number, message);
    else
      std::snprintf(text, sizeof text, "%s (%i) - %s\n", name, number, message);
    std::fputs(text, stderr);
    // Flushed here so that the line is out before the message box opens.
    std::fflush(stderr);
  }
  if (*reporter.box) {
    if (withPlace)
      std::snprintf(text, sizeof text, "%s, line %i\n\n%s (%i)\n\n%s", sourceFile, line, name, number, message);
    else
      std::snprintf(text, sizeof text, "%s (%i)\n\n%s", name, number, message);
    MessageBoxA(nullptr, text, reporter.caption, MB_OK | MB_ICONEXCLAMATION);
  }
}
