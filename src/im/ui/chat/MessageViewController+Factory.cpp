/*
 * Turns a conversation into a ready chat page. controllerWithConversation picks the kind from the
 * entity group type and the contact's URI type, and one of four builders then makes the page, its
 * layers and its cell handlers. Both chains are built from the inside out, so the last object
 * linked is the one handed to the page. A builder sets both before it returns, since the page's
 * viewDidLoad passes over a missing layer chain.
 */
#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/chat/AudioCellHandler.h"
#include "im/ui/chat/ChatDecorators.h"
#include "im/ui/chat/ConversationMessageStrategy.h"
#include "im/ui/chat/FileCellHandler.h"
#include "im/ui/chat/GroupFileCellHandler.h"
#include "im/ui/chat/IMSKeywordDetectionDataSource.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/chat/PictureCellHandler.h"
#include "im/ui/chat/RichTextCellHandler.h"
#include "im/ui/chat/SystemMessageCellHandler.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/dispatch/DispatchQueue.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr std::int64_t kDepartmentGroupTag = 4;
constexpr std::int64_t kOrdinaryMemberRole = 1;

// True when the peer is the signed-in user or the file transfer address; the one-to-one page then
// turns off erpTaskEnable and isShakeWindowShow and leaves out the flower layer. The first test
// compares numbers, the second text. With nobody signed in, the uid compared against is 0.
bool isSelfLike(const IMSConversation& conversation) {
  const auto uri = conversation.contactURI();
  const std::string peer = uri ? uri->uriString() : "";
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  const std::uint64_t me = user ? user->uid() : 0;
  return zxu_unsignedLongLongValue(peer) == me || peer == MessageViewController::kFileTransferUid;
}

bool sendFlowerEnabled() {
  const auto component = KQPWendel::instance()->getComponent(IMBundleManager::kComponentId);
  return component && component->getPropertyBool("im_sendflower_enable", false);
}

// A value that is not an array, or an empty one, leaves the input layer as it was; otherwise the
// list is stored whole and the flag is raised with it.
void applyQuickReplies(ChatInputDecorator& input, const plat::Value& list) {
  const auto* entries = list.asArray();
  if (!entries || entries->empty()) return;
  input.isCustomQuickReply = true;
  input.customQuickReplyList = list;
}

// Returns the handler as a plain CellHandler, so the result can feed the next link.
// AudioCellHandler objects are made directly instead, which keeps their own type for the
// audioControlDelegate assignments.
template <class Handler>
std::shared_ptr<CellHandler> link(const std::shared_ptr<MessageViewController>& page,
                                  std::shared_ptr<CellHandler> successor) {
  return std::make_shared<Handler>(page, std::move(successor));
}

}  // namespace

// Returns null for a missing conversation, an entity group type other than 0 or 1, and a contact
// type the switch does not list, so callers have to test the result.
std::shared_ptr<MessageViewController> MessageViewController::controllerWithConversation(
    const std::shared_ptr<IMSConversation>& conversation, const plat::Value& customQuickReplyList) {
  if (!conversation) return nullptr;
  if (conversation->groupId() == 0 && conversation->entityGroupType() == 1) conversation->getEntityGroup();
  const auto uri = conversation->contactURI();
  if ((!uri || uri->uriString().empty()) && conversation->entityGroupType() == 0)
    conversation->getChatterURI();

  const std::int64_t entity = conversation->entityGroupType();
  if (entity == 1) return createGRPChatControllerWithConversation(conversation, customQuickReplyList);
  if (entity != 0) return nullptr;
  // Read afresh rather than taken from uri above, because getChatterURI may have run in between.
  const auto contact = conversation->contactURI();
  // No contact counts as type 0, which no case lists, so it ends in null. A type 8 contact gets
  // the one-to-one page, 6 the system page and 5 the official account page.
  switch (contact ? contact->getURIType() : 0) {
    case 1:
    case 8:
      return createP2PChatControllerWithConversation(conversation, customQuickReplyList);
    case 2:
    case 3:
    case 4:
    case 6:
      return createSystemChatControllerWithConversation(conversation);
    case 5:
      return createPSPChatControllerWithConversation(conversation);
    default:
      return nullptr;
  }
}

// The conversation is dereferenced at once and must not be null, which controllerWithConversation
// checks beforehand. Page events come to the flower layer first if there is one, then to chat,
// then to input.
std::shared_ptr<MessageViewController> MessageViewController::createP2PChatControllerWithConversation(
    const std::shared_ptr<IMSConversation>& conversation, const plat::Value& customQuickReplyList) {
  const bool selfLike = isSelfLike(*conversation);
  auto page = std::make_shared<MessageViewController>();
  page->contentType = 0;
  auto strategy = std::make_shared<ConversationMessageStrategy>(conversation);
  auto input = std::make_shared<ChatInputDecorator>(strategy, conversation);
  input->setController(page);
  input->isQuickReply = true;
  input->sendFlowerEnable = false;
  input->erpTaskEnable = !selfLike;
  input->sendNetDiskFileEnable = true;
  input->isShakeWindowShow = !selfLike;
  applyQuickReplies(*input, customQuickReplyList);

  auto chat = std::make_shared<ChatMsgDecorator>(conversation);
  chat->setController(page);
  chat->setPreviousDecorator(input);
  // The outermost layer: chat itself, or the flower layer wrapped round it. Only this one goes to
  // the page; the others are reached through previousDecorator.
  std::shared_ptr<MessageDecorator> head = chat;
  if (sendFlowerEnabled() && !selfLike) {
    auto flower = std::make_shared<SendFlowerDecorator>(conversation);
    flower->setController(page);
    flower->setPreviousDecorator(chat);
    head = flower;
  }

  // The null successor ends the chain. Each later link takes the chain so far as its successor, so
  // from the page inward the order is box, dynamic, rich text, picture, audio, file, shake, link,
  // video. Moving a line changes which handler comes before which.
  auto handler = link<IMSVideoMsgCellHandler>(page, nullptr);
  handler = link<IMSLinkMessageCellHandler>(page, handler);
  handler = link<IMSShakeWindowMsgCellHandler>(page, handler);
  handler = link<FileCellHandler>(page, handler);
  auto audio = std::make_shared<AudioCellHandler>(page, handler);
  handler = link<PictureCellHandler>(page, audio);
  handler = link<RichTextCellHandler>(page, handler);
  handler = link<DynamicCellHandler>(page, handler);
  handler = link<BoxCellHandler>(page, handler);

  page->setImDecoratorController(head);
  page->setCellHandler(handler);
  input->audioControlDelegate = audio;
  chat->audioControlDelegate = audio;
  input->delegate = chat;
  return page;
}

std::shared_ptr<MessageViewController> MessageViewController::createSystemChatControllerWithConversation(
    const std::shared_ptr<IMSConversation>& conversation) {
  auto page = std::make_shared<MessageViewController>();
  page->contentType = 0;
  auto system = std::make_shared<SystemMessageDecorator>(conversation);
  system->setController(page);
  auto handler = link<IMSVideoMsgCellHandler>(page, nullptr);
  handler = link<IMSLinkMessageCellHandler>(page, handler);
  handler = link<SystemMessageCellHandler>(page, handler);
  handler = link<RichTextCellHandler>(page, handler);
  handler = link<BoxCellHandler>(page, handler);
  page->setImDecoratorController(system);
  page->setCellHandler(handler);
  return page;
}

// The menu layer takes the place that ChatInputDecorator has on the one-to-one and group pages. It
// is the inner layer, so events come to the message layer first. Both are given the same account.
std::shared_ptr<MessageViewController> MessageViewController::createPSPChatControllerWithConversation(
    const std::shared_ptr<IMSConversation>& conversation) {
  const auto account = getOfficialAccount(*conversation);
  auto page = std::make_shared<MessageViewController>();
  page->contentType = 0;
  auto strategy = std::make_shared<ConversationMessageStrategy>(conversation);
  auto menu = std::make_shared<PublicSrvMenuDecorator>(strategy, account, conversation);
  menu->setController(page);
  menu->isShakeWindowShow = false;
  auto message = std::make_shared<PublicSrvMsgDecorator>(conversation, account);
  message->setController(page);
  message->setPreviousDecorator(menu);

  auto handler = link<IMSVideoMsgCellHandler>(page, nullptr);
  handler = link<IMSLinkMessageCellHandler>(page, handler);
  handler = link<PublicMsgCellHandler>(page, handler);
  auto audio = std::make_shared<AudioCellHandler>(page, handler);
  handler = link<PictureCellHandler>(page, audio);
  handler = link<RichTextCellHandler>(page, handler);
  handler = link<PublicMsgCellHandler>(page, handler);
  handler = link<BoxCellHandler>(page, handler);

  page->setImDecoratorController(message);
  page->setCellHandler(handler);
  menu->audioControlDelegate = audio;
  message->audioControlDelegate = audio;
  return page;
}

std::shared_ptr<MessageViewController> MessageViewController::createGRPChatControllerWithConversation(
    const std::shared_ptr<IMSConversation>& conversation, const plat::Value& customQuickReplyList) {
  auto page = std::make_shared<MessageViewController>();
  // Anything but 0 makes messageRowHeight add room for the sender's name above messages from
  // others.
  page->contentType = 1;
  auto strategy = std::make_shared<ConversationMessageStrategy>(conversation);
  auto input = std::make_shared<ChatInputDecorator>(strategy, conversation);
  input->setController(page);
  input->isQuickReply = true;
  input->sendNetDiskFileEnable = true;

  // The page opens at once; an ordinary member of a department group loses the cloud-disk tool
  // when the answer comes. A group that cannot be found changes nothing.
  std::weak_ptr<ChatInputDecorator> weakInput = input;
  // Copied as a plain number so the background task does not keep the conversation alive.
  const std::uint64_t groupId = conversation->groupId();
  // The lookup runs off the main queue so that it cannot hold up the page, and the change goes
  // back to the main queue. The weak pointer lets the input layer be freed meanwhile; lock then
  // gives null and nothing happens.
  plat::DispatchQueue::global()->async([weakInput, groupId] {
    const auto group = IMSComponentSDK::shared()->getGroupByGid(groupId);
    // A group with tag 4 and role 1 gets past this line and loses the tool, while tag 4 with role
    // 2, or tag 3 with role 1, keeps it.
    if (!group || group->tag() != kDepartmentGroupTag || group->role() != kOrdinaryMemberRole) return;
    plat::DispatchQueue::main()->async([weakInput] {
      if (const auto decorator = weakInput.lock()) decorator->sendNetDiskFileEnable = false;
    });
  });
  applyQuickReplies(*input, customQuickReplyList);

  auto group = std::make_shared<GroupChatMsgDecorator>(conversation);
  group->setController(page);
  group->setPreviousDecorator(input);

  // From the page inward: public message, box, dynamic, picture, audio, group file, rich text,
  // link, video.
  auto handler = link<IMSVideoMsgCellHandler>(page, nullptr);
  handler = link<IMSLinkMessageCellHandler>(page, handler);
  handler = link<RichTextCellHandler>(page, handler);
  handler = link<GroupFileCellHandler>(page, handler);
  auto audio = std::make_shared<AudioCellHandler>(page, handler);
  handler = link<PictureCellHandler>(page, audio);
  handler = link<DynamicCellHandler>(page, handler);
  handler = link<BoxCellHandler>(page, handler);
  handler = link<PublicMsgCellHandler>(page, handler);

  page->setImDecoratorController(group);
  page->setCellHandler(handler);
  input->audioControlDelegate = audio;
  group->audioControlDelegate = audio;
  return page;
}

void MessageViewController::registerScreens() {
  IMScreens::shared().messageViewController = [](const std::shared_ptr<IMSConversation>& conversation,
                                                 const plat::Value& quickReplies) -> plat::ViewControllerPtr {
    return controllerWithConversation(conversation, quickReplies);
  };
  IMScreens::shared().conversationIdOfMessageViewController =
      [](const plat::ViewControllerPtr& page) -> std::string {
    const auto chat = std::dynamic_pointer_cast<MessageViewController>(page);
    if (!chat) return "";
    // Starts at the outermost layer and stops at the first MessageContentDecorator, even when that
    // layer has no conversation; the id is then empty.
    for (auto layer = chat->imDecoratorController(); layer; layer = layer->previousDecorator())
      if (const auto content = std::dynamic_pointer_cast<MessageContentDecorator>(layer))
        return content->conversation() ? content->conversation()->conversationID() : "";
    return "";
  };
  // Built once at sign-in, ahead of the first chat page that needs it.
  IMScreens::shared().preloadKeywordDetection = [] { IMSKeywordDetectionDataSource::sharedDataSource(); };
}
