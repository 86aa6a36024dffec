#pragma once
// The forum client's access to following sections and their members (see ForumFollowProtocol).

#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumFollowProtocol.h"

class ForumFollowService : public ForumBaseService, public ForumFollowProtocol {
 public:
  std::string className() const override { return "ForumFollowService"; }
};
