#pragma once
// The sections the signed-in user manages (the second tab of my sections), made only when the
// tab is first shown.

#include "social/forum/sections/MyGroupListPage.h"

class MyManageGroupViewController : public MyGroupListPage {
 public:
  static constexpr const char* kTimingLabel = "论坛UI-我的管理版块列表";
  std::string className() const override { return "MyManageGroupViewController"; }
  void initCellHandler() override;
  void viewDidLoad() override;

 protected:
  Call serviceCall() const override { return &ForumSectionProtocol::getMyManageSectionList; }
  const char* timingLabel() const override { return kTimingLabel; }
  bool observesFollow() const override { return false; }
};
