#pragma once
// The hand-picked timeline ("cmp://rar.od.irodov.weibo/weiboHandpick"): the cached page first,
// then the server's; next pages by offset. The user's own new posts never go into it, and a
// failed refresh keeps the rows without an error text.

#include "social/microblog/timeline/MicroblogListBaseViewController.h"

class MicroblogHandpickViewController : public MicroblogListBaseViewController {
 public:
  static constexpr const char* kMenuAddress = "cmp://rar.od.irodov.weibo/weiboHandpick";
  std::string className() const override { return "MicroblogHandpickViewController"; }

  void loadDefaultData() override;
  void loadData() override;
  void loadMoreData() override;
  bool isNeedToHandleAddOrForwardForDraftMircoblog(const Post& post) override;
};
