#pragma once
// The cell-handler link for rows whose data is one of the user's groups (IMSGroupData): 57-point
// rows drawn by GroupListCell, a row tap opens the group chat (when a chat page can be built)
// and is always passed on to the next link, an avatar tap opens the group chat settings page.
// Any other data goes unchanged to the next link.

#include <memory>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/ui/shell/JWBaseCellHandler.h"

class SearchLocalGroupCellHandler : public JWBaseCellHandler {
 public:
  static constexpr const char* kCellIdentifier = "SearchLocalGroupCell";

  using JWBaseCellHandler::JWBaseCellHandler;

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;
  // Opens the group chat settings page of the group, in member mode.
  void avatarDidClickWithGroup(const IMSGroup& group);

 private:
  // The same over the page `owner` (nothing without one).
  static void openGroupSettings(const std::shared_ptr<plat::ViewController>& owner, const IMSGroup& group);
};
