// Fixture for tests of the environment on the headless screen: a fresh
// headless backend, default settings and a desktop for every test, and a
// way to run the event loop over the fed input.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "IDE_App.h"
#include "IDE_Headless.h"

namespace zyk {

class IdeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = IDE_UseHeadless();
    IDE_SetDefaults();
    IDE_Init();
  }
  void TearDown() override {
    IDE_Done();
    IDE_SetBackend(nullptr);
  }
  // Runs the event loop until every fed event has been read. Returns false
  // when some code was still waiting for more input at the end (a menu
  // left open, a button still held).
  bool Run() {
    try {
      while (!backend->pending.empty() || !IDE_Input.queue.empty()) ProcessEvents();
    } catch (const IDE_InputExhausted&) {
      IDE_Desktop->FreeClosed();
      return false;
    }
    return true;
  }
  IDE_CellType Cell(int x, int y) { return IDE_GetCell(static_cast<int16_t>(x), static_cast<int16_t>(y)); }
  // The characters of row y from column x, n cells long.
  std::string Text(int x, int y, int n) { return ScreenRow(y).substr(static_cast<size_t>(x), static_cast<size_t>(n)); }

  IDE_HeadlessBackend* backend = nullptr;
};

}  // namespace zyk
