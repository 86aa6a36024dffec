#pragma once
// What the section drawer asks of the page in the centre: the section record it shows (the very
// object the page holds, so a role changed there shows in the drawer) and the unfollow, which
// the centre page performs. Both are optional: a delegate says which it implements.

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Error.h"

class ForumSectionInfoObject;

class TeamCancelFollowDelegate {
 public:
  using Success = std::function<void(bool done)>;
  using Failure = std::function<void(const plat::Error& error)>;

  virtual ~TeamCancelFollowDelegate() = default;

  virtual bool implementsGetTeamDetailInfo() const { return false; }
  // The current section; nothing before the first load.
  virtual std::shared_ptr<ForumSectionInfoObject> getTeamDetailInfo() { return nullptr; }

  virtual bool implementsCancelFollow() const { return false; }
  // cancelFollow:success:failure: — one callback on the main queue, or none when offline.
  virtual void cancelFollow(const std::string& /*sectionId*/, Success /*success*/, Failure /*failure*/) {}
};
