/*
 * Runs modal dialogs over an installed backend. DoModal loads the template, turns its dialog units
 * into pixels, has the backend build a view and then stays in the view's RunModal. Meanwhile the
 * backend reports clicks, keys and close requests, which become command ids that reach OnOK,
 * OnCancel or WindowProc. EndDialog records the result and releases RunModal. The view exists only
 * while DoModal runs, so the other methods use m_view to tell whether the dialog is up.
 */
#include "platform/framework/dialog.h"

#include <cstdio>
#include <string>

#include "platform/win/message_box.h"
#include "platform/win/messages.h"
#include "platform/win/resources.h"

namespace {
// Not owned: whoever installs a backend keeps it alive while dialogs use it.
DialogBackend* g_backend = nullptr;

// The innermost dialog running modally: the one a dialog without a parent opens over.
CDialog* g_activeDialog = nullptr;

RECT Offset(const RECT& r, LONG dx, LONG dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
}  // namespace

std::vector<IconPicture> ProgramIconPictures(LPCSTR name) {
  HRSRC found = FindResourceA(nullptr, name, RT_ICON);
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
  return bytes ? IconPictures({bytes, SizeofResource(nullptr, found)}) : std::vector<IconPicture>();
}

DialogBackend* GetDialogBackend() { return g_backend; }
void SetDialogBackend(DialogBackend* backend) { g_backend = backend; }

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
  // One dialog object is one dialog on the screen at a time.
  if (m_view) return -1;
  DialogBackend* backend = GetDialogBackend();
  std::string error;
  auto loaded = LoadDialogTemplate(nullptr, MAKEINTRESOURCEA(static_cast<WORD>(m_nIDTemplate)), error);
  if (!loaded) {
    std::fprintf(stderr, "flarnex: dialog %u: %s\n", m_nIDTemplate, error.c_str());
    return -1;
  }
  // Tested after the template is loaded, so a bad template is reported even without a backend.
  if (!backend) return -1;
  m_template = std::move(*loaded);

  // The owner: the parent when it is a dialog, otherwise the dialog that is up right now.
  m_pOwner = dynamic_cast<CDialog*>(m_pParentWnd);
  if (!m_pOwner) m_pOwner = g_activeDialog;
  // An owner that is not up has no rectangle to count from. A parent dialog that is not up
  // therefore leads to the screen, not to the active dialog.
  if (m_pOwner && !m_pOwner->m_view) m_pOwner = nullptr;

  const DialogBaseUnits base = backend->BaseUnits();
  DialogLayout layout;
  // The layout points at this member, which must stay unchanged while the view lives; the m_view
  // test at the top keeps a second DoModal from replacing it.
  layout.dialog = &m_template;
  // The template's position counts from the owner's client area, or from the screen.
  const RECT units = m_template.units;
  // The extent is converted by itself, so rounding cannot make it depend on the position: with a
  // base width of 6, units 1 to 2 give 2 pixels here, while converted corners would give 3 - 2 =
  // 1.
  const RECT size = DialogUnitsToPixels(RECT{0, 0, units.right - units.left, units.bottom - units.top}, base);
  const RECT at = DialogUnitsToPixels(RECT{units.left, units.top, units.left, units.top}, base);
  const RECT owner = m_pOwner ? m_pOwner->GetDialogRect() : RECT{};
  layout.rect = Offset(size, owner.left + at.left, owner.top + at.top);
  for (const DialogControl& control : m_template.controls) {
    const RECT place = DialogUnitsToPixels(control.units, base);
    // Each control adds one entry here and one to icons, even an empty one, so both lists share
    // the template's indices.
    layout.controls.push_back(place);
    std::span<const BYTE> icon;
    if (control.kind == DialogControlKind::Icon) {
      const std::vector<IconPicture> pictures = ProgramIconPictures(control.IconName());
      if (const IconPicture* fits = PictureToFit(pictures, place.right - place.left, place.bottom - place.top))
        icon = fits->png;
    }
    layout.icons.push_back(icon);
  }

  m_view = backend->CreateView(layout, m_pOwner ? m_pOwner->m_view.get() : nullptr, *this);
  if (!m_view) return -1;
  if (m_template.style & DS_CENTER) CenterWindow(nullptr);

  // Reset before OnInitDialog, which may already call EndDialog; RunModal is then skipped.
  m_bEnded = false;
  m_nModalResult = -1;
  // Kept on the stack, so nested dialogs restore one another in reverse order.
  CDialog* const previous = g_activeDialog;
  g_activeDialog = this;
  if (OnInitDialog()) m_view->SetFocus(m_template.FirstTabStop());
  if (!m_bEnded) m_view->RunModal();
  g_activeDialog = previous;
  m_view.reset();
  m_pOwner = nullptr;
  return m_bEnded ? m_nModalResult : -1;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

// Only marks the end and releases RunModal. The view stays until DoModal resumes, so a handler
// that is still running can go on using it.
void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  m_bEnded = true;
  if (m_view) m_view->EndModal();
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  if (!m_view) return FALSE;
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

// Any nonzero nCheck checks the box; an id the template lacks is ignored.
void CDialog::CheckDlgButton(int nIDButton, UINT nCheck) {
  const int index = m_template.IndexOf(nIDButton);
  if (m_view && index >= 0) m_view->SetCheck(index, nCheck != BST_UNCHECKED);
}

UINT CDialog::IsDlgButtonChecked(int nIDButton) const {
  const int index = m_template.IndexOf(nIDButton);
  return m_view && index >= 0 && m_view->IsChecked(index) ? BST_CHECKED : BST_UNCHECKED;
}

RECT CDialog::GetDialogRect() const { return m_view ? m_view->Rect() : RECT{}; }

// An owner at 1200 to 1260 and a dialog 300 wide give left = 1200 + (60 - 300) / 2 = 1080; a work
// area ending at 1280 pulls that back to 980.
void CDialog::CenterWindow(CDialog* pAlternateOwner) {
  DialogBackend* backend = GetDialogBackend();
  if (!m_view || !backend) return;
  const RECT work = backend->WorkArea();
  CDialog* owner = pAlternateOwner ? pAlternateOwner : m_pOwner;
  const RECT around = owner && owner->m_view ? owner->GetDialogRect() : work;
  const RECT self = GetDialogRect();
  const LONG width = self.right - self.left;
  const LONG height = self.bottom - self.top;
  LONG left = around.left + ((around.right - around.left) - width) / 2;
  LONG top = around.top + ((around.bottom - around.top) - height) / 2;
  // Kept within the work area; a dialog larger than it keeps its top-left corner visible.
  if (left + width > work.right) left = work.right - width;
  if (top + height > work.bottom) top = work.bottom - height;
  // Tested last, so that the top-left corner wins: a dialog 1400 wide in a work area from 0 to
  // 1280 gets -120 above and 0 here.
  if (left < work.left) left = work.left;
  if (top < work.top) top = work.top;
  m_view->MoveTo({left, top});
}

// The dialog stays up when UpdateData answers FALSE.
void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnCommandId(int id) {
  if (id == IDOK)
    OnOK();
  else if (id == IDCANCEL)
    OnCancel();
  else
    WindowProc(WM_COMMAND, static_cast<WPARAM>(id), 0);
}

void CDialog::OnClicked(int index) {
  // Drops clicks that arrive between EndDialog and the removal of the view.
  if (m_bEnded || index < 0 || static_cast<std::size_t>(index) >= m_template.controls.size()) return;
  const DialogControl& control = m_template.controls[static_cast<std::size_t>(index)];
  // Only buttons go through OnCommandId, so a check box numbered IDOK cannot close the dialog.
  if (control.IsButton())
    OnCommandId(control.id);
  else if (control.id != IDC_STATIC)
    WindowProc(WM_COMMAND, static_cast<WPARAM>(control.id), 0);
}

void CDialog::OnKey(DialogKey key) {
  if (m_bEnded) return;
  const int focus = m_view->Focus();
  const DialogControl* focused =
      focus >= 0 && static_cast<std::size_t>(focus) < m_template.controls.size()
          ? &m_template.controls[static_cast<std::size_t>(focus)]
          : nullptr;
  switch (key) {
    case DialogKey::Tab:
    case DialogKey::ShiftTab: {
      // With no focus (-1), Tab finds the first tab stop and Shift+Tab the last; both wrap around.
      const int next = m_template.NextTabStop(focus, key == DialogKey::Tab);
      if (next >= 0) m_view->SetFocus(next);
      break;
    }
    case DialogKey::Space:
      if (!focused) break;
      // Space is a click on whatever has the focus; a check box changes first, as under the mouse.
      if (focused->kind == DialogControlKind::CheckBox) m_view->SetCheck(focus, !m_view->IsChecked(focus));
      if (focused->IsTabStop()) OnClicked(focus);
      break;
    // A focused check box leaves Enter to the default button; a template without one gives IDOK.
    case DialogKey::Enter:
      // A push button with the focus is the one Enter presses; otherwise the default one.
      OnCommandId(focused && focused->IsButton() ? focused->id : m_template.DefaultCommand());
      break;
    case DialogKey::Escape:
      OnCommandId(IDCANCEL);
      break;
  }
}

// Takes the same way as Escape, so an override of OnCancel governs both.
void CDialog::OnCloseRequest() {
  if (!m_bEnded) OnCommandId(IDCANCEL);
}
