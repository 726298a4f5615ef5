// A user of the system's dialogs, on a thread of its own while the test's thread runs them: it
// looks at the windows as the system has them and acts through the system's own input. Plain
// types only, so that tests holding the dialog manager's headers can use it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace screen_user {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Rect&) const = default;
};

std::string Describe(const Rect& r);

// Takes the quit message waiting for the calling thread: its code, or -1 when there is none.
int TakeQuitMessage();

// One child window of a dialog, as the system has it.
struct Control {
  std::uintptr_t window = 0;
  std::string windowClass;  // upper case
  std::string text;
  unsigned long style = 0;
  int id = 0;
  Rect rect;  // in the dialog's client area
};

enum class Key { Tab, Space, Enter, Escape };

class User {
 public:
  // Starts the user, who runs `steps` and then closes whatever window of the test's thread is
  // still up, so that a failed step cannot leave the test's thread waiting in a dialog.
  explicit User(std::function<void(User&)> steps);
  ~User();  // waits for the user to be done

  // Waits, a few seconds at most, until `done` holds; the user's own windows are served meanwhile.
  bool WaitFor(const std::function<bool()>& done);
  // The visible top-level window of the test's thread with this caption once it is the one the
  // keyboard goes to; 0 when none came.
  std::uintptr_t WaitForDialog(const std::string& caption);
  bool WaitGone(std::uintptr_t window);

  std::string ClassOf(std::uintptr_t window) const;
  std::vector<Control> Controls(std::uintptr_t dialog) const;
  // The window's frame, and its client area, in screen pixels.
  Rect WindowRect(std::uintptr_t window) const;
  Rect ClientRect(std::uintptr_t window) const;
  // Dialog units to pixels by the system's own measure of that dialog.
  Rect DialogUnits(std::uintptr_t dialog, Rect units) const;
  std::uintptr_t Owner(std::uintptr_t window) const;
  bool Enabled(std::uintptr_t window) const;
  bool Checked(std::uintptr_t control) const;
  // The id of the control that has the keyboard focus in the test's thread; 0 for none.
  int FocusId() const;
  // The screen's pixels in that part of it, 0xRRGGBB, row after row.
  std::vector<std::uint32_t> Pixels(Rect part) const;
  // The colour of a dialog's face, 0xRRGGBB.
  std::uint32_t FaceColour() const;

  // A mouse click on a button.
  void Click(std::uintptr_t control);
  // A key pressed and let go, with Shift held when asked; a held key is pressed `repeats` more
  // times before it is let go, as the keyboard repeats it.
  void Press(Key key, bool shift = false, int repeats = 0);
  // The close button of the window's frame.
  void CloseButton(std::uintptr_t window);
  // A top-level window of the user's own thread, as another program's would be.
  std::uintptr_t MakeWindow();
  // The program asked to end, as when the system ends the session: a quit message for the
  // test's thread.
  void PostQuit(int code);

 private:
  void Serve() const;

  unsigned long testThread_;
  std::thread thread_;
};

}  // namespace screen_user
