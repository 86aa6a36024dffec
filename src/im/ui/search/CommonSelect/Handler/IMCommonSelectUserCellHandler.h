#pragma once
// The recent-person rows of the contact picker: a tap on the row, its avatar or its check box
// reports the row's uid (the page decides what a tap on a fixed user means).
// Other rows go on to the next handler.

#include <functional>
#include <memory>
#include <string>

#include "im/ui/search/CommonSearch/Handler/CommonSearchCellHandlerBase.h"
#include "im/ui/search/CommonSearch/LogicImp/IIMCommonSearchLogicImp.h"

class IMCommonSelectUserCellHandler : public CommonSearchCellHandlerBase {
 public:
  using CommonSearchCellHandlerBase::CommonSearchCellHandlerBase;

  const IIMCommonSearchLogicImp::UserCellClick& onUserCellClickBlock() const { return onUserCellClickBlock_; }
  void setOnUserCellClickBlock(IIMCommonSearchLogicImp::UserCellClick block) {
    onUserCellClickBlock_ = std::move(block);
  }

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

 private:
  IIMCommonSearchLogicImp::UserCellClick onUserCellClickBlock_;
};
