#pragma once
// The timeline of the users the current user follows ("cmp://rar.od.irodov.weibo/weiboMyFollow"):
// the cached page first, then the server's; next pages below the last post the server knows (none
// loaded: the newest page). Refreshes and next pages are timed under "微博-我的关注".

#include "social/microblog/timeline/MicroblogListBaseViewController.h"

class MicroblogMyFollowViewController : public MicroblogListBaseViewController {
 public:
  static constexpr const char* kMenuAddress = "cmp://rar.od.irodov.weibo/weiboMyFollow";
  static constexpr const char* kTimeKey = "微博-我的关注";
  static constexpr std::int64_t kSlowThreshold = 2000;
  std::string className() const override { return "MicroblogMyFollowViewController"; }

  void loadDefaultData() override;
  void loadData() override;
  void loadMoreData() override;
};
