#pragma once
// The section-title rows of the search results (CommonSearchSectionTitleViewModel): a 35-point
// row with the title; a tap does nothing here and goes on down the chain.

#include "im/ui/search/CommonSearch/Handler/CommonSearchCellHandlerBase.h"

class CommonSearchSectionHeadCellHandler : public CommonSearchCellHandlerBase {
 public:
  using CommonSearchCellHandlerBase::CommonSearchCellHandlerBase;

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;
};
