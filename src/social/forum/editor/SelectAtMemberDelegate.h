#pragma once
// The seam to the section member list ("SectionMemberListViewController" in the forum screen
// factory, made with {"sectionId", "isNeedAt": true}): a page that lets the user pick a member to
// mention implements SelectAtMemberPage, and reports the pick to its SelectAtMemberDelegate.

#include <cstdint>
#include <memory>
#include <string>

class SelectAtMemberDelegate {
 public:
  virtual ~SelectAtMemberDelegate() = default;
  virtual void didSelectAtUserID(std::uint64_t uid, const std::string& userName) = 0;
};

class SelectAtMemberPage {
 public:
  static constexpr const char* kClassName = "SectionMemberListViewController";
  virtual ~SelectAtMemberPage() = default;
  virtual void setSelectAtMemberDelegate(std::weak_ptr<SelectAtMemberDelegate> delegate) = 0;
};
