#pragma once
// What the lottery's list pages share: the page colour, the back item, the footer label for an
// empty list, removing a table's pull-to-refresh control for good, and running a service call on
// a global queue with its answer handled on the main queue while the page is still there.
#include <functional>
#include <memory>
#include <string>

#include "foundation/ZXUOperationManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace lt_ui {

plat::Color pageBackgroundColor();
// The container's back image as the left item; it pops the page.
void setBackItem(plat::ViewController& page);
// A footer label of the view's width, 45 high, centred, up to 3 lines, in "list_no_data".
std::shared_ptr<plat::Label> emptyFooterLabel(double width, const std::string& textKey);
void removeRefreshControl(plat::TableView& table);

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
