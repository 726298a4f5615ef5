// Modal dialog boxes made from DIALOG resources: CDialog and its data exchange.
#pragma once

#include <memory>

#include "platform/framework/dialog_backend.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/wnd.h"
#include "platform/win/message_box.h"  // IDOK and IDCANCEL, the results of a dialog

// Check states of a check box.
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;

// The framework's command that opens an application's About box.
constexpr UINT ID_APP_ABOUT = 57664;

class CDialog;

// The direction of one data exchange: into the controls, or out of them on OK.
class CDataExchange {
 public:
  CDataExchange(CDialog* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
  CDialog* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
};

class CDialog : public CWnd, private DialogEvents {
 public:
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Runs the dialog until it ends; returns what EndDialog was given, or -1 when the dialog could
  // not be shown (no template, no backend, no display) or its run ended without EndDialog.
  virtual int DoModal();
  // Called once the controls exist: loads the data. Returning TRUE puts the focus on the first
  // control that takes it.
  virtual BOOL OnInitDialog();
  void EndDialog(int nResult);

  // Loads the data into the controls (FALSE) or saves it from them (TRUE).
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  // Centres the dialog over its owner (or the one given), or over the screen's work area when
  // it has none, keeping it within the work area.
  void CenterWindow(CDialog* pAlternateOwner = nullptr);
  // Where the dialog is on the screen (see DialogLayout::rect); empty when it is not up.
  RECT GetDialogRect() const;

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);
  virtual void OnOK();
  virtual void OnCancel();
  // A command from a control or a key. OK and Cancel go to OnOK and OnCancel, every other one to
  // the message map as WM_COMMAND.
  virtual void OnCommandId(int id);

 private:
  void OnClicked(int index) override;
  void OnKey(DialogKey key) override;
  void OnCloseRequest() override;

  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;
  DialogTemplate m_template;
  CDialog* m_pOwner = nullptr;
  std::unique_ptr<DialogView> m_view;
  int m_nModalResult = -1;
  bool m_bEnded = false;
};
