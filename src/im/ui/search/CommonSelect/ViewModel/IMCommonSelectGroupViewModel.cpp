/*
 * Joins the recent conversations with the user's group list by conversation id. The conversations
 * drive the outer loop, which keeps their order, and the group list is fetched only when there is
 * a conversation to match.
 */
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectGroupViewModel.h"

#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSDK.h"
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectCellViewModel.h"

IMCommonSelectRowsViewModel::Rows IMCommonSelectGroupViewModel::buildRows() {
  Rows rows;
  // The zero type turns the contact filter off, so entity group type 1 alone selects.
  const auto conversations = recentConversations(1, 0);
  if (conversations.empty()) return rows;
  const auto groups = CommonSearchSDK::shared()->getGroupList(nullptr);
  if (!groups) return rows;
  for (const auto& conversation : conversations) {
    for (const auto& group : *groups) {
      if (group.convId != conversation->conversationID()) continue;
      auto row = std::make_shared<IMCommonSelectGroupCellViewModel>();
      row->groupInfo = group;
      row->isDept = group.tag == IMCommonSelectGroupCellViewModel::kDepartmentTag;
      rows.push_back(row);
      // One row per conversation, even if the list repeats its id.
      break;
    }
  }
  return rows;
}
