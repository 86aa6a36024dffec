/*
 * Helpers shared by the lottery's list pages: page colour and back item, the list table, its
 * refresh control, its empty and failure texts, and the gathering of prizes from records. They
 * keep no state of their own and work on the page, table or vector passed in.
 */
#include "social/lottery/ui/LTPageSupport.h"

#include <algorithm>

#include "container/KQPSkin.h"
#include "platform/ui/Layer.h"
#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"

namespace lt_ui {

plat::Color pageBackgroundColor() {
  return qyv_colorWith8BitRed(234, 233, 231);
}

void setBackItem(plat::ViewController& page) {
  qyv_setLeftBarButtonItemWithImage(page, KQPSkin::imageNamed("navigationbar_backitem_image.png"),
                                    plat::Image());
}

std::shared_ptr<plat::Label> emptyFooterLabel(double width, const std::string& textKey) {
  auto made = std::make_shared<plat::Label>(plat::Rect{0, 0, width, 45});
  made->setTextAlignment(plat::TextAlignment::Center);
  made->setBackgroundColor(plat::Color::clearColor());
  made->setNumberOfLines(3);
  made->setTextColor(color("list_no_data"));
  made->setText(LTUtil::localizedString(textKey));
  return made;
}

// The list's own colour key serves both colours, and retry is handed over to the failure view. An
// absent error is passed on to parseError(), which supplies the text.
void showLoadFailure(plat::TableView& table, const std::optional<plat::Error>& error,
                     std::function<void()> retry) {
  QYVLoadFailureView::showUnder(table, LTUtil::parseError(error), LTUtil::localizedString(kRetryKey),
                                {color("list_no_data"), color("list_no_data")}, std::move(retry));
}

// Takes the control off the screen and then clears the table's link to it. A table without a
// control is left as it is.
void removeRefreshControl(plat::TableView& table) {
  if (const auto control = PullToRefresh::refreshControl(table)) {
    control->removeFromSuperview();
    PullToRefresh::setRefreshControl(table, nullptr);
  }
}

}  // namespace lt_ui

std::shared_ptr<plat::TableView> lt_ui::addListTable(
    plat::ViewController& page, double inset, const std::shared_ptr<plat::TableViewDataSource>& source,
    const std::shared_ptr<plat::TableViewDelegate>& delegate) {
  // The page's view fills the screen under the status and navigation bars: the list starts below.
  constexpr double kBarsHeight = 64;
  // The inset applies on all four sides, below the bars: a page of 320 by 568 with an inset of 10
  // gives a table at 10, 74 of 300 by 484. The clamps keep a very small page from producing a
  // negative size.
  const plat::Rect b = page.view()->bounds();
  auto table = std::make_shared<plat::TableView>(
      plat::Rect{inset, kBarsHeight + inset, std::max(0.0, b.width() - 2 * inset),
                 std::max(0.0, b.height() - kBarsHeight - 2 * inset)},
      plat::TableView::Style::Plain);
  table->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  table->layer().setCornerRadius(5);
  table->layer().setBorderWidth(0.3);
  table->layer().setBorderColor(plat::Color::lightGrayColor());
  table->setAutoresizingMask(plat::kFlexibleSize);
  table->setDataSource(source);
  table->setDelegate(delegate);
  page.view()->addSubview(table);
  table->layoutIfNeeded();
  return table;
}

// The handler is attached before refreshing begins, since the refresh needs the control that it
// comes with. Nothing here ends the refresh; that is left to the caller.
void lt_ui::startRefreshing(plat::TableView& table, std::function<void()> refresh) {
  QYV_addPullToRefreshWithActionHandler(table,
                                        [refresh = std::move(refresh)](QYVRefreshControl&) { refresh(); });
  QYV_beginRefreshing(table);
}

// Keeps one prize per prizeId, in order of first appearance: records with ids 7, 9, 7 give two
// prizes, and 7 keeps the first record's data. Each call scans the whole vector.
void lt_ui::addPrizeOfRecord(std::vector<LTPrize>& prizes, const LTLotteryRecord& record) {
  const bool known = std::any_of(prizes.begin(), prizes.end(),
                                 [&](const LTPrize& p) { return p.prizeId == record.prizeId; });
  if (known) return;
  // The record's one name fills both the full and the short name; fields not set here keep their
  // defaults.
  LTPrize found;
  found.prizeName = record.prizeName;
  found.prizeShortName = record.prizeName;
  found.prizeId = record.prizeId;
  found.type = record.type;
  found.rank = record.rank;
  found.imageFileId = record.imageFileId;
  prizes.push_back(std::move(found));
}
