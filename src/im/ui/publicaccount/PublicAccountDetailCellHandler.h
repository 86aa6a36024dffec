#pragma once
// The rows of the detail page. A followed account has six: put on top (switch), no-disturb
// (switch, on means no-disturb), enter the account's chat, its message history, clear the chat
// records, and its description; any other account only the description. The page sets the two
// blocks and keeps the copies of its view model's state current.

#include <functional>
#include <memory>

#include "im/ui/common/IPublicAccountInfo.h"
#include "im/ui/publicaccount/PublicAccountDetailCellViewModel.h"
#include "im/ui/shell/JWBaseCellHandler.h"

class IMSConversation;

class PublicAccountDetailCellHandler : public JWBaseCellHandler,
                                       public std::enable_shared_from_this<PublicAccountDetailCellHandler> {
 public:
  static constexpr const char* kDataEvent = "IM_public_data";
  static constexpr const char* kStickTimeKey = "stickTime";
  static constexpr std::uint32_t UI_NOTIFY_TOP_CHANGED = 2653;

  using JWBaseCellHandler::JWBaseCellHandler;

  std::function<void(bool noDisturb)> updateNoDisturb;
  std::function<void()> onClearHistoryMsg;
  // Draws the rows again from the state (after a change the store refused).
  std::function<void()> reloadRows;
  bool isNoDisturb = false;
  bool isSubscribed = false;
  // Nothing while the account is not followed.
  std::shared_ptr<IMSConversation> conversation;

  PublicAccountDetailCellViewModel createDetailCellViewModelForPublicAccountInfo(
      const IPublicAccountInfoPtr& info, plat::IndexPath indexPath);

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

  // Writes or removes the put-on-top time in the conversation's settings and saves them.
  void setConversationOnTop(bool onTop);
};
