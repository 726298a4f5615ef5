// The settings dialog run over the scripted backend, with the program's own templates and a
// profile in a place of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "platform/framework/dialog_scripted.h"
#include "platform/framework/winapp.h"
#include "tests/support/config_home.h"
#include "vorpsave/dialogs/configdlg.h"

class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.SetRegistryKey("Flarnex Screen Saver");
    SetDialogBackend(&backend);
  }
  void TearDown() override {
    SetDialogBackend(nullptr);
  }

  // Runs the settings dialog with one step in it; returns what DoModal gave.
  int RunConfig(ScriptedDialogs::Step step) {
    backend.Then(std::move(step));
    CConfigDlg dialog;
    return dialog.DoModal();
  }

  TempConfigHome home;
  CWinApp app{"Flarnex"};
  ScriptedDialogs backend;
};
