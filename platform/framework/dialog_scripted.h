// The dialog backend for tests: no window appears. Each dialog that opens runs the next step the
// test has queued; the step looks at the dialog and acts on it as a user would (clicks, keys,
// the close button). A click that opens another dialog runs the following step inside it.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/framework/dialog_backend.h"

class ScriptedDialog final : public DialogView {
 public:
  ScriptedDialog(const DialogLayout& layout, DialogEvents& events);

  // What the test sees.
  const DialogTemplate& Template() const { return *layout_.dialog; }
  const std::string& Caption() const { return layout_.dialog->caption; }
  // A control's rectangle in client pixels; the control with this id must exist.
  RECT ControlRect(int id) const;
  bool Checked(int id) const;
  // The id of the control with the focus, 0 when none has it.
  int FocusId() const;
  // Whether icon control `index` found its picture.
  bool HasIcon(int index) const;
  bool Ended() const { return ended_; }

  // What the test does. Acting on a dialog that has ended does nothing.
  void Click(int id);
  void Press(DialogKey key);
  void Close();

  // DialogView
  void SetCheck(int index, bool checked) override;
  bool IsChecked(int index) const override;
  void SetFocus(int index) override { focus_ = index; }
  int Focus() const override { return focus_; }
  RECT Rect() const override { return layout_.rect; }
  void MoveTo(POINT topLeft) override;
  void RunModal() override;
  void EndModal() override { ended_ = true; }

  // Set by the backend: the step this dialog runs when it is shown.
  std::function<void(ScriptedDialog&)> step;

 private:
  DialogLayout layout_;
  DialogEvents& events_;
  std::vector<bool> checked_;
  int focus_ = -1;
  bool ended_ = false;
};

class ScriptedDialogs final : public DialogBackend {
 public:
  using Step = std::function<void(ScriptedDialog&)>;

  // Queues the step for the next dialog that opens.
  void Then(Step step) { steps_.push_back(std::move(step)); }
  std::size_t PendingSteps() const { return steps_.size(); }
  // How many dialogs have opened so far.
  int Opened() const { return opened_; }

  // The pretend display: base units of the dialog font and the screen's work area.
  DialogBaseUnits baseUnits{6, 13};
  RECT workArea{0, 0, 1280, 984};

  // DialogBackend
  std::unique_ptr<DialogView> CreateView(const DialogLayout& layout, DialogView* owner,
                                         DialogEvents& events) override;
  DialogBaseUnits BaseUnits() override { return baseUnits; }
  RECT WorkArea() override { return workArea; }

 private:
  std::deque<Step> steps_;
  int opened_ = 0;
};
