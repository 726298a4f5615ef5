// A scripted window system with one window class whose procedure records every message and lets
// a test answer some of them itself.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/event_source.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// What the recording procedure saw, and how a test answers a message itself (nullopt: the
// system's default handling).
inline std::vector<Received> g_received;
inline std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> g_answer;

class WindowTest : public ::testing::Test {
 protected:
  static constexpr const char* kClass = "RecordingWindow";

  WindowTest();
  ~WindowTest() override;

  HWND MakeWindow(DWORD style = WS_POPUP | WS_VISIBLE, RECT rect = {0, 0, 800, 600}, DWORD exStyle = 0,
                  HWND parent = nullptr);
  // The messages received, in order; only those in `only` when it is given.
  std::vector<UINT> Messages(HWND hwnd = nullptr, std::vector<UINT> only = {}) const;
  std::vector<Received> Of(UINT message) const;

  ManualClock clock;
  ScriptedEvents events;
};
