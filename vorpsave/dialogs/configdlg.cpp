#include "vorpsave/dialogs/configdlg.h"

#include <cstdio>

#include "platform/framework/winapp.h"
#include "vorpsave/dialogs/aboutdlg.h"
#include "vorpsave/dialogs/settings_keys.h"

using settings_keys::kHighDetail;
using settings_keys::kSection;
using settings_keys::kSound;

BEGIN_MESSAGE_MAP(CConfigDlg, CDialog)
  ON_BN_CLICKED(ID_APP_ABOUT, OnAbout)
END_MESSAGE_MAP()

CConfigDlg::CConfigDlg(CWnd* parent) : CDialog(IDD_CONFIG, parent) {}

void CConfigDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  CWinApp* app = AfxGetApp();
  if (!pDX->m_bSaveAndValidate) {
    CheckDlgButton(IDC_HIGHDETAIL, settings_keys::IsOn(app->GetProfileInt(kSection, kHighDetail, 0)) ? 1 : 0);
    CheckDlgButton(IDC_SOUND, settings_keys::IsOn(app->GetProfileInt(kSection, kSound, 0)) ? 1 : 0);
  } else {
    // The dialog closes either way; a failed write is at least mentioned on stderr, so that
    // settings which do not stick have an explanation somewhere.
    const int highDetail = static_cast<int>(IsDlgButtonChecked(IDC_HIGHDETAIL));
    const int sound = static_cast<int>(IsDlgButtonChecked(IDC_SOUND));
    // Both in one replacement of the file, so that no moment holds half of the choice.
    if (!app->WriteProfileInts(kSection, {{kHighDetail, highDetail}, {kSound, sound}}))
      std::fprintf(stderr, "flarnex: the settings could not be stored\n");
  }
}

void CConfigDlg::OnAbout() {
  CAboutDlg about;
  about.DoModal();
}
