#pragma once
// The organisation-switch row of the organisation search (CommonSearchOrgSwitchCellViewMdoel): a
// 50-point row; a tap opens the virtual-organisation picker, and the organisation chosen there
// becomes the row's name, brings the user back to the page hosting the search and is reported to
// onSwichOrgBlock.

#include <functional>
#include <memory>

#include "im/ui/search/CommonSearch/Handler/CommonSearchCellHandlerBase.h"

class UCOrganization;

class CommonSearchOrgSwitchCellHandler : public CommonSearchCellHandlerBase {
 public:
  static constexpr double kRowHeight = 50;
  using SwitchOrg = std::function<void(const std::shared_ptr<UCOrganization>& organization)>;

  using CommonSearchCellHandlerBase::CommonSearchCellHandlerBase;

  const SwitchOrg& onSwichOrgBlock() const { return onSwichOrgBlock_; }
  void setOnSwichOrgBlock(SwitchOrg block) { onSwichOrgBlock_ = std::move(block); }

  // Pops back to the page on the navigation stack that holds `controller` (itself or the ancestor
  // that contains it).
  void popToCurrentViewController() const;

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

 private:
  SwitchOrg onSwichOrgBlock_;
};
