/*
 * Turns events of the IM client into fresh lists of groups. A qualifying message or removal notice
 * ends in refreshRecentGroupList, which queues rebuild on the object's serial queue; rebuild joins
 * the conversations with the group table and hands the finished list to publish on the main queue.
 * The queued blocks hold the object weakly, so work still waiting when the object dies does
 * nothing. The one piece of state shared between threads is list_, which is replaced and never
 * edited in place.
 */
#include "im/ui/groups/lists/IMRecentGroupListDataSource.h"

#include <set>

#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/groups/GroupsSDK.h"
#include "im/ui/shell/IMMessageRecent.h"
#include "im/ui/shell/UiNotification.h"

namespace {

constexpr std::uint32_t kConversationRemoved = 2608;  // UI_NOTIFY_CONVERSATION_REMOVED
constexpr std::int64_t kGroupConversation = 1;

// The group notices that change which groups the user has.
bool isGroupNotice(std::int64_t notifyType) {
  // Built once, on the first call. Type 17 is in the set, so count gives 1 and the answer is true;
  // type 18 gives 0 and false.
  static const std::set<std::int64_t> types = {15, 16, 17, 23, 27, 29, 30};
  return types.count(notifyType) > 0;
}

}  // namespace

// Registration happens here and not in the constructor because both registrations need a
// shared_ptr to the finished object. An object made directly with make_shared works but hears no
// events, so it rebuilds only when refreshRecentGroupList is called.
std::shared_ptr<IMRecentGroupListDataSource> IMRecentGroupListDataSource::init() {
  auto source = std::make_shared<IMRecentGroupListDataSource>();
  GroupsSDK::shared()->addObserver(source);
  // The notification block captures this weak pointer; a strong capture would let the stored block
  // keep the object alive, and the destructor that removes the observer would not run.
  std::weak_ptr<IMRecentGroupListDataSource> weak = source;
  plat::NotificationCenter::defaultCenter()->addObserver(source,
                                                         UiNotification::nameForCode(kConversationRemoved),
                                                         [weak](const plat::Notification& notification) {
                                                           if (const auto self = weak.lock())
                                                             self->handleNotify(notification);
                                                         });
  return source;
}

IMRecentGroupListDataSource::IMRecentGroupListDataSource()
    : taskQueue_(plat::DispatchQueue::serial(kTaskQueueLabel)) {
  // Starts with an empty list and not a null pointer, because readers such as the key table below
  // dereference the snapshot without a check, possibly before the first rebuild.
  list_.set(std::make_shared<const std::vector<IMSGroup>>());
}

IMRecentGroupListDataSource::~IMRecentGroupListDataSource() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

const plat::KeyTable& IMRecentGroupListDataSource::classKeys() {
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<IMRecentGroupListDataSource>(
              kRecentGroupListKey, [](const IMRecentGroupListDataSource& source) {
                // The observable value is the number of groups, not the list. A reordered list of
                // the same length gives the same number, so observers must read recentGroupList()
                // for the content.
                return plat::Value(static_cast<long long>(source.recentGroupList()->size()));
              });
  return table;
}

// Needs an object already owned by a shared_ptr, so it can't be called from the constructor.
std::weak_ptr<IMRecentGroupListDataSource> IMRecentGroupListDataSource::weakSelf() {
  return std::static_pointer_cast<IMRecentGroupListDataSource>(plat::KeyValueObject::shared_from_this());
}

// Requests are not merged: three calls give three rebuilds, run one after another on the serial
// queue, so an older rebuild can't overtake a newer one.
void IMRecentGroupListDataSource::refreshRecentGroupList() {
  taskQueue_->async([weak = weakSelf()] {
    if (const auto self = weak.lock()) self->rebuild();
  });
}

// Conversations drive the outer loop, so they set the order. Conversations sorted to groups 7, 3,
// 9 with a table of 3, 5, 7 give 7, 3: group 9 has no table entry and group 5 has no conversation.
// The pointers must not be null; rebuild filters them before the call.
std::vector<IMSGroup> IMRecentGroupListDataSource::recentGroups(
    std::vector<std::shared_ptr<IMSConversation>> groupConversations, const std::vector<IMSGroup>& groups) {
  sortConversations(groupConversations);
  std::vector<IMSGroup> result;
  for (const auto& conversation : groupConversations)
    for (const auto& group : groups)
      if (group.groupId == conversation->groupId()) {
        result.push_back(group);
        // Takes the first table entry with this id, so a duplicate in the table adds no second
        // row.
        break;
      }
  return result;
}

// Runs on the serial queue, which keeps the table reading and sorting off the main queue.
void IMRecentGroupListDataSource::rebuild() {
  const auto sdk = GroupsSDK::shared();
  std::vector<std::shared_ptr<IMSConversation>> conversations;
  for (const auto& conversation : sdk->getAllConversations())
    if (conversation && conversation->entityGroupType() == kGroupConversation)
      conversations.push_back(conversation);
  std::vector<IMSGroup> result;
  if (!conversations.empty()) {
    std::vector<IMSGroup> groups;
    // The callback writes to a local through a reference and the next line reads it, so this
    // relies on getGroupList calling back before it returns.
    sdk->getGroupList([&groups](const std::vector<IMSGroup>& list) { groups = list; }, nullptr);
    result = recentGroups(std::move(conversations), groups);
  }
  auto list = std::make_shared<const std::vector<IMSGroup>>(std::move(result));
  plat::DispatchQueue::main()->async([weak = weakSelf(), list = std::move(list)]() mutable {
    if (const auto self = weak.lock()) self->publish(std::move(list));
  });
}

// The swap is made inside the change block so that observers of the key are told of it; setting
// list_ alone would notify nobody.
void IMRecentGroupListDataSource::publish(IMSGroupList list) {
  changeValueForKey(kRecentGroupListKey, [&] { list_.set(std::move(list)); });
}

void IMRecentGroupListDataSource::onMessageReceived(const Message& message) {
  if (!message) return;
  if (message->messageType == IMSMessageTypeSystem) {
    const auto* notice = dynamic_cast<const IMSSystemMessage*>(message.get());
    if (notice && isGroupNotice(notice->notifyType())) {
      plat::DispatchQueue::main()->async([weak = weakSelf()] {
        if (const auto self = weak.lock()) self->refreshRecentGroupList();
      });
      // Returns so that one notice does not also go through the conversation lookup and queue a
      // second rebuild. A system message of another type, or one whose class is not
      // IMSSystemMessage, falls through to handleMessage.
      return;
    }
  }
  handleMessage(message);
}

void IMRecentGroupListDataSource::onMessageSend(const Message& message) {
  if (message) handleMessage(message);
}

// The message must not be null; both callers check it. Only the conversation id is copied into the
// block, so the message need not outlive the call.
void IMRecentGroupListDataSource::handleMessage(const Message& message) {
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Default)
      ->async([weak = weakSelf(), conversationId = message->conversationId] {
        const auto conversation = IMSComponentSDK::shared()->getConversation(conversationId);
        if (!conversation || conversation->entityGroupType() != kGroupConversation) return;
        plat::DispatchQueue::main()->async([weak] {
          if (const auto self = weak.lock()) self->refreshRecentGroupList();
        });
      });
}

// Ignores a notification whose object is not a UiNotification or whose code differs from 2608.
void IMRecentGroupListDataSource::handleNotify(const plat::Notification& notification) {
  const auto notify = notification.object.as<UiNotification>();
  if (!notify || notify->dwTypeCode != kConversationRemoved) return;
  plat::DispatchQueue::main()->async([weak = weakSelf()] {
    if (const auto self = weak.lock()) self->refreshRecentGroupList();
  });
}
