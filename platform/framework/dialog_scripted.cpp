/*
 * Plays the user for a dialog without showing a window. CreateView hands each new dialog the next
 * queued step, and RunModal calls that step once, synchronously. The step's clicks and keys go to
 * the dialog manager through DialogEvents, which may call back into this view to change checks,
 * focus or the ended flag.
 */
#include "platform/framework/dialog_scripted.h"

#include <cassert>

// The layout is copied, but its template pointer still refers to the caller's template, which must
// outlive this view.
ScriptedDialog::ScriptedDialog(const DialogLayout& layout, DialogEvents& events)
    : layout_(layout), events_(events), checked_(layout.dialog->controls.size(), false) {}

RECT ScriptedDialog::ControlRect(int id) const {
  const int index = Template().IndexOf(id);
  assert(index >= 0);
  return layout_.controls[static_cast<std::size_t>(index)];
}

bool ScriptedDialog::Checked(int id) const {
  const int index = Template().IndexOf(id);
  return index >= 0 && checked_[static_cast<std::size_t>(index)];
}

int ScriptedDialog::FocusId() const {
  return focus_ < 0 ? 0 : Template().controls[static_cast<std::size_t>(focus_)].id;
}

bool ScriptedDialog::HasIcon(int index) const { return !layout_.icons[static_cast<std::size_t>(index)].empty(); }

// State changes come before the event, so the handler already sees the new check and focus. Labels
// are reported too, without taking the focus.
void ScriptedDialog::Click(int id) {
  const int index = Template().IndexOf(id);
  if (ended_ || index < 0) return;
  if (Template().controls[static_cast<std::size_t>(index)].kind == DialogControlKind::CheckBox)
    checked_[static_cast<std::size_t>(index)] = !checked_[static_cast<std::size_t>(index)];
  // A click moves the focus to what was clicked, as it does on the screen.
  if (Template().controls[static_cast<std::size_t>(index)].IsTabStop()) focus_ = index;
  events_.OnClicked(index);
}

void ScriptedDialog::Press(DialogKey key) {
  if (!ended_) events_.OnKey(key);
}

void ScriptedDialog::Close() {
  if (!ended_) events_.OnCloseRequest();
}

void ScriptedDialog::SetCheck(int index, bool checked) { checked_[static_cast<std::size_t>(index)] = checked; }

bool ScriptedDialog::IsChecked(int index) const { return checked_[static_cast<std::size_t>(index)]; }

void ScriptedDialog::MoveTo(POINT topLeft) {
  const LONG width = layout_.rect.right - layout_.rect.left;
  const LONG height = layout_.rect.bottom - layout_.rect.top;
  layout_.rect = {topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height};
}

// With no step queued this returns at once, and DoModal gives -1 unless the dialog was ended.
void ScriptedDialog::RunModal() {
  // Nothing can happen after the step: a dialog it leaves open ends its modal run unended.
  if (step && !ended_) step(*this);
}

std::unique_ptr<DialogView> ScriptedDialogs::CreateView(const DialogLayout& layout, DialogView*,
                                                        DialogEvents& events) {
  auto view = std::make_unique<ScriptedDialog>(layout, events);
  ++opened_;
  if (!steps_.empty()) {
    // The step leaves the queue before it runs, so a dialog opened from inside it takes the
    // following one.
    view->step = std::move(steps_.front());
    steps_.pop_front();
  }
  return view;
}
