#include "platform/ddraw/sdl/x_shared_images.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

namespace {

// How long a put may go unanswered before we stop waiting for it: a server that has dropped the
// event must not stop the show.
constexpr int kCompletionWaitMs = 1000;

// Our pixels: 32-bit words, red, green and blue in bits 16-23, 8-15 and 0-7, least byte first.
bool TakesOurPixels(const xcb_setup_t* setup, xcb_visualid_t visualId, std::uint8_t depth) {
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  bool wordPerPixel = false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem > 0; xcb_format_next(&f)) {
    if (f.data->depth == depth) wordPerPixel = f.data->bits_per_pixel == 32;
  }
  if (!wordPerPixel) return false;
  for (auto s = xcb_setup_roots_iterator(setup); s.rem > 0; xcb_screen_next(&s)) {
    for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem > 0; xcb_depth_next(&d)) {
      if (d.data->depth != depth) continue;
      for (auto v = xcb_depth_visuals_iterator(d.data); v.rem > 0; xcb_visualtype_next(&v)) {
        if (v.data->visual_id != visualId) continue;
        // SDL gives its own windows a DirectColor visual where the server has one, with a colour
        // map that leaves every value as it is: pixels there mean what they mean in TrueColor,
        // as they do in SDL's window surface.
        const bool mapped = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR || v.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR;
        return mapped && v.data->red_mask == 0xFF0000u && v.data->green_mask == 0xFF00u && v.data->blue_mask == 0xFFu;
      }
    }
  }
  return false;
}

}  // namespace

// One image in shared memory, attached by the server.
struct SharedSegment {
  xcb_shm_seg_t id = 0;
  void* address = nullptr;
  std::size_t bytes = 0;
  int pending = 0;                // puts whose completion (or error) has not come yet
  std::uint64_t lastPut = 0;      // the sequence number of the last put
};

struct XSharedImages::Connection {
  xcb_connection_t* x = nullptr;
  xcb_window_t window = 0;
  xcb_gcontext_t gc = 0;
  std::uint8_t depth = 0;
  std::uint8_t shmEvents = 0;  // the extension's first event number
  std::uint8_t shmRequests = 0;
  std::array<SharedSegment, 2> images;
  int width = 0;
  int height = 0;
  int windowWidth = 0;
  int windowHeight = 0;
  bool exposed = false;
  int turn = 0;     // the image Next hands out
  int last = -1;    // the image put last
  int lastX = 0;
  int lastY = 0;
  bool broken = false;

  ~Connection() {
    Settle();
    for (SharedSegment& s : images) Drop(s);
    if (gc != 0) xcb_free_gc(x, gc);
    xcb_disconnect(x);
  }

  // Makes both images of this size; false when the server would not attach them.
  bool Make(int w, int h) {
    Settle();
    for (SharedSegment& s : images) Drop(s);
    width = height = 0;
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    for (SharedSegment& s : images) {
      const int shmId = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
      if (shmId < 0) return false;
      s.address = shmat(shmId, nullptr, 0);
      if (s.address == reinterpret_cast<void*>(-1)) {
        s.address = nullptr;
        shmctl(shmId, IPC_RMID, nullptr);
        return false;
      }
      s.bytes = bytes;
      s.id = xcb_generate_id(x);
      xcb_generic_error_t* error =
          xcb_request_check(x, xcb_shm_attach_checked(x, s.id, static_cast<std::uint32_t>(shmId), 1));
      // Once both sides have it, the segment goes when both let it go, also if we are killed.
      shmctl(shmId, IPC_RMID, nullptr);
      if (error != nullptr) {
        std::free(error);
        s.id = 0;
        return false;
      }
    }
    width = w;
    height = h;
    return true;
  }

  void Drop(SharedSegment& s) {
    if (s.id != 0) xcb_shm_detach(x, s.id);
    if (s.address != nullptr) shmdt(s.address);
    s = SharedSegment{};
  }

  // Waits until the server is done with every image.
  void Settle() {
    for (SharedSegment& s : images) WaitFor(s);
  }

  void WaitFor(SharedSegment& s) {
    while (s.pending > 0 && !broken) {
      xcb_generic_event_t* event = xcb_poll_for_event(x);
      if (event == nullptr) {
        if (xcb_connection_has_error(x) != 0) {
          broken = true;
          break;
        }
        pollfd connection{xcb_get_file_descriptor(x), POLLIN, 0};
        if (poll(&connection, 1, kCompletionWaitMs) == 0) {
          for (SharedSegment& each : images) each.pending = 0;
        }
        continue;
      }
      Take(event);
      std::free(event);
    }
  }

  // Everything the server has sent, without waiting.
  void Drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      Take(event);
      std::free(event);
    }
    if (xcb_connection_has_error(x) != 0) broken = true;
  }

  void Take(const xcb_generic_event_t* event) {
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_CONFIGURE_NOTIFY) {
      const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
      if (configure->window == window) {
        windowWidth = configure->width;
        windowHeight = configure->height;
      }
    } else if (type == XCB_EXPOSE) {
      exposed = true;
    } else if (type == shmEvents + XCB_SHM_COMPLETION) {
      const auto* done = reinterpret_cast<const xcb_shm_completion_event_t*>(event);
      for (SharedSegment& s : images) {
        if (s.id == done->shmseg && s.pending > 0) --s.pending;
      }
    } else if (type == 0) {
      // A put that failed (the window went) sends no completion: its error stands for it.
      const auto* error = reinterpret_cast<const xcb_generic_error_t*>(event);
      if (error->major_code == shmRequests && error->minor_code == XCB_SHM_PUT_IMAGE) {
        for (SharedSegment& s : images) {
          if (s.pending > 0 && s.lastPut == error->full_sequence) s.pending = 0;
        }
      }
    }
  }

  void PutImage(SharedSegment& s, int x0, int y0) {
    const xcb_void_cookie_t put = xcb_shm_put_image(
        x, window, gc, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0, 0,
        static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), static_cast<std::int16_t>(x0),
        static_cast<std::int16_t>(y0), depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 1, s.id, 0);
    s.lastPut = put.sequence;
    ++s.pending;
    xcb_flush(x);
  }
};

std::unique_ptr<XSharedImages> XSharedImages::ForWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto connection = std::make_unique<Connection>();
  connection->x = xcb_connect(XDisplayString(info.info.x11.display), nullptr);
  xcb_connection_t* x = connection->x;
  if (xcb_connection_has_error(x) != 0) return nullptr;
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(x, &xcb_shm_id);
  if (shm == nullptr || shm->present == 0) return nullptr;
  connection->shmEvents = shm->first_event;
  connection->shmRequests = shm->major_opcode;
  connection->window = static_cast<xcb_window_t>(info.info.x11.window);
  // Our own watch on the window, beside whatever its owner and SDL select.
  const std::uint32_t events[] = {XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
  xcb_change_window_attributes(x, connection->window, XCB_CW_EVENT_MASK, events);

  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, connection->window), nullptr);
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, connection->window), nullptr);
  const bool usable = geometry != nullptr && attributes != nullptr &&
                      TakesOurPixels(xcb_get_setup(x), attributes->visual, geometry->depth);
  if (geometry != nullptr) {
    connection->depth = geometry->depth;
    connection->windowWidth = geometry->width;
    connection->windowHeight = geometry->height;
  }
  std::free(geometry);
  std::free(attributes);
  if (!usable) return nullptr;

  connection->gc = xcb_generate_id(x);
  const std::uint32_t values[] = {0, 0};  // black (TrueColor), and no exposure events for our puts
  xcb_create_gc(x, connection->gc, connection->window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
  // The attach is what fails on a display elsewhere: try it now, with the smallest image.
  if (!connection->Make(1, 1)) return nullptr;
  return std::unique_ptr<XSharedImages>(new XSharedImages(std::move(connection)));
}

XSharedImages::XSharedImages(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

XSharedImages::~XSharedImages() = default;

void XSharedImages::Watch(int& width, int& height, bool& exposed) {
  Connection& c = *connection_;
  c.Drain();
  width = c.windowWidth;
  height = c.windowHeight;
  exposed = c.exposed;
  c.exposed = false;
}

XSharedImages::Image XSharedImages::Next(int width, int height) {
  Connection& c = *connection_;
  if (c.broken || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return {nullptr, 0};
  if ((width != c.width || height != c.height) && !c.Make(width, height)) return {nullptr, 0};
  SharedSegment& image = c.images[static_cast<std::size_t>(c.turn)];
  c.WaitFor(image);
  return {static_cast<std::uint32_t*>(image.address), static_cast<std::size_t>(width) * 4};
}

void XSharedImages::Put(int x, int y) {
  Connection& c = *connection_;
  if (c.broken || c.width == 0) return;
  c.PutImage(c.images[static_cast<std::size_t>(c.turn)], x, y);
  c.last = c.turn;
  c.lastX = x;
  c.lastY = y;
  c.turn ^= 1;
}

void XSharedImages::PutAgain() {
  Connection& c = *connection_;
  if (c.broken || c.last < 0 || c.width == 0) return;
  c.PutImage(c.images[static_cast<std::size_t>(c.last)], c.lastX, c.lastY);
}

void XSharedImages::FillAround(int x, int y, int width, int height) {
  Connection& c = *connection_;
  c.Drain();  // the window's size as the server has it now
  if (c.broken) return;
  const int windowWidth = c.windowWidth;
  const int windowHeight = c.windowHeight;
  auto rect = [](int left, int top, int w, int h) {
    return xcb_rectangle_t{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                           static_cast<std::uint16_t>(w > 0 ? w : 0), static_cast<std::uint16_t>(h > 0 ? h : 0)};
  };
  const xcb_rectangle_t bars[] = {
      rect(0, 0, windowWidth, y),                                              // above
      rect(0, y + height, windowWidth, windowHeight - y - height),             // below
      rect(0, y, x, height),                                                   // left
      rect(x + width, y, windowWidth - x - width, height),                     // right
  };
  if (width <= 0 || height <= 0) {
    const xcb_rectangle_t all = rect(0, 0, windowWidth, windowHeight);
    xcb_poly_fill_rectangle(c.x, c.window, c.gc, 1, &all);
  } else {
    xcb_poly_fill_rectangle(c.x, c.window, c.gc, 4, bars);
  }
  xcb_flush(c.x);
}
