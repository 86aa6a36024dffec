#pragma once
// The round avatar view of the IM screens: the user centre's round avatar with the IM loaders by
// uid, group, official account and agent.

#include <cstdint>
#include <string>

#include "usercenter/sdk/UCECircleAvatarView.h"

class CircleAvatarView : public UCECircleAvatarView {
 public:
  static constexpr const char* kDefaultAvatar = "default_avatar.png";

  using UCECircleAvatarView::UCECircleAvatarView;
  std::string className() const override { return "CircleAvatarView"; }

  // A user's avatar by uid, with the default placeholder; the uid shown last wins.
  void setImageWithUid(std::uint64_t uid);
  std::uint64_t shownUid() const { return uid_; }

 private:
  std::uint64_t uid_ = 0;
};
