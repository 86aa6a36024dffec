#pragma once
// The person rows of the search results (CommonSearchUserCellViewModel): the result cell with the
// user's avatar and, in multiple choice with a status callback, the check box. A tap reports the
// uid to the host's callback, or opens the chat with the person. Every row tap that reaches this
// handler is recorded as a successful search, also for rows it passes on.

#include <cstdint>
#include <memory>

#include "im/ui/search/CommonSearch/Handler/CommonSearchCellHandlerBase.h"
#include "im/ui/search/CommonSearch/LogicImp/IIMCommonSearchLogicImp.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchCellViewModel.h"

class CommonSearchUserCellHandler : public CommonSearchCellHandlerBase {
 public:
  static constexpr double kCheckBoxAreaWidth = 33;
  static constexpr const char* kSearchSucceededParam = "搜索成功";

  using CommonSearchCellHandlerBase::CommonSearchCellHandlerBase;

  bool isMultiSelected() const { return isMultiSelected_; }
  void setIsMultiSelected(bool multiple) { isMultiSelected_ = multiple; }
  const IIMCommonSearchLogicImp::UserCellClick& onUserCellClickBlock() const { return onUserCellClickBlock_; }
  void setOnUserCellClickBlock(IIMCommonSearchLogicImp::UserCellClick block) {
    onUserCellClickBlock_ = std::move(block);
  }
  const IIMCommonSearchLogicImp::IsSelectedForUser& isSelectedForUser() const { return isSelectedForUser_; }
  void setIsSelectedForUser(IIMCommonSearchLogicImp::IsSelectedForUser block) {
    isSelectedForUser_ = std::move(block);
  }

  // In multiple choice with a status callback, the row's state becomes the callback's answer.
  void refreshCellViewModelCheckState(CommonSearchUserCellViewModel& row) const;

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

 private:
  void chooseUser(CommonSearchUserCellViewModel& row) const;
  // Hands the uid to the host's callback and then, in multiple choice, refreshes the row's state.
  // The callback may end the search and free this handler: the refresh works on copies.
  void reportUser(CommonSearchUserCellViewModel& row) const;

  bool isMultiSelected_ = false;
  IIMCommonSearchLogicImp::UserCellClick onUserCellClickBlock_;
  IIMCommonSearchLogicImp::IsSelectedForUser isSelectedForUser_;
};
