#pragma once
// A fresh sandbox (user defaults, recorder files), a manual clock and a visible key window of
// the main screen's size, driven by `ui`, for the input bar's screens.

#include <gtest/gtest.h>

#include <memory>

#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"

class InputScreenTest : public ::testing::Test {
 protected:
  InputScreenTest() { window->makeKeyAndVisible(); }
  ~InputScreenTest() override {
    window->setRootViewController(nullptr);
    resetUIState();
  }

  // A plain view filling the window, as a host screen's view.
  plat::ViewPtr hostView() {
    if (!host_) {
      host_ = std::make_shared<plat::View>(window->bounds());
      window->addSubview(host_);
    }
    return host_;
  }

  TempSandbox sandbox;
  ManualClockScope time;
  std::shared_ptr<plat::Window> window = (resetUIState(), std::make_shared<plat::Window>());
  UIDriver ui{window};

 private:
  plat::ViewPtr host_;
};
