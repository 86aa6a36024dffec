#pragma once
// The forum client's access to the signed-in user's unread counter (see ForumCounterProtocol).

#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumCounterProtocol.h"

class ForumCounterService : public ForumBaseService, public ForumCounterProtocol {
 public:
  std::string className() const override { return "ForumCounterService"; }
};
