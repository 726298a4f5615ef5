/*
 * Builds the About box from its template and centres it as it opens.
 */
#include "vorpsave/dialogs/aboutdlg.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  return TRUE;
}
