#pragma once
// The forum client's access to the signed-in user's unread counter (see ForumCounterProtocol).

#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumCounterProtocol.h"

class ForumCounterService : public ForumBaseService, public ForumCounterProtocol {
 public:
  static constexpr const char* kUnreadKey = "论坛SDK-获取未读计数信息";

  std::string className() const override { return "ForumCounterService"; }

  void getUnreadCounter(forum::Success<ForumUnreadCounter> success, forum::Failure failure) override;
};
