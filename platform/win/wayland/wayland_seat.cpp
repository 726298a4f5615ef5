// The seat's input: pointer positions and buttons, the wheel, keys through the keyboard's own
// layout (XKB), and where the keyboard is.
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstring>

#include "platform/win/wayland/wayland_objects.h"

namespace wayland_detail {
namespace {

// A wheel notch, in the units of wl_pointer's axis events.
constexpr double kNotch = 10.0;

}  // namespace

// libwayland aborts when an event arrives for a null listener entry, so the unused name event gets
// an empty function.
const wl_seat_listener Seat::kSeatListener = {
    [](void* self, wl_seat*, std::uint32_t capabilities) { static_cast<Seat*>(self)->Capabilities(capabilities); },
    [](void*, wl_seat*, const char*) {},
};

// The entries follow the protocol's order of events, and the empty ones at the end fill the slots
// of events that are not needed. The handlers after enter rely on `pointerOn_`, which enter sets
// and leave clears.
const wl_pointer_listener Seat::kPointerListener = {
    // enter: where the pointer already is, which is no movement of the user's.
    [](void* self, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
      auto* seat = static_cast<Seat*>(self);
      // Null when the surface is not a Sheet's; motion, buttons and wheel are then dropped until
      // the next enter.
      seat->pointerOn_ = Sheet::FromSurface(surface);
      // Stored before ApplyPointer, which has to name this enter's serial when it sets the cursor.
      seat->enterSerial_ = serial;
      seat->ApplyPointer();
      seat->PointerAt(x, y, true);
    },
    [](void* self, wl_pointer*, std::uint32_t, wl_surface*) { static_cast<Seat*>(self)->pointerOn_ = nullptr; },
    [](void* self, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
      static_cast<Seat*>(self)->PointerAt(x, y, false);
    },
    [](void* self, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button, std::uint32_t state) {
      auto* seat = static_cast<Seat*>(self);
      WaylandInputSink* sink = seat->owner_.Sink();
      if (seat->pointerOn_ == nullptr || sink == nullptr) return;
      // Any other button is a button too.
      const auto which = button == BTN_LEFT    ? WaylandInputSink::Button::kLeft
                         : button == BTN_RIGHT ? WaylandInputSink::Button::kRight
                                               : WaylandInputSink::Button::kMiddle;
      sink->ButtonChanged(seat->pointerOn_->Id(), which, state == WL_POINTER_BUTTON_STATE_PRESSED);
    },
    [](void* self, wl_pointer*, std::uint32_t, std::uint32_t axis, wl_fixed_t value) {
      auto* seat = static_cast<Seat*>(self);
      WaylandInputSink* sink = seat->owner_.Sink();
      if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL || seat->pointerOn_ == nullptr || sink == nullptr) return;
      // Touchpads and fine wheels send parts of a notch, so the distance adds up across events
      // until it makes a whole one.
      seat->wheel_ += wl_fixed_to_double(value);
      // The cast cuts toward zero, so both directions behave alike: 25.0 gives 2 notches and
      // leaves 5.0, -25.0 gives -2 and leaves -5.0.
      const int notches = static_cast<int>(seat->wheel_ / kNotch);
      if (notches == 0) return;
      seat->wheel_ -= notches * kNotch;
      // Down the screen is a positive axis value and a negative wheel turn.
      sink->Wheel(seat->pointerOn_->Id(), -notches);
    },
    [](void*, wl_pointer*) {},
    [](void*, wl_pointer*, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
};

// The keymap event comes with a file descriptor that is now the client's; Keymap closes it on
// every path.
const wl_keyboard_listener Seat::kKeyboardListener = {
    [](void* self, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
      static_cast<Seat*>(self)->Keymap(format, fd, size);
    },
    [](void* self, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
      auto* seat = static_cast<Seat*>(self);
      Sheet* sheet = Sheet::FromSurface(surface);
      if (sheet != nullptr && seat->owner_.Sink() != nullptr) seat->owner_.Sink()->KeyboardEntered(sheet->Id());
    },
    [](void* self, wl_keyboard*, std::uint32_t, wl_surface* surface) {
      auto* seat = static_cast<Seat*>(self);
      // The surface may already be gone when the leave arrives; FromSurface answers null for that.
      Sheet* sheet = Sheet::FromSurface(surface);
      if (sheet != nullptr && seat->owner_.Sink() != nullptr) seat->owner_.Sink()->KeyboardLeft(sheet->Id());
    },
    [](void* self, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key, std::uint32_t state) {
      auto* seat = static_cast<Seat*>(self);
      WaylandInputSink* sink = seat->owner_.Sink();
      if (sink == nullptr) return;
      // XKB numbers keys 8 above evdev. Without a keymap a key still counts as some key.
      const xkb_keysym_t sym = seat->state_ != nullptr ? xkb_state_key_get_one_sym(seat->state_, key + 8) : 0;
      // The query answers -1 when the keymap has no such modifier, so only a value above 0 counts
      // as held.
      const bool alt = seat->state_ != nullptr &&
                       xkb_state_mod_name_is_active(seat->state_, XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0;
      const bool control = seat->state_ != nullptr &&
                           xkb_state_mod_name_is_active(seat->state_, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0;
      // The evdev code goes along with the symbol, so a key is still told apart when the symbol is
      // 0: without a keymap, evdev key 30 arrives as symbol 0 and code 30.
      sink->Key(sym, key, state == WL_KEYBOARD_KEY_STATE_PRESSED, alt, control);
    },
    [](void* self, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
       std::uint32_t group) {
      auto* seat = static_cast<Seat*>(self);
      // This event is the only thing that moves the XKB state; key presses are not fed into it.
      // The compositor sends a single effective layout, which goes in as the locked one, with the
      // other two layout arguments left 0.
      if (seat->state_ != nullptr) xkb_state_update_mask(seat->state_, depressed, latched, locked, 0, 0, group);
    },
    [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
};

// Pointer and keyboard are not made here but in Capabilities, once the compositor has said what
// the seat has. Without an XKB context the seat still works, and Keymap then turns every keymap
// down.
Seat::Seat(Connection& owner, wl_seat* seat) : owner_(owner), seat_(seat) {
  xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  wl_seat_add_listener(seat_, &kSeatListener, this);
}

// The seat owns these proxies. Pointer and keyboard carry `this` as listener data, so they must
// not outlive it.
Seat::~Seat() {
  if (pointer_ != nullptr) wl_pointer_destroy(pointer_);
  if (keyboard_ != nullptr) wl_keyboard_destroy(keyboard_);
  if (state_ != nullptr) xkb_state_unref(state_);
  if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
  if (xkb_ != nullptr) xkb_context_unref(xkb_);
  wl_seat_destroy(seat_);
}

// A pointer or keyboard that comes (a device plugged in) or goes.
void Seat::Capabilities(std::uint32_t capabilities) {
  // The event carries the full set of devices, not a change, so each bit is compared with what is
  // already held. A repeated event with the same set does nothing.
  const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  if (pointer && pointer_ == nullptr) {
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &kPointerListener, this);
  } else if (!pointer && pointer_ != nullptr) {
    wl_pointer_destroy(pointer_);
    pointer_ = nullptr;
    // A destroyed proxy delivers no leave event, so the sheet is let go of here.
    pointerOn_ = nullptr;
  }
  if (keyboard && keyboard_ == nullptr) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
  } else if (!keyboard && keyboard_ != nullptr) {
    wl_keyboard_destroy(keyboard_);
    keyboard_ = nullptr;
  }
}

// Rounds down rather than toward zero, so that a position just outside the left or top edge stays
// outside: 10.5 becomes 10, and -0.5 becomes -1 instead of 0.
void Seat::PointerAt(wl_fixed_t x, wl_fixed_t y, bool entered) {
  WaylandInputSink* sink = owner_.Sink();
  if (pointerOn_ == nullptr || sink == nullptr) return;
  int px = static_cast<int>(std::floor(wl_fixed_to_double(x)));
  int py = static_cast<int>(std::floor(wl_fixed_to_double(y)));
  owner_.InCover(*pointerOn_, px, py);
  sink->PointerAt(pointerOn_->Id(), px, py, entered);
}

// The wish is kept even with no pointer on a sheet; the next enter applies it.
void Seat::ShowPointer(bool shown) {
  pointerShown_ = shown;
  ApplyPointer();
}

// A hidden pointer is a null cursor image, set again on each enter as the protocol wants. A shown
// one is left as the compositor draws it.
void Seat::ApplyPointer() {
  if (pointer_ != nullptr && pointerOn_ != nullptr && !pointerShown_) {
    wl_pointer_set_cursor(pointer_, enterSerial_, nullptr, 0, 0);
  }
}

// Must be called before a sheet is deleted: the button, wheel and motion handlers dereference
// `pointerOn_`.
void Seat::Forget(const Sheet* sheet) {
  if (pointerOn_ == sheet) pointerOn_ = nullptr;
}

// Compiles the keyboard's layout and swaps it in only when that worked; on any failure the former
// keymap and state stay in use.
void Seat::Keymap(std::uint32_t format, int fd, std::uint32_t size) {
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || xkb_ == nullptr) {
    close(fd);
    return;
  }
  void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  // The mapping keeps the memory reachable without the descriptor.
  close(fd);
  if (text == MAP_FAILED) return;
  // The text need not end in a zero within `size`; it is read no further.
  const char* chars = static_cast<const char*>(text);
  xkb_keymap* keymap = xkb_keymap_new_from_buffer(xkb_, chars, strnlen(chars, size), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                  XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(text, size);
  if (keymap == nullptr) return;
  // A state belongs to one keymap, so both are replaced together. The new state has no modifiers
  // held until the next modifiers event fills it.
  if (state_ != nullptr) xkb_state_unref(state_);
  if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = xkb_state_new(keymap_);
}

}  // namespace wayland_detail
