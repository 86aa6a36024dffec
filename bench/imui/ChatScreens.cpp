/*
 * Builds a signed-in chat world with 1,000 stored messages and drives its screen for the
 * benchmarks. The constructor starts the fixture and writes the history through the message DAO;
 * ready_ turns true once the last row is in and the conversation has that database to read from.
 * After that openChat pushes the page and keeps its list in list_, loadWholeHistory drags that
 * list until it reports everything loaded, and closeChat lets it go, so they are called in that
 * order.
 */
#include "ChatScreens.h"

#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/db/IMChatMsgDao.h"
#include "im/sdk/db/IMMsgDataBaseManager.h"
#include "im/sdk/db/IMRecentConversationInfo.h"

namespace campus_bench {

namespace {

constexpr std::uint64_t kFirstSecond = 1798000000;

}  // namespace

ChatScreens::ChatScreens() {
  // The chat fixture keeps avatars and names on the machine.
  SetUp();
  start();
  store();
}

// The list and the conversation go before TearDown takes the fixture apart; left to member
// destruction they would be released after it.
ChatScreens::~ChatScreens() {
  list_.reset();
  conversation_.reset();
  TearDown();
}

std::string ChatScreens::textOf(int i) {
  // Slots 10 and 35 of each fifty are media, 20 pictures and 20 voice messages in all, and store
  // tests the same remainders. Both would otherwise fall to case 0: 35 gives no text, 40 gives the
  // first sentence.
  if (i % 50 == 10 || i % 50 == 35) return {};
  const std::string n = std::to_string(i);
  switch (i % 5) {
    case 0:
      return "明天下午三点在图书馆报告厅开会[微笑]，请准时参加 " + n;
    case 1:
      return "资料在 http://campus.example.cn/files/" + n + " ，看完回复我[得意]";
    case 2:
      return "ok, see you at the library after the lecture, room " + n;
    case 3:
      return "有问题打 010-62751234 或 12306 问[大哭]，第 " + n +
             " 条通知：本周五下午全体同学到操场集合，"
             "参加运动会开幕式彩排，请穿校服，带好水杯和防晒用品。";
    default:
      return "收到[强] " + n;
  }
}

void ChatScreens::store() {
  auto manager = std::make_shared<IMMsgDataBaseManager>();
  // An early return here or further down leaves ready_ false.
  if (!manager->setupDatabase(sandbox.path("Documents/bench/1001"))) return;
  databasePath_ = manager->dataBasePath();
  auto dao = std::make_shared<IMChatMsgDao>();
  dao->setDatabaseSource(manager);

  conversation_ = person(kPeer);
  IMRecentConversationInfo row;
  row.conversationID = conversation_->conversationID();
  row.entityGroupType = 0;
  row.contactURI = IMSURI::initWithStringUid(std::to_string(kPeer));
  row.contactName = "user2002";
  for (int i = 0; i < kMessages; ++i) {
    IMSMessage::Ptr message;
    if (i % 50 == 10) {
      message = IMSPictureMessage::messageWithMd5("0123456789abcdef0123456789abc" + std::to_string(100 + i),
                                                  "image/jpeg", 640, 480);
    } else if (i % 50 == 35) {
      message = IMSAudioMessage::messageWithMd5("fedcba9876543210fedcba9876543" + std::to_string(100 + i),
                                                7000, 11200);
    } else {
      const std::string text = textOf(i);
      message = IMSMessage::messageWithText(IMSMessage::composeContent("text/plain", text));
      message->content = IMSMessage::composeContent("text/plain", text);
      message->messageType = IMSMessageTypeText;
    }
    if (!message) return;
    message->conversationId = row.conversationID;
    message->entityGroupType = 0;
    message->sender = IMSURI::initWithStringUid(std::to_string(i % 3 == 0 ? kMe : kPeer));
    // The seconds go in the upper 32 bits, one minute apart: message 2 gets 1798000120 shifted
    // left by 32, which needs the 64-bit type.
    message->time = (kFirstSecond + static_cast<std::uint64_t>(i) * 60) << 32;
    message->msgId = static_cast<std::uint64_t>(i) + 1;
    message->isRead = true;
    message->status = IMSMessageStatusDone;
    if (!dao->conv_addMessage(*message, row)) return;
  }
  IMSConversation::Collaborators collaborators;
  collaborators.myUid = kMe;
  collaborators.db = dao;
  conversation_->setCollaborators(collaborators);
  showSource();
  ready_ = true;
}

std::string ChatScreens::messageTable() const {
  return IMMsgDataBaseManager::messageTableName(0, conversation_ ? conversation_->conversationID() : "");
}

std::shared_ptr<MessageViewController> ChatScreens::openChat() {
  auto page = MessageViewController::controllerWithConversation(conversation_);
  if (!page) return nullptr;
  navigation->pushViewController(page, false);
  ui->runAnimations();
  ui->settle();
  list_ = layer<MessageContentDecorator>(page);
  if (!list_ || !support::runMainUntil(support::Pump::Settle, [&] { return !list_->isLoading(); }))
    return nullptr;
  ui->settle();
  return page;
}

void ChatScreens::closeChat() {
  navigation->popToViewController(source, false);
  ui->runAnimations();
  ui->settle();
  list_.reset();
}

bool ChatScreens::loadWholeHistory(const std::shared_ptr<MessageViewController>& page) {
  auto table = page->tableView();
  // A round that loads at least one message makes progress, so kMessages rounds are enough, and a
  // list that stops loading still ends the loop.
  for (int round = 0; round < kMessages && !list_->isAllLoaded(); ++round) {
    // Starts 200 short of the top so that the 400 drag carries past it. With a top inset of 64 the
    // top is at -64 and the drag starts at 136.
    table->setContentOffset({0, -table->contentInset().top + 200});
    ui->settle();
    if (!ui->pan(table, {0, 400})) return false;
    ui->runAnimations();
    if (!support::runMainUntil(support::Pump::Settle, [&] { return !list_->isLoading(); })) return false;
    ui->settle();
  }
  return list_->isAllLoaded();
}

}  // namespace campus_bench
