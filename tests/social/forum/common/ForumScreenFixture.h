#pragma once
// Forum screens on a 320 × 568 screen: a fresh container over a temporary sandbox and resources
// folder holding the shipped forum texts and skin, a manual clock, and a key window driven by
// `ui`.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "container/ContainerFixture.h"
#include "platform/app/Device.h"
#include "platform/files/Bundle.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "support/ManualClockFixture.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVLoadFailureView.h"

// The skin key of a view's background colour ("" for none or a colour made in code).
inline std::string colorKeyOf(const plat::View& view) {
  return view.backgroundColor() ? view.backgroundColor()->key() : std::string();
}

class ForumScreenTest : public ::testing::Test {
 protected:
  static constexpr double kWidth = 320;
  static constexpr double kHeight = 568;

  ForumScreenTest() {
    for (const char* bundle : {"ForumComponentBundle.bundle", "rar.od.irodov.forum_skin.bundle"})
      std::filesystem::copy(std::filesystem::path(shipped_) / bundle,
                            std::filesystem::path(f.resources()) / bundle,
                            std::filesystem::copy_options::recursive);
    plat::LocalizedStrings::clearCache();
    window->makeKeyAndVisible();
  }
  ~ForumScreenTest() override {
    plat::NetworkPolicy::setNetworkOff(false);
    ui.runAnimations();
    window->setRootViewController(nullptr);
    ui.settle();
  }

  static std::string colorKey(const plat::View& view) { return colorKeyOf(view); }
  // The device's network switched as a person turns on flight mode: no connection opens and the
  // reachability says so. On again when the test ends.
  static void switchNetwork(bool on) {
    plat::NetworkPolicy::setNetworkOff(!on);
    plat::Reachability::shared()->setStatus(on ? plat::Reachability::Status::ReachableViaWiFi
                                               : plat::Reachability::Status::NotReachable);
  }
  // What a list says under it when it could not load; nullptr when it says nothing of the kind.
  static std::shared_ptr<QYVLoadFailureView> loadFailure(const plat::TableView& table) {
    const auto shown = std::dynamic_pointer_cast<QYVLoadFailureView>(table.tableFooterView());
    return shown && !shown->isHidden() ? shown : nullptr;
  }

 private:
  // Chosen before the sandbox replaces the resources folder.
  const std::string shipped_ = plat::Bundle::main().resourcePath();

 protected:
  ContainerFixture f{"zh-CN"};

 private:
  struct NarrowScreen {
    NarrowScreen() {
      auto facts = plat::Device::current();
      facts.screenWidth = kWidth;
      facts.screenHeight = kHeight;
      facts.preferredLanguages = {"en"};
      plat::Device::set(facts);
    }
  } narrow_;

 protected:
  ManualClockScope time;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
};
