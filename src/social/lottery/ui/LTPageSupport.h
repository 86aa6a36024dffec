#pragma once
// What the lottery's list pages share: the page colour, the back item, the rounded list table
// with its pull-to-refresh, the footer label for an empty list, removing a table's pull-to-refresh
// control for good, the prizes known from winning records, and running a service call on a
// global queue with its answer handled on the main queue while the page is still there.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ZXUOperationManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/lottery/sdk/LotteryModels.h"

namespace lt_ui {

plat::Color pageBackgroundColor();
// The container's back image as the left item; it pops the page.
void setBackItem(plat::ViewController& page);
// A footer label of the view's width, 45 high, centred, up to 3 lines, in "list_no_data".
std::shared_ptr<plat::Label> emptyFooterLabel(double width, const std::string& textKey);
void removeRefreshControl(plat::TableView& table);
// A list that could not load and shows nothing says why under it, with a button that calls
// `retry` (QYVLoadFailureView), so it is not taken for an empty list once the toast has gone; a
// footer set when a page comes takes its place.
void showLoadFailure(plat::TableView& table, const std::optional<plat::Error>& error,
                     std::function<void()> retry);
inline constexpr const char* kRetryKey = "Lottery_Button_Title_Retry";

// A plain table without separators inside the page's bounds below the bars, less `inset` on every side, with
// rounded light-grey borders, the page as its data source and delegate, added to the page's view.
std::shared_ptr<plat::TableView> addListTable(plat::ViewController& page, double inset,
                                              const std::shared_ptr<plat::TableViewDataSource>& source,
                                              const std::shared_ptr<plat::TableViewDelegate>& delegate);
template <class Page>
std::shared_ptr<plat::TableView> addListTable(const std::shared_ptr<Page>& page, double inset) {
  return addListTable(*page, inset, page, page);
}
// Pulling the table down runs `refresh`; the refresh starts at once.
void startRefreshing(plat::TableView& table, std::function<void()> refresh);

// The prize a winning record names, added to `prizes` when no prize there has its id.
void addPrizeOfRecord(std::vector<LTPrize>& prizes, const LTLotteryRecord& record);

// Runs `work` on the default global queue and `done` with its result on the main queue, but only
// when the page still exists; the page is never held by the work.
template <class Page, class Work, class Done>
void inBackground(const std::shared_ptr<Page>& page, Work work, Done done) {
  std::weak_ptr<Page> weak = page;
  ZXUOperationManager::dispatchAsyncGlobalQueue(
      [weak, work = std::move(work), done = std::move(done)]() mutable {
        auto result = work();
        ZXUOperationManager::dispatchAsyncMainQueue(
            [weak, result = std::move(result), done = std::move(done)]() mutable {
              if (const auto self = weak.lock()) done(*self, std::move(result));
            });
      });
}

}  // namespace lt_ui
