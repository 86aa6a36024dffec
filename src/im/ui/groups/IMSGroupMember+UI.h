#pragma once
// A group member as the member pages hold it: the SDK's record with the UI-side full-pinyin name
// that a page fills when it sorts members by it. The name is never stored or sent, and lives as
// long as the page's member object.

#include <optional>
#include <string>

#include "im/sdk/contacts/model/GroupModels.h"

struct IMSGroupMemberUI {
  IMSGroupMember member;

  // Unset until a page sets it.
  const std::optional<std::string>& nickNameFull() const { return nickNameFull_; }
  void setNickNameFull(std::string name) { nickNameFull_ = std::move(name); }

 private:
  std::optional<std::string> nickNameFull_;
};
