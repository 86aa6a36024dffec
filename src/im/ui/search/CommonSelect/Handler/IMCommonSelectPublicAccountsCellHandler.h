#pragma once
// The rows of the public-account picker page: a tap on the row or its avatar reports the account.
// Other rows go on to the next handler.

#include <functional>
#include <memory>
#include <string>

#include "im/ui/search/CommonSearch/Handler/CommonSearchCellHandlerBase.h"
#include "im/ui/search/CommonSearch/LogicImp/IIMCommonSearchLogicImp.h"

class IMCommonSelectPublicAccountsCellHandler : public CommonSearchCellHandlerBase {
 public:
  using CommonSearchCellHandlerBase::CommonSearchCellHandlerBase;

  const IIMCommonSearchLogicImp::PublicAccountsCellClick& onPublicAccountsCellClickBlock() const {
    return onPublicAccountsCellClickBlock_;
  }
  void setOnPublicAccountsCellClickBlock(IIMCommonSearchLogicImp::PublicAccountsCellClick block) {
    onPublicAccountsCellClickBlock_ = std::move(block);
  }

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

 private:
  IIMCommonSearchLogicImp::PublicAccountsCellClick onPublicAccountsCellClickBlock_;
};
