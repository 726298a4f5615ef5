// The protocol objects behind wayland_display.h, shared by its parts: the connection with its
// outputs and covers (wayland_display.cpp), one surface with its role and buffers
// (wayland_sheet.cpp), the seat's input (wayland_seat.cpp). Only those include this.
#pragma once

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fractional-scale-v1-client-protocol.h"
#include "platform/win/wayland/wayland_display.h"
#include "viewporter-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace wayland_detail {

class Connection;

// Monotonic nanoseconds, which the waits for the compositor count in.
std::uint64_t NowNanoseconds();

struct Output {
  Connection* owner = nullptr;
  wl_output* output = nullptr;
  std::uint32_t name = 0;  // the registry's
  std::string connector;
  int x = 0;  // where it lies among the outputs, logical
  int y = 0;
  int modeWidth = 0;  // pixels
  int modeHeight = 0;
  int refreshMilliHz = 0;
  int scale = 1;
  bool done = false;  // its first description is complete
  int LogicalWidth() const { return modeWidth / (scale > 0 ? scale : 1); }
  int LogicalHeight() const { return modeHeight / (scale > 0 ? scale : 1); }
};

enum class SheetRole {
  kOverlay,     // layer surface on the overlay layer, keyboard taken (show) or not (black)
  kBackground,  // layer surface on the background layer, no input
  kFullScreen,  // full-screen toplevel
  kWindow,      // plain toplevel
};

// One shm buffer: a memory file shared with the compositor. Fresh memory reads as zero, which is
// black in XRGB, so a black surface never touches its pixels.
struct ShmBuffer {
  wl_buffer* buffer = nullptr;
  void* data = nullptr;
  std::size_t size = 0;
  int width = 0;
  int height = 0;
  int stride = 0;
  bool busy = false;   // the compositor holds it
  bool stale = false;  // of an old size: goes when the compositor lets it go
  std::uint64_t layout = 0;
  ~ShmBuffer();
};

// One surface of a cover or window. The show's sheet is what the presenter draws on; a black
// sheet shows one buffer of zeros at its size.
class Sheet final : public WaylandCanvas {
 public:
  Sheet(Connection& owner, int id, SheetRole role, bool show, Output* output, const std::string& title);
  ~Sheet() override;
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  int Id() const { return id_; }
  bool Show() const { return show_; }
  Output* On() const { return output_; }
  void ForgetOutput(const Output* output);
  bool Configured() const { return configured_; }
  bool Entered() const { return entered_ != nullptr; }
  Output* EnteredOutput() const { return entered_; }
  wl_surface* Surface() const { return surface_; }
  // Shows black at its size once configured, and from then on after each change of size.
  void Map();
  void SetWindowSize(int width, int height);
  void SetTitle(const std::string& title);
  // The output's scale or the fractional one changed: black again at the new pixel size.
  void ScaleChanged();

  bool NextBuffer(Buffer& out) override;
  void Commit(int x, int y, int width, int height) override;
  void RequestFrame() override;
  bool WaitForFrame(std::uint64_t deadline) override;
  bool FrameDue() const override { return frame_ == nullptr; }
  int RefreshMilliHz() const override;

  // The sheet's surface from the compositor's events, null for a surface that is not one.
  static Sheet* FromSurface(wl_surface* surface);

 private:
  static const wl_surface_listener kSurfaceListener;
  static const zwlr_layer_surface_v1_listener kLayerListener;
  static const xdg_surface_listener kXdgSurfaceListener;
  static const xdg_toplevel_listener kToplevelListener;
  static const wp_fractional_scale_v1_listener kFractionalListener;
  static const wl_callback_listener kFrameListener;
  static const wl_buffer_listener kBufferListener;

  void Configure(int width, int height);
  int PixelWidth() const;
  int PixelHeight() const;
  int IntegerScale() const;
  ShmBuffer* MakeBuffer(int width, int height);
  void ShowBlack();
  void DropStaleBuffers();

  Connection& owner_;
  int id_;
  SheetRole role_;
  bool show_;
  Output* output_;   // the output it was made for; null: the compositor's choice
  Output* entered_ = nullptr;  // the output it is on, as the compositor said
  wl_surface* surface_ = nullptr;
  zwlr_layer_surface_v1* layer_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  wp_fractional_scale_v1* fractional_ = nullptr;
  int scale120_ = 0;  // the fractional scale the compositor prefers, in 120ths; 0: none said
  int width_ = 0;     // logical
  int height_ = 0;
  int windowWidth_ = 0;  // what a plain window asks for when the compositor leaves it free
  int windowHeight_ = 0;
  int toplevelWidth_ = 0;  // from the toplevel's configure, taken with the surface's
  int toplevelHeight_ = 0;
  bool configured_ = false;
  bool mapWanted_ = false;
  bool drawn_ = false;  // the presenter has shown a picture at the current size
  int scaleSet_ = 1;    // the buffer scale last told to the compositor
  int destinationWidth_ = 0;  // the viewport's, last told
  int destinationHeight_ = 0;
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;
  ShmBuffer* taken_ = nullptr;  // given by NextBuffer, not yet committed
  wl_callback* frame_ = nullptr;
};

// The seat's pointer and keyboard, their events turned into the sink's calls.
class Seat {
 public:
  Seat(Connection& owner, wl_seat* seat);
  ~Seat();
  Seat(const Seat&) = delete;
  Seat& operator=(const Seat&) = delete;
  void ShowPointer(bool shown);
  // A sheet goes: events still on their way for its surface find nothing.
  void Forget(const Sheet* sheet);

 private:
  static const wl_seat_listener kSeatListener;
  static const wl_pointer_listener kPointerListener;
  static const wl_keyboard_listener kKeyboardListener;

  void Capabilities(std::uint32_t capabilities);
  void PointerAt(wl_fixed_t x, wl_fixed_t y, bool entered);
  void ApplyPointer();
  void Keymap(std::uint32_t format, int fd, std::uint32_t size);

  Connection& owner_;
  wl_seat* seat_;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  Sheet* pointerOn_ = nullptr;
  std::uint32_t enterSerial_ = 0;
  bool pointerShown_ = true;
  xkb_context* xkb_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  double wheel_ = 0;  // scrolled since the last notch
};

// What the sheets and the seat need of the connection.
class Connection {
 public:
  virtual ~Connection() = default;
  virtual wl_compositor* Compositor() = 0;
  virtual wl_shm* Shm() = 0;
  virtual zwlr_layer_shell_v1* LayerShell() = 0;
  virtual xdg_wm_base* WmBase() = 0;
  virtual wp_viewporter* Viewporter() = 0;
  virtual wp_fractional_scale_manager_v1* FractionalScale() = 0;
  virtual Output* OutputOf(wl_output* output) = 0;
  virtual WaylandInputSink* Sink() = 0;
  // A position on a sheet, in the coordinates of its cover's show.
  virtual void InCover(const Sheet& sheet, int& x, int& y) = 0;
  // A black sheet the compositor closed (its output went): it goes.
  virtual void SheetClosed(Sheet& sheet) = 0;
  // Its first description is complete, or a later change of it.
  virtual void OutputDone(Output& output) = 0;
  // One wait for the compositor, as WaylandDisplay::Wait.
  virtual bool WaitOnce(int timeoutMs) = 0;
  virtual bool IsGone() const = 0;
};

}  // namespace wayland_detail
