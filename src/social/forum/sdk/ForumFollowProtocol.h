#pragma once
// What the forum client offers on section membership: the signed-in user follows (joins) or
// unfollows a section, a manager changes a member's role, and the members of a section are read
// page by page.
//
// Blocks run on the main queue, exactly one per call. Following answers the user's membership:
// role 4 (ForumSectionRoleWaiting) means the join waits for a manager's approval. A role change
// to 2 makes a manager, 3 an ordinary member, 0 removes the member; unfollowing always concerns
// the signed-in user. The member list sends page and size unchanged; an answer that is not a
// page of members gives success with no rows. An empty section id fails at once with an
// argument error of ForumBaseService and sends nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumSectionModels.h"

class ForumFollowProtocol {
 public:
  using Member = forum::Success<ForumSectionUserInfo>;
  using Members = forum::Success<std::vector<ForumSectionUserInfo>>;

  virtual ~ForumFollowProtocol() = default;

  virtual void followSection(const std::string& sectionId, Member success, forum::Failure failure) = 0;
  // Success receives the server's answer as it came.
  virtual void unFollowSection(const std::string& sectionId, forum::Success<plat::Value> success,
                               forum::Failure failure) = 0;
  virtual void editSectionMemberRole(const std::string& sectionId, std::uint64_t uid, std::uint32_t role,
                                     Member success, forum::Failure failure) = 0;
  virtual void getSectionMemberList(const std::string& sectionId, bool isneedcount, std::uint32_t page,
                                    std::uint32_t size, Members success, forum::Failure failure) = 0;
};
