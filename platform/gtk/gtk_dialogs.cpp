/*
 * Shows dialogs as GTK 3 windows and hands the user's input back to the dialog as clicks, keys and
 * close requests. The backend starts GTK on first use and makes one view per dialog; the view
 * builds its window and widgets from the layout and keeps them by control index, which names a
 * control in calls both ways. RunModal blocks in a main loop while the signal handlers call
 * DialogEvents, and EndModal stops that loop. A close button or a termination signal only asks the
 * dialog to close; the window goes when the view is destroyed.
 */
#include "platform/gtk/gtk_dialogs.h"

// The window-system headers come first: GLib defines TRUE and FALSE as macros, and after them
// those still mean what they meant.
#include "platform/framework/dialog_backend.h"
#include "platform/win/posix/signal_descriptor.h"
#include "platform/win/window.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {
// An icon's picture, made smaller when it would not fit its place; null when unreadable.
GdkPixbuf* LoadIcon(std::span<const BYTE> png, int maxWidth, int maxHeight) {
  // The caller owns the reference returned and must drop it.
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  GdkPixbuf* pixbuf = nullptr;
  // Both calls have to succeed: data that is cut short may be found out only at the close.
  if (gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    // The loader owns the picture, so without a reference of our own it would go with the loader
    // below.
    if (pixbuf) g_object_ref(pixbuf);
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
  if (!pixbuf) return nullptr;
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  // A limit of 0 means no limit, which is how the window icons keep their full size.
  if (maxWidth > 0 && maxHeight > 0 && (width > maxWidth || height > maxHeight)) {
    // The tighter side decides, so the proportions hold: 64 x 32 into a 32 x 32 place gives
    // min(0.5, 1.0) = 0.5, hence 32 x 16. The lower bound of 1 matters for thin pictures: 200 x 2
    // into 20 x 20 would otherwise come out 20 x 0.
    const double scale = std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    GdkPixbuf* smaller = gdk_pixbuf_scale_simple(pixbuf, std::max(1, static_cast<int>(width * scale)),
                                                 std::max(1, static_cast<int>(height * scale)), GDK_INTERP_BILINEAR);
    g_object_unref(pixbuf);
    pixbuf = smaller;
  }
  return pixbuf;
}

// The program's own icon.
constexpr WORD kProgramIcon = 128;

// The theme's buttons are taller than a dialog's 14 units allow; trimmed to the label's height
// they keep the theme's look and fit the places the template gives them.
constexpr const char* kDialogStyle =
    "window.flarnex-dialog button { min-height: 0; padding-top: 0; padding-bottom: 0; }\n"
    "window.flarnex-dialog checkbutton { min-height: 0; padding-top: 0; padding-bottom: 0; }\n";

#ifdef GDK_WINDOWING_X11
int EndOnLostDisplay(Display* /*display*/) {
  // Xlib ends the program when this returns, and GDK's own handler ends it without a word; with
  // the X server gone the dialog is cancelled, and a user is owed the reason.
  static constexpr char kLine[] = "flarnex: the dialog lost its display\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
  // Unlike exit, this runs no exit handlers or static destructors, which might use the dead
  // connection again.
  _exit(1);
}
#endif

// Starts GTK once, on the first call, and remembers the answer. A failed start is therefore not
// tried again, and its line on stderr appears once however many dialogs are asked for.
bool GtkReady() {
  static const bool ready = [] {
    if (!gtk_init_check(nullptr, nullptr)) {
      std::fprintf(stderr, "flarnex: cannot open the dialog: no display to show it on\n");
      return false;
    }
#ifdef GDK_WINDOWING_X11
    // After GDK's own, which it replaces.
    if (GDK_IS_X11_DISPLAY(gdk_display_get_default())) XSetIOErrorHandler(EndOnLostDisplay);
#endif
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, kDialogStyle, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen holds its own reference to the style provider.
    g_object_unref(css);
    // The program's icon marks its dialogs in the desktop's task list, at every size it holds.
    GList* sizes = nullptr;
    for (const IconPicture& picture : ProgramIconPictures(MAKEINTRESOURCEA(kProgramIcon)))
      if (GdkPixbuf* icon = LoadIcon(picture.png, 0, 0)) sizes = g_list_append(sizes, icon);
    if (sizes) gtk_window_set_default_icon_list(sizes);
    // GTK copies the list and takes its own references, so ours are dropped here; an empty list is
    // fine too.
    g_list_free_full(sizes, g_object_unref);
    return true;
  }();
  return ready;
}

// One dialog window and its controls. The view owns the window, and the window owns the widgets,
// so the pointers in widgets_ are borrowed. The owner view and the events object must outlive this
// one: handlers call the events object, and the destructor raises the owner's window.
class GtkDialogView final : public DialogView {
 public:
  GtkDialogView(const DialogLayout& layout, GtkDialogView* owner, DialogEvents& events)
      : owner_(owner), events_(events), widgets_(layout.dialog->controls.size(), nullptr),
        clickHandlers_(layout.dialog->controls.size(), 0) {
    const DialogTemplate& dialog = *layout.dialog;
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(window_);
    gtk_window_set_title(window, dialog.caption.c_str());
    gtk_style_context_add_class(gtk_widget_get_style_context(window_), "flarnex-dialog");
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_modal(window, TRUE);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a plain nonzero test
    // would give a title bar to a dialog that has only a border.
    gtk_window_set_decorated(window, (dialog.style & WS_CAPTION) == WS_CAPTION);
    gtk_window_set_deletable(window, (dialog.style & WS_SYSMENU) != 0);
    // A window that cannot be resized takes the size its content requests, which is the layout's
    // size set on the container below.
    gtk_window_set_resizable(window, FALSE);
    if (owner_) gtk_window_set_transient_for(window, GTK_WINDOW(owner_->window_));
    gtk_window_move(window, layout.rect.left, layout.rect.top);

    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_size_request(fixed, layout.rect.right - layout.rect.left, layout.rect.bottom - layout.rect.top);
    gtk_container_add(GTK_CONTAINER(window_), fixed);
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
      GtkWidget* widget = MakeControl(dialog.controls[i], layout.controls[i], layout.icons[i]);
      // The slot stays null instead of being left out, so later controls keep their indexes.
      if (!widget) continue;
      const RECT& r = layout.controls[i];
      // A size request is only a lower bound. The template's height holds for buttons because
      // kDialogStyle removes the theme's minimum height and vertical padding.
      gtk_widget_set_size_request(widget, r.right - r.left, r.bottom - r.top);
      gtk_fixed_put(GTK_FIXED(fixed), widget, r.left, r.top);
      widgets_[i] = widget;
      // The handler's id is kept so that SetCheck can block it; a control that is no tab stop
      // keeps 0.
      if (dialog.controls[i].IsTabStop())
        clickHandlers_[i] = g_signal_connect(widget, "clicked", G_CALLBACK(OnClickedSignal), this);
      if (dialog.controls[i].kind == DialogControlKind::DefPushButton) {
        // GTK accepts a widget as the window's default only once it can be one, so this comes
        // first.
        gtk_widget_set_can_default(widget, TRUE);
        gtk_window_set_default(window, widget);
      }
    }
    // Handlers connected this way run before GTK's own key handling, so a key they answer with
    // TRUE never reaches the focused widget.
    g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKeyPressSignal), this);
    g_signal_connect(window_, "key-release-event", G_CALLBACK(OnKeyReleaseSignal), this);
    g_signal_connect(window_, "focus-out-event", G_CALLBACK(OnFocusOutSignal), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(OnDeleteSignal), this);
    // Without a window manager nobody hands a new window the keyboard; take it once it is up.
    g_signal_connect(window_, "map-event", G_CALLBACK(OnMapSignal), this);
    // Shows the container and the controls in it, but not the window, which stays hidden until
    // RunModal presents it.
    gtk_widget_show_all(fixed);
  }

  ~GtkDialogView() override {
    // Destroys the child widgets too. The owner is raised only afterwards, so that the keyboard
    // goes back to the dialog underneath.
    gtk_widget_destroy(window_);
    if (owner_) gtk_window_present(GTK_WINDOW(owner_->window_));
  }

  void SetCheck(int index, bool checked) override {
    GtkWidget* widget = widgets_[static_cast<std::size_t>(index)];
    if (!widget || !GTK_IS_TOGGLE_BUTTON(widget)) return;
    // Setting a check box is not a click.
    const gulong handler = clickHandlers_[static_cast<std::size_t>(index)];
    // In GTK 3 a change made by set_active also emits "clicked", which would reach the dialog as
    // if the user had done it.
    g_signal_handler_block(widget, handler);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget), checked);
    g_signal_handler_unblock(widget, handler);
  }

  bool IsChecked(int index) const override {
    GtkWidget* widget = widgets_[static_cast<std::size_t>(index)];
    return widget && GTK_IS_TOGGLE_BUTTON(widget) && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget));
  }

  void SetFocus(int index) override {
    // A negative index, which Focus() gives for no control, changes nothing, and neither does a
    // control without a widget.
    if (index >= 0 && widgets_[static_cast<std::size_t>(index)])
      gtk_widget_grab_focus(widgets_[static_cast<std::size_t>(index)]);
  }

  int Focus() const override {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window_));
    const auto it = std::find(widgets_.begin(), widgets_.end(), focus);
    // The test of focus is needed although the search is done: with no focus the search looks for
    // null and would find the slot of a missing icon.
    return focus && it != widgets_.end() ? static_cast<int>(it - widgets_.begin()) : -1;
  }

  RECT Rect() const override {
    int x = 0, y = 0, width = 0, height = 0;
    gtk_window_get_position(GTK_WINDOW(window_), &x, &y);
    gtk_window_get_size(GTK_WINDOW(window_), &width, &height);
    return {x, y, x + width, y + height};
  }

  void MoveTo(POINT topLeft) override { gtk_window_move(GTK_WINDOW(window_), topLeft.x, topLeft.y); }

  void RunModal() override {
    // EndModal may come before the loop exists; without this check nothing would be left to end
    // the loop.
    if (ended_) return;
    gtk_window_present(GTK_WINDOW(window_));
    // A termination signal cancels the dialog, as its close button would. The request is left
    // standing, so that a dialog this one opened over is cancelled too.
    const int signals = TerminationSignalDescriptor();
    // The watch sits on the default main context, which nested dialogs share, so an outer dialog's
    // watch can fire while an inner loop runs. The outer loop then stops as soon as control
    // returns to it.
    const guint signalWatch = signals >= 0 ? g_unix_fd_add(signals, G_IO_IN, OnTerminationSignal, this) : 0;
    loop_ = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(loop_);
    g_main_loop_unref(loop_);
    loop_ = nullptr;
    // A watch that has fired removed itself by its return value, and GLib complains when a source
    // is removed twice.
    if (signalWatch != 0 && !signalled_) g_source_remove(signalWatch);
  }

  void EndModal() override {
    ended_ = true;
    if (loop_) g_main_loop_quit(loop_);
  }

 private:
  // Makes the widget for one control, or null for an icon that is absent or unreadable. Text
  // differs from RightText only in its horizontal alignment, 0 for left and 1 for right; both
  // start at the top of their place.
  static GtkWidget* MakeControl(const DialogControl& control, const RECT& rect, std::span<const BYTE> icon) {
    switch (control.kind) {
      case DialogControlKind::CheckBox:
        return gtk_check_button_new_with_label(control.text.c_str());
      case DialogControlKind::PushButton:
      case DialogControlKind::DefPushButton:
        return gtk_button_new_with_label(control.text.c_str());
      case DialogControlKind::Text:
      case DialogControlKind::RightText: {
        GtkWidget* label = gtk_label_new(control.text.c_str());
        gtk_label_set_xalign(GTK_LABEL(label), control.kind == DialogControlKind::Text ? 0.0f : 1.0f);
        gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
        return label;
      }
      case DialogControlKind::Icon: {
        if (icon.empty()) return nullptr;
        GdkPixbuf* pixbuf = LoadIcon(icon, rect.right - rect.left, rect.bottom - rect.top);
        if (!pixbuf) return nullptr;
        GtkWidget* image = gtk_image_new_from_pixbuf(pixbuf);
        // The image widget holds its own reference to the picture.
        g_object_unref(pixbuf);
        gtk_widget_set_halign(image, GTK_ALIGN_START);
        gtk_widget_set_valign(image, GTK_ALIGN_START);
        return image;
      }
    }
    return nullptr;
  }

  // Turns the widget back into its control index, the form in which the dialog knows it.
  static void OnClickedSignal(GtkWidget* widget, gpointer self) {
    auto* view = static_cast<GtkDialogView*>(self);
    const auto it = std::find(view->widgets_.begin(), view->widgets_.end(), widget);
    if (it != view->widgets_.end()) view->events_.OnClicked(static_cast<int>(it - view->widgets_.begin()));
  }

  static bool IsSpace(guint keyval) { return keyval == GDK_KEY_space || keyval == GDK_KEY_KP_Space; }

  static gboolean OnKeyPressSignal(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* view = static_cast<GtkDialogView*>(self);
    // The default mask leaves out Caps Lock and Num Lock, so these do not keep the dialog's keys
    // from working.
    const auto mods = event->state & gtk_accelerator_get_default_mod_mask();
    const bool shift = mods == GDK_SHIFT_MASK;
    // Only plain keys and Shift alone are handled; a combination such as Ctrl+Tab is left to GTK.
    // Shift makes a difference for Tab only: Shift+Enter counts as Enter.
    if (mods != 0 && !shift) return FALSE;
    DialogKey key;
    switch (event->keyval) {
      case GDK_KEY_Tab:
      case GDK_KEY_KP_Tab:
        key = shift ? DialogKey::ShiftTab : DialogKey::Tab;
        break;
      // X sends this key symbol, not Tab, for Shift+Tab.
      case GDK_KEY_ISO_Left_Tab:
        key = DialogKey::ShiftTab;
        break;
      case GDK_KEY_space:
      case GDK_KEY_KP_Space:
        // A held Space is one press, not a check box flickering with the key's repeat.
        if (view->spaceDown_) return TRUE;
        view->spaceDown_ = true;
        key = DialogKey::Space;
        break;
      case GDK_KEY_Return:
      case GDK_KEY_KP_Enter:
      case GDK_KEY_ISO_Enter:
        key = DialogKey::Enter;
        break;
      case GDK_KEY_Escape:
        key = DialogKey::Escape;
        break;
      default:
        return FALSE;
    }
    view->events_.OnKey(key);
    return TRUE;
  }

  static gboolean OnKeyReleaseSignal(GtkWidget*, GdkEventKey* event, gpointer self) {
    // Modifiers are not looked at here: a Space pressed alone and let go with Ctrl held must still
    // clear the flag, or the next press would be swallowed as a repeat.
    if (!IsSpace(event->keyval)) return FALSE;
    static_cast<GtkDialogView*>(self)->spaceDown_ = false;
    return TRUE;
  }

  // A Space that opened another dialog is released there.
  static gboolean OnFocusOutSignal(GtkWidget*, GdkEvent*, gpointer self) {
    static_cast<GtkDialogView*>(self)->spaceDown_ = false;
    return FALSE;
  }

  static gboolean OnDeleteSignal(GtkWidget*, GdkEvent*, gpointer self) {
    // The dialog decides whether the window goes; it goes when the dialog ends.
    static_cast<GtkDialogView*>(self)->events_.OnCloseRequest();
    // TRUE stops GTK's default handling, which would destroy the window while the view still uses
    // it.
    return TRUE;
  }

  static gboolean OnTerminationSignal(gint, GIOCondition, gpointer self) {
    auto* view = static_cast<GtkDialogView*>(self);
    view->signalled_ = true;
    view->events_.OnCloseRequest();
    return G_SOURCE_REMOVE;
  }

  static gboolean OnMapSignal(GtkWidget* widget, GdkEvent*, gpointer) {
    gtk_window_present(GTK_WINDOW(widget));
    return FALSE;
  }

  // Null for a dialog without an owner.
  GtkDialogView* owner_;
  DialogEvents& events_;
  GtkWidget* window_ = nullptr;
  std::vector<GtkWidget*> widgets_;  // by control index; null for a missing icon
  // By control index, as widgets_; 0 where no click handler is connected.
  std::vector<gulong> clickHandlers_;
  // Set only while RunModal is running.
  GMainLoop* loop_ = nullptr;
  // Never cleared, so a view that has ended does not run again.
  bool ended_ = false;
  bool signalled_ = false;  // the signal watch has fired and removed itself
  bool spaceDown_ = false;
};

class GtkDialogs final : public DialogBackend {
 public:
  std::unique_ptr<DialogView> CreateView(const DialogLayout& layout, DialogView* owner,
                                         DialogEvents& events) override {
    if (!GtkReady()) return nullptr;
    // Every view this backend makes is a GtkDialogView.
    return std::make_unique<GtkDialogView>(layout, static_cast<GtkDialogView*>(owner), events);
  }

  DialogBaseUnits BaseUnits() override {
    if (!GtkReady()) return {};
    // The font a dialog's labels get from the desktop's theme.
    GtkWidget* label = g_object_ref_sink(gtk_label_new(nullptr));
    PangoLayout* text = gtk_widget_create_pango_layout(label, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    int width = 0;
    int height = 0;
    // The width is that of all 52 letters together, not of one; the height is that of the single
    // line.
    pango_layout_get_pixel_size(text, &width, &height);
    g_object_unref(text);
    g_object_unref(label);
    return BaseUnitsFromFont(width, height);
  }

  RECT WorkArea() override {
    if (!GtkReady()) return {};
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    // A display need not name a primary monitor; the first one stands in then.
    if (!monitor) monitor = gdk_display_get_monitor(display, 0);
    if (!monitor) return {};
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    // From origin and size to edges: an area at (0, 27) of 1920 x 1053 becomes {0, 27, 1920,
    // 1080}.
    return {area.x, area.y, area.x + area.width, area.y + area.height};
  }
};
}  // namespace

void InstallGtkDialogBackend() {
  // Static, so the pointer handed over stays good after this function returns.
  static GtkDialogs backend;
  SetDialogBackend(&backend);
}
