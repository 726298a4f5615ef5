// The About box: the product's name and how to reach its maker.
#pragma once

#include "platform/framework/dialog.h"

constexpr int IDD_ABOUTBOX = 100;

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();

 protected:
  // Centres the box over the dialog it opens from.
  BOOL OnInitDialog() override;
};
