#include "platform/win/sdl/raw_pointer.h"

namespace {

// Events waiting in SDL's queue are few; more than this means they were dropped on the way.
constexpr std::size_t kMaxEntries = 1024;

bool IsPointerEvent(const SDL_Event& e) {
  return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
}

Uint32 WindowOf(const SDL_Event& e) { return e.type == SDL_MOUSEMOTION ? e.motion.windowID : e.button.windowID; }

POINT PositionIn(const SDL_Event& e) {
  return e.type == SDL_MOUSEMOTION ? POINT{e.motion.x, e.motion.y} : POINT{e.button.x, e.button.y};
}

}  // namespace

void RawPointerLog::Install() {
  if (installed_) return;
  installed_ = true;
  SDL_AddEventWatch(&RawPointerLog::Record, this);
}

int SDLCALL RawPointerLog::Record(void* self, SDL_Event* event) {
  if (!IsPointerEvent(*event)) return 1;
  auto* log = static_cast<RawPointerLog*>(self);
  const std::lock_guard<std::mutex> lock(log->mutex_);
  if (log->entries_.size() >= kMaxEntries) log->entries_.pop_front();
  log->entries_.push_back({event->type, event->common.timestamp, WindowOf(*event), PositionIn(*event)});
  return 1;
}

POINT RawPointerLog::PositionOf(const SDL_Event& event) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Events leave SDL's queue in the order they entered it; entries before the match belong to
  // events that never reached the queue.
  while (!entries_.empty()) {
    const Entry entry = entries_.front();
    entries_.pop_front();
    if (entry.type == event.type && entry.timestamp == event.common.timestamp && entry.windowID == WindowOf(event))
      return entry.position;
  }
  return PositionIn(event);
}
