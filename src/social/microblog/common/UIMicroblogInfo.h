#pragma once
// The UI model of one post as the shared microblog pieces read it: the server record, the
// favourite state shared with the change notifications, the scope of the list that shows it, and
// what a share post shows. The lists, the send manager and the detail page grow it with their
// own state (sending state, document, attachments, votes).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "social/microblog/service/MicroblogFavorite.h"
#include "social/microblog/service/MicroblogInfo.h"

class UIMicroblogInfo : public plat::Object {
 public:
  using Ptr = std::shared_ptr<UIMicroblogInfo>;

  std::string className() const override { return "UIMicroblogInfo"; }

  MicroblogInfo microblog;
  // Never null: the one object the post's favourite notifications carry.
  std::shared_ptr<MicroblogFavorite> microblogFavorite = std::make_shared<MicroblogFavorite>();
  std::int64_t type = 0;           // 0 published, 1 sending, 2 failed
  std::int64_t microblogType = 0;  // 1: a share post
  std::string shareInputContent;   // the text the user wrote over a shared page
  std::string postTime;
  std::uint64_t orgId = 0;
  std::uint64_t vOrgId = 0;
};
