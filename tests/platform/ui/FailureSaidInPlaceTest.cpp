#include "platform/ui/FailureSaidInPlace.h"

#include <gtest/gtest.h>

#include "platform/dispatch/RunLoop.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"

namespace {

using Status = plat::Reachability::Status;

struct Page {
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>(plat::Rect{0, 0, 320, 480});
  std::shared_ptr<plat::View> view = std::make_shared<plat::View>(plat::Rect{0, 0, 320, 480});
  // What a list lays in place of its rows when they did not load.
  std::shared_ptr<plat::View> failure = std::make_shared<plat::View>(plat::Rect{0, 100, 320, 130});

  explicit Page(bool online) {
    const auto reachability = plat::Reachability::shared();
    reachability->startMonitoring();
    reachability->setStatus(online ? Status::ReachableViaWiFi : Status::NotReachable);
    window->makeKeyAndVisible();
    window->addSubview(view);
    view->addSubview(failure);
  }
  // A toast over the page, as the request layers' failures raise it.
  std::shared_ptr<plat::ProgressHUD> notice() const {
    auto hud = plat::ProgressHUD::showHUDAddedTo(view, false);
    hud->setMode(plat::ProgressHUD::Mode::Text);
    hud->setLabelText("网络不可用，请稍后再试");
    hud->hide(true, 1.5);
    return hud;
  }
};

// Offline, a page that says in place that its load failed says it once: the notice of that
// failure goes unseen. Online, on a page that says nothing in place, or where what said it is
// hidden or says something else now, the notice stays.
TEST(FailureSaidInPlace, ANoticeOfflineOverAPageThatSaysItsFailureInPlaceGoesUnseen) {
  struct Case {
    const char* what;
    bool online;
    bool said;
    bool hidden;
    bool loadedSince;
    bool noticeStays;
  };
  const Case cases[] = {
      {"offline, the failure said on show", false, true, false, false, false},
      {"online", true, true, false, false, true},
      {"offline, nothing said in place", false, false, false, false, true},
      {"offline, what says it hidden", false, true, true, false, true},
      {"offline, loaded since", false, true, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Page page(c.online);
    if (c.said) plat::FailureSaidInPlace::say(page.failure);
    page.failure->setHidden(c.hidden);
    if (c.loadedSince) plat::FailureSaidInPlace::stopSaying(*page.failure);
    const auto hud = page.notice();
    plat::RunLoop::runUntilIdle();
    EXPECT_EQ(hud->isShown(), c.noticeStays);
  }
}

// The page that says its failure just after its notice, in the same turn (a list's failure view
// laid after its toast), or whose notice was raised before the page was in its window, says it
// once too; a busy HUD, which says what is under way, stays whatever the page says.
TEST(FailureSaidInPlace, ANoticeBeforeTheFailureIsSaidOrBeforeThePageIsOnShowGoesToo) {
  {
    Page page(false);
    const auto hud = page.notice();
    plat::FailureSaidInPlace::say(page.failure);
    EXPECT_TRUE(hud->isShown());
    plat::RunLoop::runUntilIdle();
    EXPECT_FALSE(hud->isShown());
  }
  {
    Page page(false);
    page.view->removeFromSuperview();
    plat::FailureSaidInPlace::say(page.failure);
    const auto hud = page.notice();
    plat::RunLoop::runUntilIdle();
    page.window->addSubview(page.view);
    plat::RunLoop::runUntilIdle();
    EXPECT_FALSE(hud->isShown());
  }
  {
    Page page(false);
    plat::FailureSaidInPlace::say(page.failure);
    const auto busy = plat::ProgressHUD::showHUDAddedTo(page.view, false);
    plat::RunLoop::runUntilIdle();
    EXPECT_TRUE(busy->isShown());
  }
}

}  // namespace
