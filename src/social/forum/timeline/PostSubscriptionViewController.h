#pragma once
// The posts of the sections the signed-in user follows, newest activity first, 20 a page, as a
// child page of the section list page. The first page of a page instance may come from the
// stored rows of the cache (then from the server as well, each answer replacing the rows);
// every later online refresh is forced to the server. Next pages follow the last row's
// activity time and are never cached. Rows take their praise counters after each page and
// follow deletions, praise and reply counts made on other pages.
//
// The system navigation bar: hidden while the page shows (left alone when the page is alone on
// its stack, the bar was hidden when it was built and the next page hides it too); shown again
// when the page leaves, unless it was hidden before.

#include <cstdint>
#include <limits>
#include <string>

#include "social/forum/timeline/ForumTimelinePage.h"

class PostSubscriptionViewController : public ForumTimelinePage {
 public:
  static constexpr const char* kTimingLabel = "论坛UI-获取订阅版块列表";
  // No upper activity bound: the newest page.
  static constexpr std::uint64_t kNewest = std::numeric_limits<std::int64_t>::max();

  std::string className() const override { return "PostSubscriptionViewController"; }

  // Whether the next first-page request is forced to the server.
  bool cacheMode() const { return cacheMode_; }

  void initContentView() override;
  void loadData() override { loadTheData(); }
  void loadMoreData() override { loadTheMoreData(); }
  void loadTheData();
  void loadTheMoreData();

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  bool cacheMode_ = false;
};
