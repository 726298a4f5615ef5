// Cursors and icons from the program's resources, and the pointer's shape.
#include <stb_image.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "platform/win/event_source.h"
#include "platform/win/icon_object.h"
#include "platform/win/icon_pictures.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"

namespace winsys {
namespace {

// Handles live as long as the program, so one loaded earlier stays valid however often the same
// picture is asked for again.
std::vector<std::unique_ptr<IconObject>> g_loaded;
// Counts only once g_cursorChosen is set; null then means that no pointer was wanted.
HCURSOR g_cursor = nullptr;
bool g_cursorChosen = false;
// The pointer is visible from 0 upwards. Two hiding calls lead to -2, and two showing calls are
// needed to bring it back.
int g_showCount = 0;

// Makes one object per id, so equal ids give equal handles and SetCursor can compare them. The
// object holds no pixels, which is why FillImage refuses it.
IconObject* SystemCursor(WORD id) {
  for (const auto& each : g_loaded)
    if (each->systemCursor == id) return each.get();
  auto made = std::make_unique<IconObject>();
  made->systemCursor = id;
  g_loaded.push_back(std::move(made));
  return g_loaded.back().get();
}

// Answers null when the resource is missing, empty or cannot be decoded. Loaded pictures are
// matched by their bytes, not by name, so two names for the same data share a handle. A cursor and
// an icon never share one, since only the cursor gets a hot spot.
IconObject* FromResource(HINSTANCE instance, LPCSTR name, LPCSTR type, bool centreHotSpot) {
  HRSRC found = FindResourceA(instance, name, type);
  HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
  const auto* bytes = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
  const DWORD size = found ? SizeofResource(instance, found) : 0;
  if (!bytes || size == 0) return nullptr;
  const std::vector<BYTE> resource(bytes, bytes + size);
  for (const auto& each : g_loaded)
    if (!each->systemCursor && each->isCursor == centreHotSpot && each->png == resource)
      return each.get();

  // A cursor is one picture; an icon may hold several sizes.
  const std::vector<IconPicture> pictures = IconPictures(resource);
  if (pictures.empty() || (centreHotSpot && pictures.size() != 1)) return nullptr;
  std::vector<IconObject::Picture> decoded(pictures.size());
  // One unreadable picture rejects the whole icon.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    if (!DecodePicture(pictures[i].png, decoded[i])) return nullptr;
  const IconPicture* standard = PictureToFit(pictures, kStandardIconSize, kStandardIconSize);
  // The chosen entry points into pictures, so its distance from the start is also the index of its
  // decoded form.
  const IconObject::Picture& shown = decoded[static_cast<std::size_t>(standard - pictures.data())];
  auto made = std::make_unique<IconObject>();
  made->width = shown.width;
  made->height = shown.height;
  made->rgba = shown.rgba;
  if (!centreHotSpot) made->sizes = std::move(decoded);
  // Cursor pictures hold no hot spot of their own; the program's cursor aims with its centre.
  made->isCursor = centreHotSpot;
  // Whole-number halves: 32 x 32 aims at (16, 16), and so does 33 x 33.
  if (centreHotSpot) made->hotSpot = {made->width / 2, made->height / 2};
  made->png = resource;
  g_loaded.push_back(std::move(made));
  return g_loaded.back().get();
}

}  // namespace

// Writes to its result only on success. The length is checked first, since the signature
// comparison reads eight bytes and the decoder takes the length as an int.
bool DecodePicture(std::span<const BYTE> bytes, IconObject::Picture& into) {
  // The pictures are PNGs; the decoder would take a dozen other forms too, and some of them (a
  // bare "P5") as a picture of no pixels at all.
  static constexpr BYTE kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < sizeof kPngSignature || bytes.size() > static_cast<std::size_t>(INT32_MAX) ||
      !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin()))
    return false;
  int width = 0, height = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, which the byte count below relies on.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!pixels) return false;
  if (width <= 0 || height <= 0) {
    stbi_image_free(pixels);
    return false;
  }
  into.width = width;
  into.height = height;
  into.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  stbi_image_free(pixels);
  return true;
}

namespace {

bool FillImage(const IconObject* icon, IconImage* image) {
  if (!icon || icon->systemCursor || !image) return false;
  *image = {icon->width, icon->height, icon->hotSpot, icon->rgba.data()};
  return true;
}

// Passes g_cursor as it stands, without the arrow GetCursor falls back on, so callers must set it
// first.
void Announce() { CurrentEventSource().CursorChanged(g_cursor, g_showCount >= 0); }

}  // namespace

// Loaded pictures are kept, so handles given out earlier still work, and the event source is not
// told.
void ResetCursor() {
  g_cursorChosen = false;
  g_cursor = nullptr;
  g_showCount = 0;
}

}  // namespace winsys

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (!name) return nullptr;
  if (!instance) {
    // These names are small numbers cast to pointers, so they are compared as pointers and never
    // read as text.
    const bool known = name == IDC_ARROW || name == IDC_WAIT || name == IDC_CROSS;
    return known ? winsys::SystemCursor(RESOURCE_ID(name)) : nullptr;
  }
  return winsys::FromResource(instance, name, RT_CURSOR, true);
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  if (!instance || !name) return nullptr;
  return winsys::FromResource(instance, name, RT_ICON, false);
}

BOOL GetIconImage(HICON icon, IconImage* image) { return winsys::FillImage(winsys::IconOf(icon), image); }

BOOL GetCursorImage(HCURSOR cursor, IconImage* image) { return winsys::FillImage(winsys::IconOf(cursor), image); }

HCURSOR GetCursor() {
  if (!winsys::g_cursorChosen) return LoadCursorA(nullptr, IDC_ARROW);
  return winsys::g_cursor;
}

HCURSOR SetCursor(HCURSOR cursor) {
  // Must be read before the flag is set, or the first call would answer null instead of the arrow.
  const HCURSOR previous = GetCursor();
  winsys::g_cursorChosen = true;
  winsys::g_cursor = cursor;
  // Setting the same shape again tells the event source nothing, even on the first call if that
  // sets the arrow.
  if (previous != cursor) winsys::Announce();
  return previous;
}

int ShowCursor(BOOL show) {
  // Turns the implied arrow into a chosen one; otherwise Announce would pass null, which means a
  // hidden pointer.
  winsys::g_cursor = GetCursor();
  winsys::g_cursorChosen = true;
  winsys::g_showCount += show ? 1 : -1;
  winsys::Announce();
  return winsys::g_showCount;
}
