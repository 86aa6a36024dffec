/*
 * Attaches a refresh control and a load-more control to a scroll view and finds them again later
 * through a process-wide table keyed by that view. The add functions build a control, make it a
 * subview and record it; the begin and end functions look it up and do nothing when there is none.
 * Both kinds are the same control class, told apart by position, content and the slot they are
 * stored in. The table has no lock, so calls must stay on one thread.
 */
#include "uikit/QYVPullToRefresh.h"

#include <map>

#include "platform/files/Bundle.h"
#include "platform/ui/Shared.h"
#include "uikit/QYVLoadMoreContentView.h"

namespace {

// Weak references, so the table keeps no control alive; once a control is destroyed its getter
// answers null.
struct Controls {
  std::weak_ptr<QYVRefreshControl> refresh;
  std::weak_ptr<QYVRefreshControl> loadMore;
};

using Table =
    std::map<std::weak_ptr<const plat::View>, Controls, std::owner_less<std::weak_ptr<const plat::View>>>;

Table& table() {
  static Table t;
  return t;
}

// Looks up without creating an entry. The keys are ordered by owner rather than by address, so an
// expired entry keeps its place in the map and cannot match a new view allocated at the same
// address.
Controls* find(const plat::ScrollView& scrollView) {
  auto it = table().find(
      std::weak_ptr<const plat::View>(plat::shared(static_cast<const plat::View*>(&scrollView))));
  return it == table().end() ? nullptr : &it->second;
}

Controls& slot(plat::ScrollView& scrollView) {
  // Entries of destroyed scroll views are swept out here, on each set, which keeps the table from
  // growing as screens come and go. The lookup after it creates an empty entry for a new view.
  std::erase_if(table(), [](const auto& e) { return e.first.expired(); });
  return table()[plat::shared(static_cast<const plat::View*>(&scrollView))];
}

std::shared_ptr<plat::ScrollView> sharedScrollView(plat::ScrollView& scrollView) {
  return std::static_pointer_cast<plat::ScrollView>(plat::shared(static_cast<plat::View*>(&scrollView)));
}

}  // namespace

namespace PullToRefresh {

QYVRefreshControlPtr refreshControl(const plat::ScrollView& scrollView) {
  auto* c = find(scrollView);
  return c ? c->refresh.lock() : nullptr;
}

// Changes the table alone: a null control empties the slot but does not take the old control out
// of the view.
void setRefreshControl(plat::ScrollView& scrollView, const QYVRefreshControlPtr& control) {
  slot(scrollView).refresh = control;
}

QYVRefreshControlPtr loadMoreControl(const plat::ScrollView& scrollView) {
  auto* c = find(scrollView);
  return c ? c->loadMore.lock() : nullptr;
}

void setLoadMoreControl(plat::ScrollView& scrollView, const QYVRefreshControlPtr& control) {
  slot(scrollView).loadMore = control;
}

}  // namespace PullToRefresh

QYVRefreshControlPtr QYV_addPullToRefreshWithActionHandler(plat::ScrollView& scrollView,
                                                           QYVRefreshActionHandler handler) {
  auto control = std::make_shared<QYVRefreshControl>();
  // Lies just above the content, from y = -50 to 0, so it comes into sight when the content is
  // pulled down. The width is the one the scroll view has at this call.
  control->setFrame({{0, -50}, {scrollView.bounds().width(), 50}});
  control->setScrollView(sharedScrollView(scrollView));
  control->refreshActionHandler = std::move(handler);
  scrollView.addSubview(control);
  PullToRefresh::setRefreshControl(scrollView, control);
  return control;
}

QYVRefreshControlPtr QYV_addPullToLoadMoreWithActionHandler(plat::ScrollView& scrollView,
                                                            QYVRefreshActionHandler handler) {
  auto control = std::make_shared<QYVRefreshControl>();
  control->setPosition(QYVRefreshControl::kPositionBottom);
  // Starts one visible height down: in a view 600 high it spans 600 to 650. The height is read at
  // this call, so the scroll view needs its size beforehand for this frame to fit.
  control->setFrame({{0, scrollView.bounds().height()}, {scrollView.bounds().width(), 50}});
  auto content = std::make_shared<QYVLoadMoreContentView>();
  content->setContentMode(plat::ContentMode::ScaleAspectFit);
  content->setAutoresizingMask(plat::kFlexibleSize);
  control->setContainView(content);
  control->setScrollView(sharedScrollView(scrollView));
  control->refreshActionHandler = std::move(handler);
  scrollView.addSubview(control);
  PullToRefresh::setLoadMoreControl(scrollView, control);
  return control;
}

void QYV_addPullToRefreshWithActionHandler(plat::ScrollView& scrollView,
                                           QYVRefreshActionHandler refreshHandler,
                                           QYVRefreshActionHandler loadMoreHandler) {
  QYV_addPullToRefreshWithActionHandler(scrollView, std::move(refreshHandler));
  QYV_addPullToLoadMoreWithActionHandler(scrollView, std::move(loadMoreHandler));
}

void QYV_beginRefreshing(plat::ScrollView& scrollView) {
  if (auto c = PullToRefresh::refreshControl(scrollView)) c->beginRefreshing();
}

void QYV_endRefreshing(plat::ScrollView& scrollView) {
  if (auto c = PullToRefresh::refreshControl(scrollView)) c->endRefreshing();
}

void QYV_beginLoadMore(plat::ScrollView& scrollView) {
  // Load-more runs through the same beginRefreshing as the refresh control; the slot it is read
  // from makes the difference.
  if (auto c = PullToRefresh::loadMoreControl(scrollView)) c->beginRefreshing();
}

void QYV_endLoadMore(plat::ScrollView& scrollView) {
  if (auto c = PullToRefresh::loadMoreControl(scrollView)) c->endRefreshing();
}

std::string QYVPullRefreshViewUtil::resourceBundle() {
  return plat::Bundle::mainSubBundlePathOnce(kBundleName);
}
