#pragma once
// The scripts' named font styles ("scripts/fonts.lua"), loaded into the running scripts as the
// program's start-up does right after the scripts: whatever measures or prints text asks them
// for a style's face. A script error while they load fails the test.
#include <gtest/gtest.h>

#include "support/script_error_log.h"
#include "text/font_control.h"

inline void LoadFontStyles() {
  testing::internal::CaptureStdout();
  g_FontControl.LoadStyleScript();
  DiscardCapturedStdout();
}
