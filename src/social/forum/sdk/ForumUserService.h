#pragma once
// The forum client's access to the signed-in user's upload session (see ForumUserProtocol).

#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumUserProtocol.h"

class ForumUserService : public ForumBaseService, public ForumUserProtocol {
 public:
  std::string className() const override { return "ForumUserService"; }
};
