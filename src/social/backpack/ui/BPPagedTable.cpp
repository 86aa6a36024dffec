/*
 * Builds a paged table for a list page and carries each load through to its end. A page adds the
 * table, then the paging, which starts the first refresh; when the answer is back on the main
 * thread, land() decides whether the list changes. The page keeps the rows, the offsets and the
 * test for a stale answer, while the functions here hold no state of their own.
 */
#include "social/backpack/ui/BPPagedTable.h"

#include "platform/base/Error.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/backpack/ui/BackpackUtil.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"

std::shared_ptr<plat::TableView> bp_paged_table::addTable(
    plat::View& view, const plat::Rect& frame, const std::shared_ptr<plat::TableViewDataSource>& source,
    const std::shared_ptr<plat::TableViewDelegate>& delegate) {
  auto table = std::make_shared<plat::TableView>(frame, plat::TableView::Style::Plain);
  table->setBackgroundColor(plat::Color::clearColor());
  table->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  table->setAutoresizingMask(plat::kFlexibleSize);
  table->setDataSource(source);
  table->setDelegate(delegate);
  view.addSubview(table);
  return table;
}

void bp_paged_table::addPaging(plat::TableView& table, std::function<void()> refresh,
                               std::function<void()> more) {
  QYV_addPullToRefreshWithActionHandler(
      table, [refresh = std::move(refresh)](QYVRefreshControl&) { refresh(); },
      [more = std::move(more)](QYVRefreshControl&) { more(); });
  // Must come after the handlers are attached, because this start is meant to run `refresh`. The
  // handlers are called long after addPaging returns, so whatever they capture has to live that
  // long or be held weakly.
  QYV_beginRefreshing(table);
}

void bp_paged_table::reloadTable(plat::TableView& table, bool more) {
  if (const auto control = PullToRefresh::loadMoreControl(table)) {
    if (const auto content = std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView())) {
      content->messageLabel()->setTextColor(plat::Color::whiteColor());
      // The flag is inverted: 0 while more pages exist, 1 when the list is complete.
      content->setLoadMoreFlag(more ? 0 : 1);
    }
  }
  table.reloadData();
}

void bp_paged_table::showEmptyLabel(plat::TableView& table, std::shared_ptr<plat::Label>& label, double width,
                                    const std::string& textKey) {
  // Width, text and colour are fixed by the first call; later calls reuse the label and only set
  // it as the footer again.
  if (!label) {
    label = std::make_shared<plat::Label>(plat::Rect{0, 0, width, 45});
    label->setTextAlignment(plat::TextAlignment::Center);
    label->setBackgroundColor(plat::Color::clearColor());
    label->setText(BackpackUtil::localizedString(textKey));
    if (const auto color = BackpackUtil::colorWithKey("list_no_data")) label->setTextColor(*color);
  }
  table.setTableFooterView(label);
}

namespace {

// A failed load is not taken for an empty backpack once the toast has gone.
void failedLoadFooter(plat::TableView& table, const plat::Error& error) {
  const auto color = BackpackUtil::colorWithKey("list_no_data");
  // Weak, so that the retry button under the table does not keep the table alive. Retry starts an
  // ordinary refresh, so its answer comes back through land() too.
  const std::weak_ptr<plat::TableView> weak =
      std::static_pointer_cast<plat::TableView>(table.plat::Object::shared_from_this());
  QYVLoadFailureView::showUnder(table, BackpackUtil::parseError(error),
                                BackpackUtil::localizedString(bp_paged_table::kRetryKey), {color, color},
                                [weak] {
                                  if (const auto list = weak.lock()) QYV_beginRefreshing(*list);
                                });
}

}  // namespace

void bp_paged_table::land(plat::ViewController& page, plat::TableView& table, bool current,
                          const plat::Error& error, bool loadMore, const std::function<void()>& apply) {
  if (current) {
    if (error) {
      QYVToastHud::instance()->show(true, BackpackUtil::parseError(error), page.view());
      table.reloadData();
      // A failed load-more, or a failed refresh over rows already shown, leaves the footer alone.
      // The section count is checked first because row 0's section may not exist.
      if (!loadMore && table.numberOfSections() > 0 && table.numberOfRows(0) == 0)
        failedLoadFooter(table, error);
    } else {
      apply();
    }
  }
  // Outside the `current` test: a load-more overtaken by a refresh has its rows dropped, but its
  // animation still has to end.
  if (loadMore)
    QYV_endLoadMore(table);
  else
    QYV_endRefreshing(table);
}
