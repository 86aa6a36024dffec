#pragma once
// The view-more row of an aggregate section (CommonSearchHasMoreMarkViewModel): a 44-point row
// with the row's title; a tap pushes the full search page of that one category for the row's
// keyword, in single choice, carrying the cancel callback that closes the search.

#include "im/ui/search/CommonSearch/Handler/CommonSearchCellHandlerBase.h"
#include "im/ui/search/CommonSearch/LogicImp/IIMCommonSearchLogicImp.h"

class CommonSearchHasMoreCellHandler : public CommonSearchCellHandlerBase {
 public:
  using CommonSearchCellHandlerBase::CommonSearchCellHandlerBase;

  const IIMCommonSearchLogicImp::CancelBlock& cancelBlock() const { return cancelBlock_; }
  void setCancelBlock(IIMCommonSearchLogicImp::CancelBlock block) { cancelBlock_ = std::move(block); }

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

 private:
  IIMCommonSearchLogicImp::CancelBlock cancelBlock_;
};
