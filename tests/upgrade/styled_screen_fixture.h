#pragma once
// The upgrade screens' window tests: the whole game at each size of the test's list
// (board/board_screen.h), with the scripts' named font styles loaded after the scripts as the
// program's start-up does, since every one of these screens prints in them. Any script error the
// test did not break a script for fails it.
#include <gtest/gtest.h>

#include "board/board_screen.h"
#include "support/font_styles.h"
#include "support/script_error_log.h"

class StyledGameScreenTest : public SizedGameScreenTest {
 protected:
  void SetUp() override {
    SizedGameScreenTest::SetUp();
    LoadFontStyles();
  }
};
