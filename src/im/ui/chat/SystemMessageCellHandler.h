#pragma once
// The link of the system-notice chain that answers every system message: a plain-text row (no
// long-press menu) with the sender's assistant avatar, and a tap on a friend request (notice 6),
// a group invitation (24) or a join request (21) that offers agree, refuse or cancel and sends
// the choice to the IM services. Notices 15 to 27 are group notices; any other does nothing.
//
// A request is settled once ("operated" in the message's ext, stored with the message): by a
// successful answer, by the service reporting that the request or invitation no longer exists,
// or, for a join request, by the service reporting that the group is gone. A settled request
// offers no choice, and its row says how it ended. Offline, every tap of a friend or group notice only shows
// the hint.

#include <memory>
#include <optional>
#include <string>

#include "im/ui/chat/CellHandler.h"

class IMSSystemMessage;

class SystemMessageCellHandler : public CellHandler {
 public:
  using CellHandler::CellHandler;
  std::string className() const override { return "SystemMessageCellHandler"; }

  double cellHeightForMessage(const IMSMessage::Ptr& message) override;
  plat::TableViewCellPtr cellRowForMessage(const IMSMessage::Ptr& message, plat::TableView& table) override;
  void didSelectRow(const IMChatRow& row) override;
  // The bubble of a cell this handler made was tapped: its message as a selected row.
  void actionTapOnChatContentView(MessageCell& cell) override;
  // The avatar of the sender's assistant account; the cell loads no person avatar.
  bool setAvatarImageViewCustomized(CircleAvatarView& avatar, const IMSMessage::Ptr& message) override;

  void processRecentSysMsg(const std::shared_ptr<IMSSystemMessage>& message);
  void processChatSysMsg(const std::shared_ptr<IMSSystemMessage>& message);
  void processGroupSysMsg(const std::shared_ptr<IMSSystemMessage>& message);

 private:
  // Agree (destructive), refuse, cancel; `decide` gets true or false for the first two.
  void showChoice(std::function<void(bool accept)> decide);
  // "operated", and "accepted" when this user's answer ended it (unknown when the service did).
  static void markOperated(IMSSystemMessage& message, std::optional<bool> accepted);
  // Marks and stores the message; a refused store is told over the handler's page.
  static void settle(const std::weak_ptr<CellHandler>& handler,
                     const std::shared_ptr<IMSSystemMessage>& message, std::optional<bool> accepted);
  static void store(const std::weak_ptr<CellHandler>& handler,
                    const std::shared_ptr<IMSSystemMessage>& message);
  // The page's rows again, a settled request showing how it ended.
  static void redraw(const std::weak_ptr<CellHandler>& handler);
  // The error's text as a short text in the chat page's view.
  void showText(const std::string& text);
  void answerJoinRequest(const std::shared_ptr<IMSSystemMessage>& message, bool accept);
};
