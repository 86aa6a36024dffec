#pragma once
// A signed-in user's IM documents folder in a fresh sandbox, with the message database set up
// and its access objects wired, plus small readers of what the file holds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/db/IMChatMsgDao.h"
#include "im/sdk/db/IMInboxDao.h"
#include "im/sdk/db/IMMsgDataBaseManager.h"
#include "im/sdk/db/IMRecentConversationInfo.h"
#include "im/sdk/db/IMRecentDao.h"
#include "platform/base/Text.h"
#include "support/TempSandbox.h"

namespace imdb {

// "Content-Type:text/plain" with the text as body.
inline std::string textContent(const std::string& text) {
  return IMSMessage::composeContent("text/plain", text);
}

// A text message of the conversation, as the conversation layer hands it over.
inline IMSMessage::Ptr textMessage(const std::string& convId, std::uint64_t time, bool isRead,
                                   std::uint64_t msgId = 0, std::int64_t type = 0) {
  auto message = IMSMessage::messageWithText(textContent("m" + std::to_string(time)));
  message->content = textContent("m" + std::to_string(time));
  message->conversationId = convId;
  message->entityGroupType = type;
  message->time = time;
  message->isRead = isRead;
  message->msgId = msgId;
  message->status = IMSMessageStatusDone;
  message->sender = IMSURI::initWithStringUid("1001");
  message->messageType = IMSMessageTypeText;
  return message;
}

inline IMRecentConversationInfo conversationOf(const std::string& convId, std::int64_t type = 0) {
  IMRecentConversationInfo conversation;
  conversation.conversationID = convId;
  conversation.entityGroupType = type;
  conversation.contactURI = IMSURI::initWithStringUid("2002");
  conversation.contactName = "Contact " + convId;
  return conversation;
}

// A connection of the test's own to a database file.
inline std::unique_ptr<sqlite::Database> openFile(const std::string& path) {
  auto db = sqlite::Database::open(path);
  EXPECT_TRUE(db) << path;
  return db;
}

// The "name type" pairs of a table's columns, in file order, with the declared type in lower case
// (SQLite reports the built-in type names in upper case).
inline std::vector<std::string> columnsOf(sqlite::Database& db, const std::string& table) {
  std::vector<std::string> columns;
  const auto rows = db.executeQuery("SELECT name, type FROM pragma_table_info(?)", {table});
  for (const auto row : *rows)
    columns.push_back(row["name"].stringValue() + " " + plat::text::lowercase(row["type"].stringValue()));
  return columns;
}

inline std::vector<std::string> namesOf(sqlite::Database& db, const std::string& kind) {
  std::vector<std::string> names;
  const auto rows = db.executeQuery("SELECT name FROM sqlite_master WHERE type=? ORDER BY name", {kind});
  for (const auto row : *rows)
    names.push_back(row["name"].stringValue());
  return names;
}

inline std::int64_t versionOf(sqlite::Database& db) {
  return db.executeScalar("PRAGMA user_version")->integerValue();
}

class IMDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    docPath = sandbox.path("Documents/com.vesk.im.sandbox.v8/1001");
    setUpManager();
  }

  // A fresh manager and access objects on the same folder (a new launch).
  void setUpManager() {
    manager = std::make_shared<IMMsgDataBaseManager>();
    ASSERT_TRUE(manager->setupDatabase(docPath));
    messages = std::make_shared<IMChatMsgDao>();
    messages->setDatabaseSource(manager);
    recent = std::make_shared<IMRecentDao>();
    recent->setDatabaseSource(manager);
    inbox = std::make_shared<IMInboxDao>();
    inbox->setDatabaseSource(manager);
  }

  std::string dbPath() const { return docPath + "/db/IMMsg.db"; }

  // The recent row of the conversation, read back through the access object.
  std::optional<IMRecentConversationInfo> recentOf(const std::string& convId) {
    for (auto& conversation : recent->getAllRecentConversationInfos()) {
      if (conversation.conversationID == convId) return conversation;
    }
    return std::nullopt;
  }

  std::shared_ptr<IMSMessage> add(const std::string& convId, std::uint64_t time, bool isRead,
                                  std::uint64_t msgId = 0) {
    auto message = textMessage(convId, time, isRead, msgId);
    EXPECT_TRUE(messages->conv_addMessage(*message, conversationOf(convId)));
    return message;
  }

  TempSandbox sandbox;
  std::string docPath;
  std::shared_ptr<IMMsgDataBaseManager> manager;
  std::shared_ptr<IMChatMsgDao> messages;
  std::shared_ptr<IMRecentDao> recent;
  std::shared_ptr<IMInboxDao> inbox;
};

}  // namespace imdb
