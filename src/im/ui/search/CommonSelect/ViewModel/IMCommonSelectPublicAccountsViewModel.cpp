/*
 * Joins the recent public-account conversations with the subscribed accounts by conversation id.
 * The conversations drive the outer loop, which keeps their order, and an empty recent list ends
 * the build before the subscriptions are asked for.
 */
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectPublicAccountsViewModel.h"

#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSDK.h"
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectCellViewModel.h"

IMCommonSelectRowsViewModel::Rows IMCommonSelectPublicAccountsViewModel::buildRows() {
  Rows rows;
  const auto conversations = recentConversations(0, IMSURITypeOfficialAccount);
  if (conversations.empty()) return rows;
  const auto subscribed = CommonSearchSDK::shared()->getSubscribeList(nullptr);
  if (!subscribed) return rows;
  for (const auto& conversation : conversations) {
    for (const auto& account : *subscribed) {
      if (account.converId != conversation->conversationID()) continue;
      auto row = std::make_shared<IMCommonSelectPublicAccountCellViewModel>();
      row->officialAccount = account;
      rows.push_back(row);
      // The first matching account wins, so a repeated id cannot give a conversation two rows.
      break;
    }
  }
  return rows;
}
