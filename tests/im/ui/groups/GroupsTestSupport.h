#pragma once
// The group pieces' tests: the IM component's test world (texts that show their keys, the skin,
// the signed-in user 1001, a manual clock, a visible window driven by `ui`, the scripted IM SDK
// double `sdk` whose observers are called on the main queue) with the screen slots recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "im/ui/component/ComponentTestSupport.h"
#include "im/ui/component/IMScreens.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

class GroupsTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    IMScreens::shared() = IMScreens::placeholders();
  }
  void TearDown() override {
    IMScreens::shared() = IMScreens::placeholders();
    ComponentTest::TearDown();
  }
  // A page in a navigation stack on the window, laid out.
  std::shared_ptr<plat::NavigationController> showPage(const plat::ViewControllerPtr& page) {
    auto nav = ui->showInNavigation(page);
    ui->settle();
    return nav;
  }
  // A host view on the window for bare views and cells.
  std::shared_ptr<plat::View> host() {
    if (!host_) {
      auto page = std::make_shared<plat::ViewController>();
      window->setRootViewController(page);
      host_ = page->view();
      page_ = page;
    }
    return host_;
  }
  void addToWindow(const std::shared_ptr<plat::View>& view) {
    host()->addSubview(view);
    ui->settle();
  }

 private:
  std::shared_ptr<plat::View> host_;
  std::shared_ptr<plat::ViewController> page_;
};
