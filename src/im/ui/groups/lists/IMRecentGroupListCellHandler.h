#pragma once
// The rows of the recent group list: 66 points, drawn by GroupListCell (reuse identifier
// "UserCell", no selection look). A row tap refreshes the group's extended information (a failure
// shows its text in the page's view) and, without waiting, opens the group chat when one can be
// built; an avatar tap calls onUserfaceClick. Data that is not a group goes to the next link.

#include <functional>
#include <memory>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/ui/shell/JWBaseCellHandler.h"

class IMRecentGroupListCellHandler : public JWBaseCellHandler {
 public:
  static constexpr const char* kCellIdentifier = "UserCell";
  static constexpr double kRowHeight = 66;

  using JWBaseCellHandler::JWBaseCellHandler;

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;
  void userfaceDidClickWithGroup(const IMSGroup& group);

  std::function<void(const IMSGroup& group)> onUserfaceClick;
};
