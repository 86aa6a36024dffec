#pragma once
// The group rows of the search results (CommonSearchGroupCellViewModel): the result cell with the
// group's avatar. A row tap reports the group to the host's callback or opens the group chat; an
// avatar tap reports it too, or opens the group's settings page in member mode.

#include "im/ui/search/CommonSearch/Handler/CommonSearchCellHandlerBase.h"
#include "im/ui/search/CommonSearch/LogicImp/IIMCommonSearchLogicImp.h"

class CommonSearchGroupCellHandler : public CommonSearchCellHandlerBase {
 public:
  using CommonSearchCellHandlerBase::CommonSearchCellHandlerBase;

  const IIMCommonSearchLogicImp::GroupCellClick& onGroupCellClickBlock() const {
    return onGroupCellClickBlock_;
  }
  void setOnGroupCellClickBlock(IIMCommonSearchLogicImp::GroupCellClick block) {
    onGroupCellClickBlock_ = std::move(block);
  }

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

 private:
  IIMCommonSearchLogicImp::GroupCellClick onGroupCellClickBlock_;
};
