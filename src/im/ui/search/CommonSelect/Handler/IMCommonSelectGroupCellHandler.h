#pragma once
// The rows of the group picker page: a tap on the row or its avatar reports the group.
// Other rows go on to the next handler.

#include <functional>
#include <memory>
#include <string>

#include "im/ui/search/CommonSearch/Handler/CommonSearchCellHandlerBase.h"
#include "im/ui/search/CommonSearch/LogicImp/IIMCommonSearchLogicImp.h"

class IMCommonSelectGroupCellHandler : public CommonSearchCellHandlerBase {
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
