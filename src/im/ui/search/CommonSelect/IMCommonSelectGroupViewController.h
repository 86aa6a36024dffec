#pragma once
// The group picker page: the groups of the user's recent group conversations, with a search over
// recent conversations and the user's groups; a tap reports the group.

#include "im/ui/search/CommonSearch/LogicImp/IIMCommonSearchLogicImp.h"
#include "im/ui/search/CommonSelect/IMCommonSelectListViewController.h"

class IMCommonSelectGroupViewController : public IMCommonSelectListViewController {
 public:
  static constexpr const char* kTitleKey = "IMCommonSelect_Select_Group_Title";
  static constexpr std::int64_t kSearchOptions = 0x05;
  static constexpr std::int64_t kRecentTypeOptions = 2;

  std::string className() const override { return "IMCommonSelectGroupViewController"; }
  IIMCommonSearchLogicImp::GroupCellClick onGroupCellClickBlock;

 protected:
  std::string titleKey() const override { return kTitleKey; }
  std::shared_ptr<IMCommonSelectRowsViewModel> makeViewModel() const override;
  std::unique_ptr<JWBaseCellHandler> makeCellHandler() override;
  std::int64_t searchOptions() const override { return kSearchOptions; }
  std::int64_t recentTypeOptions() const override { return kRecentTypeOptions; }
  void passCallback(CommonSearchComponent& component) const override {
    component.setOnGroupCellClickBlock(onGroupCellClickBlock);
  }
};
