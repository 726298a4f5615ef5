/*
 * Keeps one black window per other display and remembers for each who paints it: the X server, or
 * PaintBlack through the window's surface. Cover makes them hidden, Show reveals and paints them,
 * and Repaint answers later exposures. The bounds read in Cover also serve to translate pointer
 * positions, so they hold the display layout of that moment.
 */
#include "platform/win/sdl/monitor_covers.h"

#include "platform/win/sdl/full_screen.h"

void MonitorCovers::Cover(int shownDisplay, std::vector<Uint32>& ids) {
  // Covers of an earlier call go first, so calls do not pile up windows; their ids stay in the
  // caller's list.
  Remove();
  if (SDL_GetDisplayBounds(shownDisplay, &shown_) != 0) return;
  const int count = SDL_GetNumVideoDisplays();
  for (int display = 0; display < count; ++display) {
    SDL_Rect bounds{};
    // A display that cannot be measured is skipped and the rest are still covered.
    if (display == shownDisplay || SDL_GetDisplayBounds(display, &bounds) != 0) continue;
    SDL_Window* window = CreateFullScreenWindow("", display, SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
    if (window == nullptr) continue;
    covers_.push_back({window, bounds, LetTheServerPaintItBlack(window)});
    ids.push_back(SDL_GetWindowID(window));
  }
}

void MonitorCovers::Show(bool shown) {
  visible_ = shown;
  for (const Sheet& cover : covers_) {
    if (shown) {
      SDL_ShowWindow(cover.window);
      PaintBlack(cover);
    } else {
      SDL_HideWindow(cover.window);
    }
  }
}

void MonitorCovers::Remove() {
  for (const Sheet& cover : covers_) SDL_DestroyWindow(cover.window);
  covers_.clear();
  visible_ = false;
}

// True for a hidden cover too, though nothing is painted then.
bool MonitorCovers::Repaint(Uint32 windowId) {
  const Sheet* cover = Find(windowId);
  if (cover == nullptr) return false;
  if (visible_) PaintBlack(*cover);
  return true;
}

POINT MonitorCovers::InShownDisplay(Uint32 windowId, POINT p) const {
  const Sheet* cover = Find(windowId);
  if (cover == nullptr) return p;
  // With the shown display at x 1920 and the cover at 0, x 100 becomes -1820; negative results are
  // normal.
  return {p.x + cover->bounds.x - shown_.x, p.y + cover->bounds.y - shown_.y};
}

// The pointer leads into covers_ and holds only until the next Cover or Remove.
const MonitorCovers::Sheet* MonitorCovers::Find(Uint32 windowId) const {
  for (const Sheet& cover : covers_)
    if (SDL_GetWindowID(cover.window) == windowId) return &cover;
  return nullptr;
}

// Where the server does not, through the window's pixels: on X asking for them would make SDL put
// a renderer behind the window, which takes it down and makes it anew.
void MonitorCovers::PaintBlack(const Sheet& cover) {
  if (cover.paintedByServer) return;
  // The surface belongs to the window and must not be freed here.
  SDL_Surface* surface = SDL_GetWindowSurface(cover.window);
  if (surface == nullptr) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_UpdateWindowSurface(cover.window);
}
