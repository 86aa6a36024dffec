/*
 * Drives pull-to-refresh and load-more controls on a scroll view, a table and a collection view,
 * and checks their insets, offsets and callbacks. The fixture owns one list carrying both
 * controls, whose handlers write into its counters and its progress record. A test drags the list
 * or starts a refresh in code, reads what changes at once, then advances time or runs the
 * animations and reads what comes late. That order matters: the refresh count is still zero until
 * the opening has ended. Both open areas are 50 points high, and pulls are measured against the
 * same 50.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/files/Bundle.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/TableView.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVCircleContentView.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

using namespace std::chrono_literals;

// A list of 1000 points in a 320 × 400 frame. Dragging pulls the content by half the finger's
// movement past its edges.
class Refresh : public ScreenTest {
 protected:
  // The content size is set before the load-more control is attached, so that control has not yet
  // seen a size change when a test begins. Both handlers capture the fixture itself and write to
  // its members.
  Refresh() {
    plat::Bundle::forgetSubBundlePaths();
    list->setContentSize({320, 1000});
    window->addSubview(list);
    refresh = QYV_addPullToRefreshWithActionHandler(*list, [this](QYVRefreshControl&) { ++refreshes; });
    refresh->draggedProgressHandler = [this](double p) { progress.push_back(p); };
    loadMore = QYV_addPullToLoadMoreWithActionHandler(*list, [this](QYVRefreshControl&) { ++loads; });
  }
  // The window lets go of its root controller here, while the counters and the progress record
  // that the handlers write to still exist; members are destroyed after this body.
  ~Refresh() override { window->setRootViewController(nullptr); }

  // Drags the list by `points` of content (the finger moves twice as far past an edge).
  void pullDown(double points) { ASSERT_TRUE(ui.pan(list, {0, 2 * points}, 20)) << ui.lastFailure(); }
  // An offset of 600 is the very end of the list (1000 of content less 400 of frame), so the whole
  // upward drag lies past the edge and is halved: 50 points take 100 of finger movement.
  void pullUpPastTheEnd(double points) {
    list->setContentOffset({0, 600});
    ASSERT_TRUE(ui.pan(list, {0, -2 * points}, 20)) << ui.lastFailure();
  }
  // Gives null when the control's content view is of another type, so a caller has to check the
  // result before using it.
  std::shared_ptr<QYVLoadMoreContentView> loadMoreView() {
    return std::dynamic_pointer_cast<QYVLoadMoreContentView>(loadMore->containView());
  }

  // Built by its initialiser before the constructor body runs, which attaches both controls to it.
  std::shared_ptr<plat::ScrollView> list = std::make_shared<plat::ScrollView>(plat::Rect{{0, 0}, {320, 400}});
  QYVRefreshControlPtr refresh;
  QYVRefreshControlPtr loadMore;
  // Grows with each call of the dragged-progress handler; back() is the latest value and needs a
  // record that is not empty.
  std::vector<double> progress;
  int refreshes = 0;
  int loads = 0;
};

// The finger moves 60, the content 30, and 30 / 50 gives 0.6. The same fraction reaches the
// handler and the circle, whose ring then spans 0.6 of a full turn, about 3.77 radians.
TEST_F(Refresh, AShortPullReportsItsProgressAndDoesNotRefresh) {
  pullDown(30);
  ASSERT_FALSE(progress.empty());
  EXPECT_DOUBLE_EQ(progress.back(), 0.6);
  auto circle = std::dynamic_pointer_cast<QYVCircleContentView>(refresh->containView());
  ASSERT_TRUE(circle);
  EXPECT_DOUBLE_EQ(circle->progress(), 0.6);
  const auto ring = circle->ring();
  EXPECT_DOUBLE_EQ(ring.radius, 14.5);
  EXPECT_NEAR(ring.endAngle - ring.startAngle, 0.6 * 2 * 3.141592653589793, 1e-9);
  ui.runAnimations();
  EXPECT_FALSE(refresh->isRefreshing());
  EXPECT_EQ(refreshes, 0);
}

// Full progress is not enough to start: the downward pull must go beyond 50. Loading more differs,
// as it arms at exactly 50.
TEST_F(Refresh, ExactlyTheThresholdDownDoesNotArm) {
  pullDown(50);
  EXPECT_DOUBLE_EQ(progress.back(), 1.0);
  ui.runAnimations();
  EXPECT_FALSE(refresh->isRefreshing());
}

TEST_F(Refresh, APullPastTheThresholdOpensTheAreaRefreshesAndCloses) {
  refresh->setOriginalContentInsetY(0);
  // Zero is not kept: the control reads back 0.3 s instead. The comparison is made in float
  // because 0.3 has different float and double values.
  refresh->setDisappearingTimeInterval(0);
  EXPECT_FLOAT_EQ(static_cast<float>(refresh->disappearingTimeInterval()), 0.3f);
  pullDown(80);
  EXPECT_DOUBLE_EQ(progress.back(), 1.0);  // capped at the threshold
  EXPECT_TRUE(refresh->isRefreshing());
  // The inset opens as soon as the finger lifts, while the handler waits for the opening to end,
  // so the two are checked on either side of the time step.
  EXPECT_EQ(list->contentInset().top, 50);
  EXPECT_EQ(refreshes, 0);  // after the 0.2 s opening
  time.advance(200ms);
  EXPECT_EQ(refreshes, 1);
  auto circle = std::dynamic_pointer_cast<QYVCircleContentView>(refresh->containView());
  EXPECT_EQ(circle->state(), QYVCircleContentView::kStateRefreshing);
  EXPECT_FALSE(circle->activityView()->isHidden());

  refresh->beginRefreshing();  // already running: nothing more
  ui.runAnimations();
  EXPECT_EQ(refreshes, 1);

  QYV_endRefreshing(*list);
  // On a plain scroll view the flag and the inset fall back within the call itself; no time has to
  // pass before they are read.
  EXPECT_FALSE(refresh->isRefreshing());
  EXPECT_EQ(list->contentInset().top, 0);
  EXPECT_EQ(circle->state(), QYVCircleContentView::kStateFinishing);
  QYV_endRefreshing(*list);  // not refreshing: nothing
}

// The list has insets of its own, and the control is told of them so that it can open on top of
// them: 64 + 50 = 114, with the offset at -114 to show the area. Closing must return to 64 and 10,
// not to zero.
TEST_F(Refresh, BeginRefreshingOpensAboveTheOwnInsetAndRestoresIt) {
  list->setContentInset({64, 0, 10, 0});
  refresh->setOriginalContentInsetY(64);
  refresh->setOriginalContentInsetBottom(10);
  int valueChanged = 0;
  refresh->addTarget([&](plat::Control&) { ++valueChanged; }, plat::kValueChanged);
  QYV_beginRefreshing(*list);
  // The value-changed event is sent inside the begin call, before the opening has run and so
  // before the refresh handler.
  EXPECT_EQ(valueChanged, 1);
  EXPECT_EQ(list->contentInset().top, 114);
  EXPECT_EQ(list->contentOffset().y, -114);
  ui.runAnimations();
  EXPECT_EQ(refreshes, 1);
  QYV_endRefreshing(*list);
  EXPECT_EQ(list->contentInset(), (plat::EdgeInsets{64, 0, 10, 0}));
  EXPECT_EQ(list->contentOffset().y, -64) << "the content stays held down by the closed area";
}

// Records what the control reports to its content view.
class OffsetRecorder : public plat::View, public QYVRefreshControlContainViewDelegate {
 public:
  // Announces the one operation this recorder answers, the report of offset and progress.
  unsigned implementedOperations() const override { return kDraggedOffsetProgress; }
  void QYV_refreshControl(QYVRefreshControl&, double offset, double progress) override {
    reports.emplace_back(offset, progress);
  }
  std::vector<std::pair<double, double>> reports;
};

// Content of 80 points would be 1.6 times the threshold, yet the content view must be told 50 and
// 1.0. The recorder replaces the circle before the drag, so it receives the reports from the
// start.
TEST_F(Refresh, APullOfEightyReportsTheThresholdAndFullProgress) {
  auto recorder = std::make_shared<OffsetRecorder>();
  refresh->setContainView(recorder);
  EXPECT_EQ(refresh->containView(), recorder);
  EXPECT_EQ(refresh->subviews().size(), 1u);  // the circle went
  pullDown(80);
  ASSERT_FALSE(recorder->reports.empty());
  // The last drag report (before the refresh starts) is held to the threshold.
  bool sawCap = false;
  // Every report has to respect the cap, but the capped one may be anywhere in the list, since
  // more can follow once the refresh has started.
  for (const auto& [offset, p] : recorder->reports) {
    EXPECT_LE(offset, 50);
    if (offset == 50 && p == 1.0) sawCap = true;
  }
  EXPECT_TRUE(sawCap);
}

// Two sections of ten rows, where the first header has no height and the second is 30 points high,
// give the table a header to keep clear of the open area.
class Headers : public plat::TableViewDataSource, public plat::TableViewDelegate {
 public:
  long numberOfSections(plat::TableView&) override { return 2; }
  long numberOfRows(plat::TableView&, long) override { return 10; }
  std::shared_ptr<plat::TableViewCell> cellForRow(plat::TableView&, plat::IndexPath) override {
    return std::make_shared<plat::TableViewCell>();
  }
  std::optional<double> heightForHeader(plat::TableView&, long section) override {
    return section == 0 ? 0.0 : 30.0;  // only the second section has a header
  }
};

// While refreshing, the top inset follows the offset and stays between 0 and 50: at -20 it is 20,
// at -80 it stops at 50, and at 10 it is 0. A fixed inset of 50 would hold headers down by that
// much during scrolling. The refresh is not ended here, so the area stays open throughout.
TEST_F(Refresh, SectionHeadersNeverFloatOverTheOpenArea) {
  auto table = std::make_shared<plat::TableView>(plat::Rect{{0, 0}, {320, 400}});
  auto headers = std::make_shared<Headers>();
  table->setDataSource(headers);
  table->setDelegate(headers);
  window->addSubview(table);
  table->reloadData();
  auto control = QYV_addPullToRefreshWithActionHandler(*table, nullptr);
  control->beginRefreshing();
  ui.runAnimations();
  table->setContentOffset({0, -20});
  EXPECT_EQ(table->contentInset().top, 20);
  table->setContentOffset({0, -80});
  EXPECT_EQ(table->contentInset().top, 50);
  table->setContentOffset({0, 10});
  EXPECT_EQ(table->contentInset().top, 0);
}

// Counterpart of the downward case: a pull of exactly 50 is enough here. The bottom inset opens at
// once and the handler follows after the animation.
TEST_F(Refresh, ExactlyTheThresholdUpArmsLoadMore) {
  pullUpPastTheEnd(50);
  EXPECT_TRUE(loadMore->isRefreshing());
  EXPECT_EQ(list->contentInset().bottom, 50);
  ui.runAnimations();
  EXPECT_EQ(loads, 1);
  QYV_endLoadMore(*list);
  EXPECT_EQ(list->contentInset().bottom, 50);  // the bottom inset closes 0.03 s later
  time.advance(30ms);
  EXPECT_EQ(list->contentInset().bottom, 0);
}

TEST_F(Refresh, NoMoreRowsShowsItsTextAndNeverLoads) {
  auto view = loadMoreView();
  ASSERT_TRUE(view);
  pullUpPastTheEnd(20);
  EXPECT_EQ(view->messageLabel()->text(), "上拉加载更多");
  // With the flag at 1 even a pull of 70, well past the 50 that would arm it, changes the text and
  // starts nothing. The shorter pull before it shows the usual text for comparison.
  view->setLoadMoreFlag(1);
  pullUpPastTheEnd(70);
  EXPECT_EQ(view->messageLabel()->text(), "没有更多了");
  ui.runAnimations();
  EXPECT_FALSE(loadMore->isRefreshing());
  EXPECT_EQ(loads, 0);
}

// The control sits at the larger of content height and frame height, so short content of 100
// leaves it at 400. It starts at 400 although the content is 1000 high, because that size was set
// before the control was attached; the next change moves it.
TEST_F(Refresh, TheLoadMoreControlFollowsTheEndOfTheContent) {
  EXPECT_EQ(loadMore->frame().origin.y, 400);
  list->setContentSize({320, 1500});
  EXPECT_EQ(loadMore->frame().origin.y, 1500);
  list->setContentSize({320, 100});
  EXPECT_EQ(loadMore->frame().origin.y, 400);
}

TEST_F(Refresh, ACollectionViewStartsClosingATenthOfASecondLater) {
  auto grid = std::make_shared<plat::CollectionView>(plat::Rect{{0, 0}, {320, 400}},
                                                     std::make_shared<plat::CollectionViewFlowLayout>());
  window->addSubview(grid);
  auto control = QYV_addPullToRefreshWithActionHandler(*grid, nullptr);
  control->beginRefreshing();
  ui.runAnimations();
  control->endRefreshing();
  // The inset is still open right after the end call, unlike on the plain list, and closes once
  // 100 ms have passed.
  EXPECT_EQ(grid->contentInset().top, 50);
  time.advance(100ms);
  EXPECT_EQ(grid->contentInset().top, 0);
}

TEST_F(Refresh, AControlLeavingItsScrollViewStopsWatchingIt) {
  refresh->removeFromSuperview();
  refresh->setScrollView(nullptr);
  // Earlier reports are dropped so that an empty record proves the detached control did not react
  // to the new offset.
  progress.clear();
  list->setContentOffset({0, -30});
  EXPECT_TRUE(progress.empty());
}

}  // namespace
