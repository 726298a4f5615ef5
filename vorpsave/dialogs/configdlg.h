// The settings dialog: sounds on or off, high or low detail.
#pragma once

#include "platform/framework/dialog.h"

// Controls of the settings dialog (template 102).
constexpr int IDD_CONFIG = 102;
constexpr int IDC_HIGHDETAIL = 1009;
constexpr int IDC_SOUND = 1010;

class CConfigDlg : public CDialog {
 public:
  explicit CConfigDlg(CWnd* parent = nullptr);

 protected:
  // Loads both check boxes from the profile, or stores both (0 or 1) when saving.
  void DoDataExchange(CDataExchange* pDX) override;
  void OnAbout();

  DECLARE_MESSAGE_MAP()
};
