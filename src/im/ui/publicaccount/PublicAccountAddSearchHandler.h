#pragma once
// The rows of the discovery page: PublicAccountAddSearchCell rows without a follow button for
// accounts that count as followed (the isSubscibed block). The follow button follows the
// account (with a busy HUD in the page), the avatar opens its detail page; a row opens the chat
// of a followed account and the detail page of any other. Made with make_shared: its cells hold
// it weakly.

#include <functional>
#include <memory>

#include "im/ui/common/IPublicAccountInfo.h"
#include "im/ui/shell/JWBaseCellHandler.h"

class PublicAccountAddSearchHandler : public JWBaseCellHandler,
                                      public std::enable_shared_from_this<PublicAccountAddSearchHandler> {
 public:
  using JWBaseCellHandler::JWBaseCellHandler;

  std::function<bool(const IPublicAccountInfoPtr& info)> isSubscibed;

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

  void follow(const IPublicAccountInfoPtr& info);
  void openDetail(const IPublicAccountInfoPtr& info);

 private:
  bool counted(const IPublicAccountInfoPtr& info) const { return info && isSubscibed && isSubscibed(info); }
};
