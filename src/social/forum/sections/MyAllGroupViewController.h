#pragma once
// The sections the signed-in user follows (the first tab of my sections). It also takes the
// sections the user follows elsewhere ("FollowSection") at the top of the list.

#include "social/forum/sections/MyGroupListPage.h"

class MyAllGroupViewController : public MyGroupListPage {
 public:
  static constexpr const char* kTimingLabel = "论坛UI-我的订阅列表";
  std::string className() const override { return "MyAllGroupViewController"; }
  void initCellHandler() override;

 protected:
  Call serviceCall() const override { return &ForumSectionProtocol::getMyFollowSectionList; }
  const char* timingLabel() const override { return kTimingLabel; }
  bool observesFollow() const override { return true; }
};
