/*
 * Moves the two settings between the dialog's check boxes and the application's profile, in the
 * direction the data exchange asks for, and opens the About box from its button.
 */
#include "vorpsave/configdlg.h"

#include "platform/framework/winapp.h"
#include "vorpsave/aboutdlg.h"

namespace {
// Loading and storing share these names; changing one makes settings stored earlier read as
// absent.
constexpr LPCSTR kSection = "Settings";
constexpr LPCSTR kSound = "Sound";
constexpr LPCSTR kHighDetail = "High Detail";
}  // namespace

BEGIN_MESSAGE_MAP(CConfigDlg, CDialog)
  ON_BN_CLICKED(ID_APP_ABOUT, OnAbout)
END_MESSAGE_MAP()

CConfigDlg::CConfigDlg(CWnd* parent) : CDialog(IDD_CONFIG, parent) {}

void CConfigDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  CWinApp* app = AfxGetApp();
  if (!pDX->m_bSaveAndValidate) {
    // A key that is not in the profile reads as 0, which leaves its box unchecked.
    CheckDlgButton(IDC_HIGHDETAIL, app->GetProfileInt(kSection, kHighDetail, 0));
    CheckDlgButton(IDC_SOUND, app->GetProfileInt(kSection, kSound, 0));
  } else {
    // A failed write is not reported: the settings simply stay as they were.
    app->WriteProfileInt(kSection, kHighDetail, static_cast<int>(IsDlgButtonChecked(IDC_HIGHDETAIL)));
    app->WriteProfileInt(kSection, kSound, static_cast<int>(IsDlgButtonChecked(IDC_SOUND)));
  }
}

void CConfigDlg::OnAbout() {
  CAboutDlg about;
  about.DoModal();
}
