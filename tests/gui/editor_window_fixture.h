// The fixtures of the window tests: paths into a temporary folder (with the
// shipped highlighter settings) and an editor main window.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "editor/ui/frm_child.h"
#include "editor/ui/frm_main.h"
#include "foundation/app_paths.h"
#include "framework/frame_state.h"
#include "test_support.h"

namespace quarn::test {

inline void Pump() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

// Points the process's paths at the staged program and shared folders and
// keeps every settings file below dir; resets the frame state. Answers dir.
inline std::string UseTestPaths(const std::string& dir) {
  AppPaths& p = Paths();
  p.programFolder = StageBin().string() + "/";
  p.commonFolder = StageCommon().string() + "/";
  p.programLanguageFile = p.programFolder + "Language/eng.ini";
  p.commonLanguageFile = p.commonFolder + "Language/eng.ini";
  p.programDataFolder = dir + "settings/";
  p.mainSettingsFile = p.programDataFolder + "qnscript.ini";
  Frame() = FrameState{};
  return dir;
}

class EditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = UseTestPaths(MakeTempDir("docs").string() + "/");
    AppPaths& p = Paths();
    p.sharedSettingsFolder = dir_ + "shared/";
    p.productSettingsFile = p.sharedSettingsFolder + "Quarn.ini";
    std::filesystem::create_directories(p.sharedSettingsFolder);
    std::filesystem::copy_file(StageCommon() / "DefaultFiles" / "hl.ini", p.sharedSettingsFolder + "hl.ini");
    form_ = std::make_unique<TfrmMain>();
    form_->Create();
    form_->show();
    Pump();
  }

  std::string MakeFile(const std::string& name, const std::string& content) {
    WriteFile(dir_ + name, content);
    return dir_ + name;
  }

  TfrmChild* Open(const std::string& name, const std::string& content) {
    return static_cast<TfrmChild*>(form_->OpenDocument(MakeFile(name, content)));
  }

  std::string dir_;
  std::unique_ptr<TfrmMain> form_;
};

}  // namespace quarn::test
