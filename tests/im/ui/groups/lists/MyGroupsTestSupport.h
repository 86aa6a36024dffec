#pragma once
// The group lists' tests: the group pieces' world (GroupsTest) with the container started and its
// analytics events recorded, groups in the local table with their chats in the conversation
// list, group notices delivered as the IM SDK delivers them, and bounded waits for the work the
// pages hand to background queues.

#include <string>
#include <vector>

#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/groups/GroupListCell.h"
#include "im/ui/groups/GroupsTestSupport.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Label.h"
#include "support/RunMainUntil.h"

inline std::string T(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

class MyGroupsTest : public GroupsTest {
 protected:
  void SetUp() override {
    GroupsTest::SetUp();
    start();
    manager()->registerEvent("wendel_data_analytics_event", "t.listener", "wendel_data_analytics_event",
                             true);
  }

  // A group in the user's local group table; its chat "g<gid>" is known to the IM client (not yet
  // in the conversation list).
  IMSGroup addGroup(std::uint64_t gid, const std::string& name, const std::string& fullPinyin = "",
                    const std::string& initials = "", std::int64_t tag = 0) {
    IMSGroup group;
    group.groupId = gid;
    group.name = name;
    group.nameFullSequencer = fullPinyin;
    group.nameSimpleSequencer = initials;
    group.tag = tag;
    group.convId = "g" + std::to_string(gid);
    groupsSdk->groups.push_back(group);
    sdk->addGroup(gid, name, tag);
    return group;
  }
  // The group's chat in the conversation list, its last message at `seconds`.
  std::shared_ptr<IMSConversation> listChat(std::uint64_t gid, std::uint32_t seconds) {
    auto chat = sdk->getConversation("g" + std::to_string(gid));
    if (!chat) {
      chat = sdk->addConversation("g" + std::to_string(gid), 1);
      chat->setGroupId(gid);
    }
    chat->setLatestMessage(message(chat->conversationID(), seconds));
    listed.push_back(chat);
    groupsSdk->setConversations(listed);
    return chat;
  }
  static std::shared_ptr<IMSTextMessage> message(const std::string& conversation, std::uint32_t seconds) {
    auto m = std::make_shared<IMSTextMessage>();
    m->conversationId = conversation;
    m->time = static_cast<std::uint64_t>(seconds) << 32;
    m->text = "hello";
    return m;
  }
  // A group notice of the type, as the IM SDK hands it to its observers.
  void notice(std::int64_t type, plat::Value body = plat::Value::dictionary()) {
    auto message = std::make_shared<IMSSystemMessage>();
    message->content = body.toJSON();
    message->ext = plat::Value::dictionary({{"notifyType", type}});
    message->conversationId = "sys";
    std::shared_ptr<IMSMessage> delivered = message;
    groupsSdk->notify([delivered](IMSObserver& observer) { observer.onMessageReceived(delivered); });
  }
  // The analytics parameters recorded under the event name, in order.
  static std::vector<std::string> tracked(const std::string& name = "IM_group_home") {
    std::vector<std::string> params;
    for (const auto& event : EventListener::received("wendel_data_analytics_event"))
      if (event.param["operate_name"].stringValue() == name)
        params.push_back(event.param["operate_param"].stringValue());
    return params;
  }
  // Runs everything queued (main, background queues, due timers) until `done`, bounded.
  static bool until(const std::function<bool()>& done) {
    return support::runMainUntil(support::Pump::Settle, done);
  }
  // Lets queued work finish: what is queued now, and what that queues (main and background).
  void settleAll() { ASSERT_TRUE(ui->settleQueued()) << ui->describe(); }

  std::vector<std::shared_ptr<IMSConversation>> listed;
};
