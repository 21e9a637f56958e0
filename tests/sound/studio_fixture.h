#pragma once
// A sound studio system started on the recording back end, released after each test.

#include <gtest/gtest.h>

#include <memory>

#include "platform/sound_studio.h"

class RecordingStudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backEnd = std::make_unique<studio::RecordingBackEnd>();
    rec = backEnd.get();
    ASSERT_TRUE(studio::UseBackEnd(std::move(backEnd)));
    ASSERT_EQ(studio::CreateSystem(&system, studio::kStudioHeaderVersion), studio::kStudioOk);
    ASSERT_EQ(studio::InitializeSystem(system, 512, 0, 0, nullptr), studio::kStudioOk);
  }
  void TearDown() override { studio::ReleaseSystem(system); }

  studio::RecordingBackEnd* rec = nullptr;
  studio::System system{};
};
