#pragma once
// The account pages' fixture: the user-centre component over a loopback user centre with the
// real change-password and complete-information pages, a root screen to present or push them
// over, and the notices on screen.

#include <gtest/gtest.h>

#include <algorithm>

#include "UCComponentFixture.h"

#include "container/KQPBaseNavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "support/ReadingTimeSteps.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/ui/UCCChangePasswordViewController.h"
#include "usercenter/ui/UCCRegisterForInfoViewController.h"

// The texts of every HUD shown anywhere under the view.
inline void collectHUDTexts(const plat::ViewPtr& view, std::vector<std::string>& out) {
  if (const auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(view); hud && hud->isShown()) {
    if (!hud->labelText().empty()) out.push_back(hud->labelText());
    if (!hud->detailsLabelText().empty()) out.push_back(hud->detailsLabelText());
  }
  for (const auto& sub : view->subviews())
    collectHUDTexts(sub, out);
}

class AccountPagesTest : public UCComponentTest {
 protected:
  AccountPagesTest() {
    UCCChangePasswordViewController::registerAsChangePasswordPage();
    UCCRegisterForInfoViewController::registerAsCompleteInfoPage();
    plat::Reachability::shared()->startMonitoring();
    UCEUserInfoCache::resetSharedForTesting();
  }

 public:
  // A root screen in a navigation controller, as the app's screens are.
  std::shared_ptr<StandInPage> showRoot() {
    root_ = std::make_shared<StandInPage>("root", 0);
    rootNav_ = ui.showInNavigation(root_);
    settle();
    return root_;
  }
  // Presents the page inside a new navigation controller over the root, as the login page does.
  template <class Page>
  std::shared_ptr<Page> present(std::shared_ptr<Page> page) {
    if (!root_) showRoot();
    root_->presentViewController(std::make_shared<KQPBaseNavigationController>(page), false);
    settle();
    return page;
  }
  template <class Page>
  std::shared_ptr<Page> push(std::shared_ptr<Page> page) {
    if (!root_) showRoot();
    rootNav_->pushViewController(page, false);
    settle();
    return page;
  }

 protected:
  std::vector<std::string> notices() const {
    std::vector<std::string> out;
    collectHUDTexts(window, out);
    return out;
  }
  // How long the notice on show stays when its page asks for `seconds`: longer while its text
  // takes longer to read.
  plat::Duration noticeTime(double seconds) const {
    const auto all = notices();
    return support::seconds(all.empty() ? seconds : plat::ReadingTime::secondsToShow(all.front(), seconds));
  }
  bool shows(const std::string& text) const {
    const auto all = notices();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  void typeInto(const std::shared_ptr<plat::TextField>& field, const std::string& text) {
    ASSERT_TRUE(ui.type(field, text)) << ui.lastFailure();
  }
  void tap(const plat::ViewPtr& view) {
    ASSERT_TRUE(ui.tap(view)) << ui.lastFailure() << "\n" << ui.describe();
  }
  // Waits until the server has been asked `count` times for the route (or the bound runs out).
  std::vector<LoopbackHttpRequest> requestsTo(const std::string& method, const std::string& path) const {
    std::vector<LoopbackHttpRequest> found;
    for (const auto& r : server.requests())
      if (r.method == method && r.path == path) found.push_back(r);
    return found;
  }
  void waitFor(const std::function<bool()>& done) {
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      settle();
      return done();
    }));
  }
  std::size_t heardCount(const std::string& name) const {
    const auto names = listener()->names();
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
  }
  static std::string property(const std::string& name, const std::string& json) {
    return R"({"name": ")" + name + R"(", "value": )" + json + "}";
  }

  std::shared_ptr<StandInPage> root_;
  std::shared_ptr<plat::NavigationController> rootNav_;
};

struct Form {
  std::vector<std::shared_ptr<plat::TextField>> fields;
  std::shared_ptr<plat::Button> commit;
};
