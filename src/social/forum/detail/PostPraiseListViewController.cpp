/*
 * Loads the praises of one post page by page and shows them in a table whose rows come from a
 * PostPraiseListCellHandler. viewDidLoad builds the table and asks for the first page; the
 * load-more control asks for the following ones. Both answers write into the one praiseArray_
 * object, which is handed to the handler on each table call, so a reloadData is enough to show
 * them. postID_ has to be set before the view loads.
 */
#include "social/forum/detail/PostPraiseListViewController.h"

#include "platform/net/URLError.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumBaseTableViewController.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"

namespace {
constexpr const char* kForumBusiness = "FORUM";
constexpr const char* kPostObject = "OBJECT";
// The table starts this far down and is shorter by the same amount: a view 568 high gives a table
// 504 high.
constexpr double kTableTop = 64;
}  // namespace

void PostPraiseListViewController::viewDidLoad() {
  if (const auto color = ForumComponentHelper::colorWithKey(kBackgroundColorKey))
    view()->setBackgroundColor(*color);
  // Outside a navigation controller there is no bar to fill, so title and back button are left
  // out.
  if (const auto navigation = navigationController()) {
    navigation->setNavigationBarHidden(false);
    setTitle(ForumComponentHelper::localizedString(kTitleKey));
    qyv_setLeftBarButtonItemWithImage(*this, ForumComponentHelper::imageNamed("general_top_icon_back_normal"),
                                      ForumComponentHelper::imageNamed("general_top_icon_back_press"));
  }
  const plat::Rect bounds = view()->bounds();
  contentTableView_ = std::make_shared<plat::TableView>(
      plat::Rect{0, kTableTop, bounds.width(), bounds.height() - kTableTop}, plat::TableView::Style::Plain);
  if (const auto color = ForumComponentHelper::colorWithKey(kTableColorKey))
    contentTableView_->setBackgroundColor(*color);
  contentTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  contentTableView_->setAutoresizingMask(plat::kFlexibleSize);
  contentTableView_->setDataSource(plat::shared(this));
  contentTableView_->setDelegate(plat::shared(this));
  view()->addSubview(contentTableView_);
  // The table methods below call through this pointer without a check, so it must be set before
  // the table asks for rows.
  baseCellHandler_ = std::make_shared<PostPraiseListCellHandler>(nullptr, nullptr);
  // The page owns the table that the action is attached to, so the action refers back to the page
  // only weakly.
  std::weak_ptr<PostPraiseListViewController> weak = plat::shared(this);
  QYV_addPullToLoadMoreWithActionHandler(*contentTableView_, [weak](QYVRefreshControl&) {
    if (const auto self = weak.lock()) self->loadMoreData();
  });
  // Comes last because the answer's callback uses the table without a null check.
  loadFirstPage();
}

// Passes on 1 for a page shorter than kPageSize and 0 for a full one: 7 praises give 1, 20 give 0.
// A list that ends exactly on a full page still gives 0; the empty answer after it gives 1.
void PostPraiseListViewController::setLoadMoreFlag(std::size_t received) {
  const auto control = PullToRefresh::loadMoreControl(*contentTableView_);
  if (!control) return;
  if (const auto content = std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()))
    content->setLoadMoreFlag(received < kPageSize ? 1 : 0);
}

void PostPraiseListViewController::showLoadFailure(const plat::Error& error) {
  // Once praisers are listed they stay on screen and the failure view is not put over them.
  if (!contentTableView_ || !praiseArray_->rows.empty()) return;
  std::weak_ptr<PostPraiseListViewController> weak = plat::shared(this);
  ForumBaseTableViewController::showLoadFailureIn(*contentTableView_, error, [weak] {
    if (const auto self = weak.lock()) self->loadFirstPage();
  });
}

void PostPraiseListViewController::loadFirstPage() {
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    // No request was made, so the error is built here; the reader gets the same view and retry
    // button as after a failed request.
    showLoadFailure(plat::makeURLError(plat::kURLErrorNotConnectedToInternet, ""));
    return;
  }
  std::weak_ptr<PostPraiseListViewController> weak = plat::shared(this);
  CmtIrtServiceManager::currentManager()->interactionService()->getObjectPraiseList(
      kForumBusiness, kPostObject, postID_, kNewest, kPageSize,
      [weak](const CmtIrtInterActionList& list) {
        const auto self = weak.lock();
        if (!self) return;
        self->setLoadMoreFlag(list.interactionList.size());
        // Replaces the rows rather than adding to them, so a repeated first load doesn't list
        // anyone twice.
        self->praiseArray_->rows = list.interactionList;
        // Takes away the failure view that an earlier attempt may have left on the table.
        QYVLoadFailureView::removeFrom(*self->contentTableView_);
        self->contentTableView_->reloadData();
      },
      [weak](const plat::Error& error) {
        if (const auto self = weak.lock()) {
          ForumComponentHelper::showForumError(error, self->view());
          self->showLoadFailure(error);
        }
      });
}

void PostPraiseListViewController::loadMoreData() {
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    // The control must be ended on each way out, here as in both callbacks, or it would stay in
    // its loading state.
    QYV_endLoadMore(*contentTableView_);
    return;
  }
  std::uint64_t cursor = kNewest;
  if (!praiseArray_->rows.empty()) {
    // If the last row has interaction id 5000, the request goes out with 5000, otherwise with
    // kNewest. The order of the rows therefore matters: sorting them differently would move the
    // cursor.
    cursor = praiseArray_->rows.back().interactionID;
  } else {
    praiseArray_->rows.clear();
  }
  std::weak_ptr<PostPraiseListViewController> weak = plat::shared(this);
  CmtIrtServiceManager::currentManager()->interactionService()->getObjectPraiseList(
      kForumBusiness, kPostObject, postID_, cursor, kPageSize,
      [weak](const CmtIrtInterActionList& list) {
        const auto self = weak.lock();
        if (!self) return;
        self->setLoadMoreFlag(list.interactionList.size());
        auto& rows = self->praiseArray_->rows;
        // Added at the end, so the last praise received supplies the cursor for the next page.
        rows.insert(rows.end(), list.interactionList.begin(), list.interactionList.end());
        self->contentTableView_->reloadData();
        QYV_endLoadMore(*self->contentTableView_);
      },
      [weak](const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        QYV_endLoadMore(*self->contentTableView_);
        ForumComponentHelper::showForumError(error, self->view());
      });
}

long PostPraiseListViewController::numberOfRows(plat::TableView& table, long section) {
  return baseCellHandler_->numberOfRowsInSection(table, section, plat::Value(praiseArray_));
}

plat::TableViewCellPtr PostPraiseListViewController::cellForRow(plat::TableView& table,
                                                                plat::IndexPath indexPath) {
  return baseCellHandler_->cellForRowAtIndexPath(table, indexPath, plat::Value(praiseArray_));
}

std::optional<double> PostPraiseListViewController::heightForRow(plat::TableView& table,
                                                                 plat::IndexPath indexPath) {
  return baseCellHandler_->heightForRowAtIndexPath(table, indexPath, plat::Value(praiseArray_));
}

// The handler's own tap method is empty, so a tap ends there.
void PostPraiseListViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  baseCellHandler_->didSelectRowAtIndexPath(table, indexPath, plat::Value(praiseArray_));
}
