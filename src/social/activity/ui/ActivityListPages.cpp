/*
 * Starts paging on a list and decides what stands in for its missing rows: an empty text, a
 * failure view with a retry button, or nothing. addPaging installs the pull handlers and starts
 * the first refresh; a page's load can then finish through setEmptyLabel, or through endWithError
 * or endOffline, which both lead to showLoadFailure. Empty text and failure view replace each
 * other, so a table does not show both. No state is kept here: it lives in the list's background
 * view, failure view and load-more control.
 */
#include "social/activity/ui/ActivityListPages.h"

#include "container/KQPSkin.h"
#include "platform/net/URLError.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityDetailPageSeam.h"
#include "social/activity/ui/ActivityViews.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"

// The flag sits in the control's content view, so a list without a load-more control, or with
// another kind of content, is left as it is.
void activity_list_pages::setNoMoreData(plat::ScrollView& scrollView, bool noMore) {
  const auto control = PullToRefresh::loadMoreControl(scrollView);
  if (!control) return;
  if (auto content = std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()))
    content->setLoadMoreFlag(noMore ? 1 : 0);
}

// A list that cannot hold the flag reads as false, the same as one that may still have pages.
bool activity_list_pages::noMoreData(const plat::ScrollView& scrollView) {
  const auto control = PullToRefresh::loadMoreControl(scrollView);
  const auto content =
      control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
  return content && content->loadMoreFlag() == 1;
}

void activity_list_pages::setEmptyLabel(plat::TableView& list, std::shared_ptr<plat::Label> label) {
  // Runs before the null check, so a page that arrives with rows also removes an earlier failure.
  clearLoadFailure(list);
  if (!label) {
    list.setBackgroundView(nullptr);
    return;
  }
  auto ground = std::make_shared<plat::View>(list.bounds());
  ground->addSubview(std::move(label));
  list.setBackgroundView(std::move(ground));
}

void activity_list_pages::addBackButton(plat::ViewController& page) {
  const auto navigation = page.navigationController();
  // The emptiness test has to come before front(), which is undefined on an empty container.
  if (!navigation || navigation->viewControllers().empty() ||
      navigation->viewControllers().front().get() == &page)
    return;
  qyv_setLeftBarButtonItemWithImage(page, KQPSkin::imageNamed("navigationbar_backitem_image.png"),
                                    plat::Image());
}

void activity_list_pages::openDetail(plat::ViewController& page, std::int64_t activityId) {
  auto detail = makeActivityDetailPage(activityId);
  const auto navigation = page.navigationController();
  if (!detail || !navigation) return;
  detail->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(detail, true);
}

void activity_list_pages::toast(const std::shared_ptr<plat::View>& view, const std::string& text) {
  if (view) QYVToastHud::instance()->show(true, text, view, QYVToastHud::kInViewDelay);
}

void activity_list_pages::addPaging(plat::ScrollView& list, std::function<void()> refresh,
                                    std::function<void()> more) {
  QYV_addPullToRefreshWithActionHandler(
      list, [refresh = std::move(refresh)](QYVRefreshControl&) { refresh(); },
      [more = std::move(more)](QYVRefreshControl&) { more(); });
  // Comes last because the refresh it starts needs the handler installed above.
  QYV_beginRefreshing(list);
}

void activity_list_pages::endWithError(plat::ScrollView& list, bool loadMore,
                                       const std::shared_ptr<plat::View>& view, const plat::Error& error) {
  if (loadMore)
    QYV_endLoadMore(list);
  else
    QYV_endRefreshing(list);
  // The toast shows for either kind of load; a failed further page stops there, since it leaves
  // the list's state alone.
  toast(view, ActivityComponentHelper::parseError(error));
  if (!loadMore) showLoadFailure(list, error);
}

namespace {

// Reloads the list and answers whether it shows a row (a table) or an item (a grid).
bool reloadedWithRows(plat::ScrollView& list) {
  // Reloading first makes the counts follow the page's current data. Sections of 0, 0 and 3 rows
  // answer true at the third; a view that is neither table nor grid is not reloaded and answers
  // false.
  if (auto* table = dynamic_cast<plat::TableView*>(&list)) {
    table->reloadData();
    for (long section = 0; section < table->numberOfSections(); ++section)
      if (table->numberOfRows(section) > 0) return true;
  } else if (auto* grid = dynamic_cast<plat::CollectionView*>(&list)) {
    grid->reloadData();
    for (long section = 0; section < grid->numberOfSections(); ++section)
      if (grid->numberOfItems(section) > 0) return true;
  }
  return false;
}

}  // namespace

void activity_list_pages::showLoadFailure(plat::ScrollView& list, const plat::Error& error) {
  // This test also reloads the list, even when it then returns.
  if (reloadedWithRows(list)) return;
  // The empty text would say there is nothing, which nobody knows yet.
  auto* table = dynamic_cast<plat::TableView*>(&list);
  if (table) table->setBackgroundView(nullptr);
  // The list must already be owned by a shared_ptr, or shared_from_this throws. The retry closure
  // holds it weakly so that it does not keep the list alive.
  const std::weak_ptr<plat::ScrollView> weak =
      std::static_pointer_cast<plat::ScrollView>(list.plat::Object::shared_from_this());
  QYVLoadFailureView::showUnder(list, ActivityComponentHelper::parseError(error),
                                ActivityComponentHelper::localizedString(kRetryKey),
                                {std::nullopt, activity_views::color("actred")}, [weak] {
                                  // Retrying goes through the refresh control, so it runs the same
                                  // handler as a pull.
                                  if (const auto shown = weak.lock()) QYV_beginRefreshing(*shown);
                                });
  // A grid's own empty text follows what it shows as it reloads.
  if (auto* grid = dynamic_cast<plat::CollectionView*>(&list)) grid->reloadData();
}

void activity_list_pages::clearLoadFailure(plat::ScrollView& list) {
  QYVLoadFailureView::removeFrom(list);
}

// Unlike endWithError this shows no toast, so a list with rows only stops refreshing. The error is
// built here because no request was made to supply one.
void activity_list_pages::endOffline(plat::ScrollView& list) {
  QYV_endRefreshing(list);
  showLoadFailure(list, plat::makeURLError(plat::kURLErrorNotConnectedToInternet, ""));
}

std::function<void(const plat::Value&, std::int64_t)> activity_list_pages::openUserFromAvatar(
    std::weak_ptr<plat::ViewController> page) {
  // The sender is ignored; only the uid picks the user.
  return [page = std::move(page)](const plat::Value&, std::int64_t uid) {
    const auto shown = page.lock();
    if (!shown) return;
    ActivityComponentHelper::goOutsidePageWithContext(
        plat::Value::dictionary({{ActivityComponentHelper::kSourceControllerKey, plat::Value(shown)}}), uid);
  };
}
