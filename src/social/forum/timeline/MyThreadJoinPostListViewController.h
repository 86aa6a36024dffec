#pragma once
// The posts the signed-in user replied to, 20 a page (pages numbered from 0, the page asked
// next derived from the rows held), as the second child of the my-posts page. Never cached;
// nothing is asked while offline. The system navigation bar is left as it is.

#include <string>

#include "social/forum/timeline/ForumTimelinePage.h"

class MyThreadJoinPostListViewController : public ForumTimelinePage {
 public:
  static constexpr const char* kTimingLabel = "论坛UI-我的回帖帖子列表";

  std::string className() const override { return "MyThreadJoinPostListViewController"; }

  void initContentView() override { buildTimeline(2); }
  void loadData() override;
  void loadMoreData() override;

 protected:
  bool reloadsOnCounterFailure() const override { return true; }
};
