/*
 * Keeps a list of black windows in step with a placement's covers, matching window to cover by
 * index. Place makes, moves or destroys them, and Show and Remove act on all of them. The visible
 * flag outlives Place, so a window made while the covers are shown appears at once. Window ids can
 * change with each Place, so a caller that maps ids has to renew its map.
 */
#include "platform/win/sdl/monitor_covers.h"

#include "platform/win/sdl/full_screen.h"

void MonitorCovers::Place(const MonitorPlacement& placement) {
  shown_ = placement.shown;
  // Surplus windows go from the back, so the remaining ones keep their indices for the loop below.
  while (covers_.size() > placement.covers.size()) {
    SDL_DestroyWindow(covers_.back().window);
    covers_.pop_back();
  }
  for (std::size_t i = 0; i < placement.covers.size(); ++i) {
    const ScreenArea& bounds = placement.covers[i];
    if (i < covers_.size()) {
      covers_[i].bounds = bounds;
      MoveFullScreenWindow(covers_[i].window, bounds);
      continue;
    }
    SDL_Window* window = CreateFullScreenWindow("", bounds, SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
    // The covers left over get no window; a later Place tries them again, since it creates from
    // covers_.size() on.
    if (window == nullptr) break;
    covers_.push_back({window, bounds, LetTheServerPaintItBlack(window)});
    if (visible_) ShowSheet(covers_.back());
  }
}

void MonitorCovers::Show(bool shown) {
  visible_ = shown;
  for (const Sheet& cover : covers_) {
    if (shown) {
      ShowSheet(cover);
    } else {
      SDL_HideWindow(cover.window);
    }
  }
}

void MonitorCovers::ShowSheet(const Sheet& cover) const {
  SDL_ShowWindow(cover.window);
  // Painting comes after showing, as PaintBlack needs the window's surface unless the server
  // paints.
  PaintBlack(cover);
}

std::vector<Uint32> MonitorCovers::Ids() const {
  std::vector<Uint32> ids;
  for (const Sheet& cover : covers_) ids.push_back(SDL_GetWindowID(cover.window));
  return ids;
}

void MonitorCovers::Remove() {
  for (const Sheet& cover : covers_) SDL_DestroyWindow(cover.window);
  covers_.clear();
  // Windows placed after this stay unshown until Show(true).
  visible_ = false;
}

bool MonitorCovers::Repaint(Uint32 windowId) {
  const Sheet* cover = Find(windowId);
  if (cover == nullptr) return false;
  // A hidden cover is not painted, yet still counts as found.
  if (visible_) PaintBlack(*cover);
  return true;
}

POINT MonitorCovers::InShownDisplay(Uint32 windowId, POINT p) const {
  const Sheet* cover = Find(windowId);
  if (cover == nullptr) return p;
  // With the show at x 0 and a cover at x 1920, (10, 20) becomes (1930, 20); a cover left of the
  // show gives negative x.
  return {p.x + cover->bounds.x - shown_.x, p.y + cover->bounds.y - shown_.y};
}

const MonitorCovers::Sheet* MonitorCovers::Find(Uint32 windowId) const {
  for (const Sheet& cover : covers_)
    if (SDL_GetWindowID(cover.window) == windowId) return &cover;
  return nullptr;
}

// Where the server does not, through the window's pixels: on X asking for them would make SDL put
// a renderer behind the window, which takes it down and makes it anew.
void MonitorCovers::PaintBlack(const Sheet& cover) {
  if (cover.paintedByServer) return;
  SDL_Surface* surface = SDL_GetWindowSurface(cover.window);
  if (surface == nullptr) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_UpdateWindowSurface(cover.window);
}
