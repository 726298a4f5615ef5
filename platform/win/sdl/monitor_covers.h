// Black windows over every monitor but the one the show is on, so that a screen saver leaves no
// monitor showing the desktop. They belong to the saver's window: input over them is its input,
// and they come and go with it.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/win/monitor_layout.h"
#include "platform/win/wintypes.h"

class MonitorCovers {
 public:
  MonitorCovers() = default;
  MonitorCovers(const MonitorCovers&) = delete;
  MonitorCovers& operator=(const MonitorCovers&) = delete;
  ~MonitorCovers() { Remove(); }

  // A full-screen black window over each of the placement's covers, made, moved or removed so
  // that there is one per cover and none more; new ones are shown when the covers are.
  void Place(const MonitorPlacement& placement);
  void Show(bool shown);
  void Remove();
  bool Contains(Uint32 windowId) const { return Find(windowId) != nullptr; }
  std::vector<Uint32> Ids() const;
  // Paints the cover black again; false when the window is no cover.
  bool Repaint(Uint32 windowId);
  // A position in a cover's pixels, as a position relative to the shown display's top left corner,
  // which is where the saver's window lies; unchanged for any other window.
  POINT InShownDisplay(Uint32 windowId, POINT p) const;

 private:
  struct Sheet {
    SDL_Window* window;
    ScreenArea bounds;
    bool paintedByServer;  // black wherever exposed without being drawn
  };
  const Sheet* Find(Uint32 windowId) const;
  void ShowSheet(const Sheet& cover) const;
  static void PaintBlack(const Sheet& cover);

  std::vector<Sheet> covers_;
  ScreenArea shown_{};
  bool visible_ = false;
};
