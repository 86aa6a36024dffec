#pragma once
// What the activity list pages share: pull-to-refresh paging, the load-more flag, the empty
// list's text, the back button, the detail page opener, the toast and the answer to a failed page
// load.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace plat {
class Value;
struct Error;
class Label;
class ScrollView;
class TableView;
class ViewController;
class View;
}  // namespace plat

namespace activity_list_pages {

// The load-more control's no-more-data flag (when set, the control shows its text and does not load).
void setNoMoreData(plat::ScrollView& scrollView, bool noMore);
bool noMoreData(const plat::ScrollView& scrollView);
// Behind the list, `label` says the list is empty: it shows while the list has no rows and the
// list still pulls. nullptr takes it away once there are rows.
void setEmptyLabel(plat::TableView& list, std::shared_ptr<plat::Label> label);
// The shared back image as left item, when the page is not the first of its stack.
void addBackButton(plat::ViewController& page);
// Pushes the detail page of the activity, hiding the bottom bar (nothing without a detail page).
void openDetail(plat::ViewController& page, std::int64_t activityId);
// A text HUD in the view, hidden after 1.5 s.
void toast(const std::shared_ptr<plat::View>& view, const std::string& text);

// A row's avatar tap: opens the user's page with the page (held weakly) as its source; nothing
// once the page has gone.
std::function<void(const plat::Value& sender, std::int64_t uid)> openUserFromAvatar(
    std::weak_ptr<plat::ViewController> page);

// Pulling the list down calls `refresh`, pulling it up `more`; the refresh starts at once.
void addPaging(plat::ScrollView& list, std::function<void()> refresh, std::function<void()> more);
// The same on a page held weakly: its `refresh` and `more` run while it is there.
template <class Page>
void addPaging(plat::ScrollView& list, const std::weak_ptr<Page>& weak, void (Page::*refresh)(),
               void (Page::*more)()) {
  addPaging(
      list,
      [weak, refresh] {
        if (const auto page = weak.lock()) ((*page).*refresh)();
      },
      [weak, more] {
        if (const auto page = weak.lock()) ((*page).*more)();
      });
}

// Ends the list's refresh, or its load-more when `loadMore`, and toasts the error's text in `view`;
// a first page that leaves the list without rows also says so in it (showLoadFailure).
void endWithError(plat::ScrollView& list, bool loadMore, const std::shared_ptr<plat::View>& view,
                  const plat::Error& error);
// A table or grid without rows whose first page could not load says why in it, in place of its
// empty text, with a button that pulls it again (QYVLoadFailureView); a list with rows keeps them
// as they are. A page that comes takes it away (clearLoadFailure; setEmptyLabel does so too).
void showLoadFailure(plat::ScrollView& list, const plat::Error& error);
void clearLoadFailure(plat::ScrollView& list);
// The refresh not asked for because there is no network: it ends, and a list without rows says
// it could not load.
void endOffline(plat::ScrollView& list);
inline constexpr const char* kRetryKey = "actlist_retry";
// The failure callback of one page load of a page held weakly, whose list `list` answers: nothing
// once the page has gone.
template <class Page, class List>
std::function<void(const plat::Error&)> loadFailure(std::weak_ptr<Page> weak,
                                                    const std::shared_ptr<List>& (Page::*list)() const,
                                                    bool loadMore) {
  return [weak = std::move(weak), list, loadMore](const plat::Error& error) {
    const auto page = weak.lock();
    if (!page) return;
    endWithError(*((*page).*list)(), loadMore, page->view(), error);
  };
}

}  // namespace activity_list_pages
