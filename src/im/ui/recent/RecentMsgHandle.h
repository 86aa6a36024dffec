#pragma once
// Fills the rows of the recent-chat list (avatar and title by the kind of conversation, badge,
// summary and time, drafts, recalls, shake-window messages, the sender's nick name in group
// chats) and marks conversations read. Late answers (the group lookup, user names) are written
// only while the row still shows the entry and latest message they were asked for. Main thread.

#include <memory>
#include <vector>

#include "im/ui/recent/RecentCellLook.h"
#include "platform/ui/TableView.h"

class IMSConversation;
class RecentCell;
class RecentCellDelegate;
struct IMSAgentUser;

class RecentMsgHandle {
 public:
  std::shared_ptr<RecentCell> cellRowForMessage(plat::TableView& table,
                                                const std::shared_ptr<IMSConversation>& conversation,
                                                const std::weak_ptr<RecentCellDelegate>& delegate);
  // The rows filled after this read the skin and the texts afresh (the list reloads its rows).
  void forgetLook() { look_.reset(); }
  // Sets the unread amount to 0 at once; reports the read marks on a global queue.
  void ackRecentMessage(const std::shared_ptr<IMSConversation>& conversation);
  // ackRecentMessage for each conversation with unread messages.
  void ackRecentMessages(const std::vector<std::shared_ptr<IMSConversation>>& conversations);
  static std::shared_ptr<IMSAgentUser> agentUserFromConversation(const std::shared_ptr<IMSConversation>& c);

 private:
  std::shared_ptr<RecentCellLook> look_;
};
