// The view under a list that could not load: where it stands in a table and in any other list,
// what it leaves of another footer, and its button, whose call may take the view away.

#include <gtest/gtest.h>

#include "platform/notify/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVLoadFailureView.h"

namespace {

class LoadFailureView : public ScreenTest {
 protected:
  ~LoadFailureView() override { window->setRootViewController(nullptr); }
};

TEST_F(LoadFailureView, ItStandsUnderATableAndGoesWithoutTakingAnotherFooter) {
  auto table = std::make_shared<plat::TableView>(plat::Rect{0, 0, 320, 400});
  window->addSubview(table);
  int retries = 0;
  auto shown = QYVLoadFailureView::showUnder(*table, "down", "Try again", {}, [&] {
    ++retries;
    // A list that loads at once takes the view away from within the button's call.
    QYVLoadFailureView::removeFrom(*table);
  });
  ASSERT_EQ(table->tableFooterView(), shown);
  EXPECT_EQ(shown->frame().width(), 320);
  EXPECT_EQ(shown->messageLabel()->text(), "down");
  EXPECT_EQ(QYVLoadFailureView::shownIn(*table), shown);
  // Given no colours, its button can still be seen on a light page: a title and an edge of ink.
  const auto title = shown->retryButton()->titleColorForState(plat::kStateNormal);
  EXPECT_NE(title, plat::Color::whiteColor());
  EXPECT_GT(title.alpha(), 0);
  EXPECT_EQ(shown->retryButton()->layer().borderColor(), title);

  const std::weak_ptr<QYVLoadFailureView> weak = shown;
  const auto button = shown->retryButton();
  // Only the table holds the view now.
  shown.reset();
  ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
  EXPECT_EQ(retries, 1);
  EXPECT_FALSE(table->tableFooterView());
  EXPECT_TRUE(weak.expired());

  const auto other = std::make_shared<plat::View>(plat::Rect{0, 0, 320, 20});
  table->setTableFooterView(other);
  QYVLoadFailureView::removeFrom(*table);
  EXPECT_EQ(table->tableFooterView(), other) << "another footer stays";
}

TEST_F(LoadFailureView, InAnyOtherListItStandsAtTheTopOfTheContentOnce) {
  auto list = std::make_shared<plat::ScrollView>(plat::Rect{0, 0, 300, 400});
  window->addSubview(list);
  QYVLoadFailureView::showUnder(*list, "first", "Try again", {}, [] {});
  const auto second = QYVLoadFailureView::showUnder(*list, "second", "Try again", {}, [] {});
  std::size_t views = 0;
  for (const auto& sub : list->subviews())
    if (std::dynamic_pointer_cast<QYVLoadFailureView>(sub)) ++views;
  EXPECT_EQ(views, 1u);
  EXPECT_EQ(QYVLoadFailureView::shownIn(*list), second);
  EXPECT_EQ(second->frame().width(), 300);
  QYVLoadFailureView::removeFrom(*list);
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*list));
}

// A list that failed offline loads again when the network returns, as its button would; one
// whose view has gone (a page came, or another failure took its place) asks nothing more.
TEST_F(LoadFailureView, TheNetworksReturnLoadsAgainOnlyAListStillSayingItFailed) {
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  auto table = std::make_shared<plat::TableView>(plat::Rect{0, 0, 320, 400});
  window->addSubview(table);
  int first = 0, second = 0;
  QYVLoadFailureView::showUnder(*table, "down", "Try again", {}, [&] { ++first; });
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ui.settle();
  EXPECT_EQ(first, 1);

  // Another failure replaces the view: only the one on show loads again.
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  QYVLoadFailureView::showUnder(*table, "still down", "Try again", {}, [&] { ++second; });
  reachability->setStatus(plat::Reachability::Status::ReachableViaWWAN);
  ui.settle();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  QYVLoadFailureView::removeFrom(*table);
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ui.settle();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

// A list covered when the network returns (its view out of the window, a page over it) asks
// nothing then, and loads once as soon as it is on show again; a list that loaded meanwhile by
// other means asks nothing on its return.
TEST_F(LoadFailureView, AListCoveredAtTheNetworksReturnLoadsWhenItNextComesOnShow) {
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  auto page = std::make_shared<plat::ViewController>();
  auto cover = std::make_shared<plat::ViewController>();
  auto navigation = ui.showInNavigation(page);
  auto table = std::make_shared<plat::TableView>(plat::Rect{0, 0, 320, 400});
  page->view()->addSubview(table);
  int loads = 0;
  QYVLoadFailureView::showUnder(*table, "down", "Try again", {}, [&] { ++loads; });
  navigation->pushViewController(cover, false);
  ui.settle();
  ASSERT_EQ(table->window(), nullptr);
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ui.settle();
  EXPECT_EQ(loads, 0);

  navigation->popViewController(false);
  ui.settle();
  EXPECT_EQ(loads, 1);
  navigation->pushViewController(cover, false);
  navigation->popViewController(false);
  ui.settle();
  EXPECT_EQ(loads, 1);

  // Loaded by a pull while covered: the view went, and its page's return asks nothing.
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  QYVLoadFailureView::showUnder(*table, "down", "Try again", {}, [&] { ++loads; });
  navigation->pushViewController(cover, false);
  ui.settle();
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  QYVLoadFailureView::removeFrom(*table);
  navigation->popViewController(false);
  ui.settle();
  EXPECT_EQ(loads, 1);
}

// Above a table's rows it stands as the header, found and taken away as the footer is, and the
// footer stays.
TEST_F(LoadFailureView, AboveATableItStandsAsTheHeaderAndGoesLeavingTheFooter) {
  auto table = std::make_shared<plat::TableView>(plat::Rect{0, 0, 320, 400});
  window->addSubview(table);
  const auto footer = std::make_shared<plat::View>(plat::Rect{0, 0, 320, 40});
  table->setTableFooterView(footer);
  const auto shown = QYVLoadFailureView::showAbove(*table, "down", "Try again", {}, [] {});
  EXPECT_EQ(table->tableHeaderView(), shown);
  EXPECT_EQ(QYVLoadFailureView::shownIn(*table), shown);
  EXPECT_EQ(shown->frame().width(), 320);
  QYVLoadFailureView::removeFrom(*table);
  EXPECT_FALSE(table->tableHeaderView());
  EXPECT_EQ(table->tableFooterView(), footer);
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*table));
}

}  // namespace
