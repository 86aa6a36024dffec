#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/app/Device.h"
#include "platform/ui/TableView.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVToastHud.h"

namespace {

using namespace std::chrono_literals;
using plat::ProgressHUD;

class Huds : public ScreenTest {
 protected:
  Huds() { QYVToastHud::resetInstance(); }
  ~Huds() override { QYVToastHud::resetInstance(); }

  // The texts of the toasts on screen now.
  std::vector<std::string> toastsShown() {
    std::vector<std::string> texts;
    for (const auto& hud : ProgressHUD::allHUDsForView(window)) {
      if (hud->isShown() && hud->mode() == ProgressHUD::Mode::Text) texts.push_back(hud->labelText());
    }
    return texts;
  }
  using Shown = std::vector<std::string>;
};

TEST_F(Huds, ToastsTakeTurnsTwoSecondsEachWithAGapBetween) {
  auto toast = QYVToastHud::instance();
  toast->show(true, "one");
  toast->show(true, "two");
  toast->show(true, "three");
  toast->show(true, "");  // ignored
  ui.settle();
  EXPECT_EQ(toastsShown(), Shown{"one"});
  EXPECT_EQ(QYVToastHud::toastQueueSize(), 3u);

  time.advance(1999ms);
  EXPECT_EQ(toastsShown(), Shown{"one"});
  time.advance(1ms);  // 2.0 s
  EXPECT_EQ(toastsShown(), Shown{});
  time.advance(300ms);  // the gap is 0.3 in single precision, a little more than 0.3
  EXPECT_EQ(toastsShown(), Shown{});
  time.advance(1ms);
  EXPECT_EQ(toastsShown(), Shown{"two"});
  time.advance(2000ms);
  EXPECT_EQ(toastsShown(), Shown{});
  time.advance(301ms);
  EXPECT_EQ(toastsShown(), Shown{"three"});
  time.advance(2000ms);
  EXPECT_EQ(toastsShown(), Shown{});
  EXPECT_EQ(QYVToastHud::toastQueueSize(), 0u);

  // With the queue gone the next toast shows at once, and a toast asked for from another thread
  // is shown by the main thread.
  std::thread([toast] { toast->show(true, "four"); }).join();
  ui.settle();
  EXPECT_EQ(toastsShown(), Shown{"four"});
  const auto hud = ProgressHUD::allHUDsForView(window).back();
  EXPECT_FALSE(hud->isUserInteractionEnabled());  // touches pass through
  EXPECT_EQ(hud->yOffset(), 170);
  EXPECT_EQ(hud->margin(), 10);
  time.advance(3s);
  EXPECT_TRUE(ProgressHUD::allHUDsForView(window).size() == 1);  // only the loading view is left
}

TEST_F(Huds, ToastsSitLowerOnAScreenOf640By1136Pixels) {
  auto facts = plat::Device::current();
  facts.screenWidth = 320;
  facts.screenHeight = 568;
  facts.screenScale = 2;
  plat::Device::set(facts);
  QYVToastHud::instance()->show(true, "tall");
  ui.settle();
  EXPECT_EQ(ProgressHUD::allHUDsForView(window).back()->yOffset(), 200);
}

TEST_F(Huds, AHudInAViewReplacesThePreviousOne) {
  auto host = std::make_shared<plat::View>(plat::Rect{{0, 0}, {320, 300}});
  window->addSubview(host);
  auto toast = QYVToastHud::instance();
  toast->show(true, "first", host);
  const auto first = ProgressHUD::allHUDsForView(host).front();
  toast->show(true, "second", host);
  const auto huds = ProgressHUD::allHUDsForView(host);
  ASSERT_EQ(huds.size(), 1u);  // the first went at once, without fading
  EXPECT_FALSE(first->superview());
  EXPECT_EQ(huds[0]->detailsLabelText(), "second");
  EXPECT_EQ(huds[0]->labelText(), "");
  EXPECT_EQ(huds[0]->mode(), ProgressHUD::Mode::Text);

  time.advance(1499ms);
  EXPECT_TRUE(huds[0]->isShown());
  time.advance(1ms);
  EXPECT_FALSE(huds[0]->isShown());
  ui.runAnimations();
  EXPECT_TRUE(ProgressHUD::allHUDsForView(host).empty());

  // No delay: it stays until hidden.
  toast->show(true, "stays", host, 0);
  time.advance(60s);
  ASSERT_EQ(ProgressHUD::allHUDsForView(host).size(), 1u);
  toast->showWithLable(true, "busy", "wait", host);
  const auto busy = ProgressHUD::allHUDsForView(host);
  ASSERT_EQ(busy.size(), 1u);
  EXPECT_EQ(busy[0]->mode(), ProgressHUD::Mode::Indeterminate);
  EXPECT_EQ(busy[0]->displayText(), "busy / wait");
  toast->hide(false, host);
  EXPECT_TRUE(ProgressHUD::allHUDsForView(host).empty());
  toast->show(true, "nowhere", plat::ViewPtr());  // a nil view does nothing
}

TEST_F(Huds, TheLoadingViewShowsAndHidesOnDemand) {
  auto toast = QYVToastHud::instance();
  const auto loading = toast->loadingView();
  EXPECT_EQ(loading->superview(), window);
  toast->hide(true);  // never shown: nothing
  EXPECT_FALSE(toast->isLoadingViewShown());

  toast->showWithLabel(false, std::string("Loading"), std::nullopt);
  EXPECT_TRUE(loading->isShown());
  EXPECT_EQ(loading->labelText(), "Loading");
  toast->hide(false, 1.0);
  time.advance(1s);
  EXPECT_FALSE(loading->isShown());
  EXPECT_TRUE(toast->isLoadingViewShown());  // a later hide clears it
  toast->hide(false);
  EXPECT_FALSE(toast->isLoadingViewShown());
  EXPECT_EQ(loading->superview(), window);  // kept in its window
}

TEST_F(Huds, MessagesReuseTheFirstHudOfTheWindow) {
  const auto loading = QYVToastHud::instance()->loadingView();
  auto message = QYVMessageHud::instance();
  EXPECT_EQ(message->findHud(), loading);

  message->showMsg("saved", false, 0);
  EXPECT_TRUE(loading->isShown());
  EXPECT_EQ(loading->mode(), ProgressHUD::Mode::Text);
  EXPECT_EQ(loading->labelText(), "saved");
  EXPECT_FALSE(loading->isUserInteractionEnabled());
  time.advance(10s);
  EXPECT_TRUE(loading->isShown());  // no delay: until hidden
  message->hide(false);
  EXPECT_FALSE(loading->isShown());

  message->showDetailMsg("details", 2);
  EXPECT_EQ(loading->labelText(), "");
  EXPECT_EQ(loading->detailsLabelText(), "details");
  EXPECT_EQ(loading->detailsLabelFont(), plat::Font::boldSystemFont(14));
  time.advance(2s);
  EXPECT_FALSE(loading->isShown());
  EXPECT_EQ(ProgressHUD::allHUDsForView(window).size(), 1u);
}

TEST_F(Huds, WithoutAWindowMessagesShowNothing) {
  window->setVisible(false);
  plat::Window::resetAll();
  EXPECT_FALSE(QYVMessageHud::instance()->findHud());
  QYVMessageHud::instance()->showMsg("lost", 1);
  QYVToastHud::instance()->show(true, "lost");
  ui.settle();
  EXPECT_TRUE(ProgressHUD::allHUDsForView(window).empty());
}

// One thing is said once at a time in a window: a toast, an in-view HUD or a message of the words
// a list's failure view or another HUD on show already says is not shown over them (either order:
// a list that comes to say why takes away the HUD of its words); other words still show.
TEST_F(Huds, TheSameWordsAreNotSaidTwiceAtOnce) {
  const std::string failed = "网络不给力，请稍后再试";
  auto page = std::make_shared<plat::View>(plat::Rect{{0, 0}, {320, 480}});
  auto list = std::make_shared<plat::TableView>(plat::Rect{{0, 0}, {320, 480}});
  page->addSubview(list);
  window->addSubview(page);
  auto toast = QYVToastHud::instance();
  const auto inView = [&](const std::string& text) {
    std::vector<std::string> shown;
    for (const auto& hud : ProgressHUD::allHUDsForView(page))
      if (hud->isShown()) shown.push_back(hud->detailsLabelText());
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  };

  // The toast first (the lists' order): the failure view takes it away.
  toast->show(true, failed, page);
  ASSERT_TRUE(inView(failed));
  QYVLoadFailureView::showUnder(*list, failed, "重新加载", {}, [] {});
  EXPECT_FALSE(inView(failed));
  // The failure view first: the toast does not come, in the view or on the window.
  toast->show(true, failed, page);
  EXPECT_FALSE(inView(failed));
  toast->show(true, failed);
  ui.settle();
  EXPECT_EQ(toastsShown(), Shown{});
  QYVMessageHud::instance()->showMsg(failed, 1.0);
  EXPECT_EQ(toastsShown(), Shown{});
  // Other words show beside it.
  toast->show(true, "已保存", page);
  EXPECT_TRUE(inView("已保存"));

  // Without the list's words, two ways of saying one failure (a pull's own check of the network
  // and its failed answer) show one notice.
  QYVLoadFailureView::removeFrom(*list);
  toast->hide(false, page);
  QYVMessageHud::instance()->showMsg(failed, 1.0);
  EXPECT_EQ(toastsShown(), Shown{failed});
  toast->show(true, failed, page);
  EXPECT_FALSE(inView(failed));
  time.advance(10s);  // the message's time to be read
  ui.runAnimations();
  toast->show(true, failed, page);
  EXPECT_TRUE(inView(failed)) << "once the first has gone, it may be said again";
}

}  // namespace
