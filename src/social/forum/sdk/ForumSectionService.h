#pragma once
// The forum client's access to sections, their lists, tags and categories (see ForumSectionProtocol).

#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumSectionProtocol.h"

class ForumSectionService : public ForumBaseService, public ForumSectionProtocol {
 public:
  std::string className() const override { return "ForumSectionService"; }
};
