#include "vorpsave/dialogs/configdlg.h"

#include <cstdio>

#include "platform/framework/winapp.h"
#include "vorpsave/dialogs/aboutdlg.h"
#include "vorpsave/game/settings.h"


BEGIN_MESSAGE_MAP(CConfigDlg, CDialog)
  ON_BN_CLICKED(ID_APP_ABOUT, OnAbout)
END_MESSAGE_MAP()

CConfigDlg::CConfigDlg(CWnd* parent) : CDialog(IDD_CONFIG, parent) {}

void CConfigDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  CWinApp* app = AfxGetApp();
  if (!pDX->m_bSaveAndValidate) {
    const SaverSettings stored = ReadStoredSettings(*app);
    CheckDlgButton(IDC_HIGHDETAIL, stored.highDetail);
    CheckDlgButton(IDC_SOUND, stored.sound);
  } else {
    // The dialog closes either way; a failed write is at least mentioned on stderr, so that
    // settings which do not stick have an explanation somewhere.
    const int highDetail = static_cast<int>(IsDlgButtonChecked(IDC_HIGHDETAIL));
    const int sound = static_cast<int>(IsDlgButtonChecked(IDC_SOUND));
    // Both in one replacement of the file, so that no moment holds half of the choice.
    using namespace settings_keys;
    if (!app->WriteProfileInts(kSection, {{kHighDetail, highDetail}, {kSound, sound}}))
      std::fprintf(stderr, "flarnex: the settings could not be stored\n");
  }
}

void CConfigDlg::OnAbout() {
  CAboutDlg about;
  about.DoModal();
}
