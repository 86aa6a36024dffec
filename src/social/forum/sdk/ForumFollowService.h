#pragma once
// The forum client's access to following sections and their members (see ForumFollowProtocol).
// It keeps no state.

#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumFollowProtocol.h"

class ForumFollowService : public ForumBaseService, public ForumFollowProtocol {
 public:
  std::string className() const override { return "ForumFollowService"; }

  // The body of a role change: the whole member record with the section, uid and role set.
  static ForumSectionUserInfo roleBody(const std::string& sectionId, std::uint64_t uid, std::uint32_t role);

  void followSection(const std::string& sectionId, Member success, forum::Failure failure) override;
  void unFollowSection(const std::string& sectionId, forum::Success<plat::Value> success,
                       forum::Failure failure) override;
  void editSectionMemberRole(const std::string& sectionId, std::uint64_t uid, std::uint32_t role,
                             Member success, forum::Failure failure) override;
  void getSectionMemberList(const std::string& sectionId, bool isneedcount, std::uint32_t page,
                            std::uint32_t size, Members success, forum::Failure failure) override;
};
