#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "foundation/orm/sqlite/StoreFile.h"
#include "im/db/IMDbTestSupport.h"
#include "im/sdk/db/IMDatabaseQueue.h"
#include "im/sdk/db/IMDatabaseUpdater.h"
#include "im/sdk/db/IMSQL.h"
#include "im/sdk/db/SqliteDBEncryptManager.h"
#include "platform/notify/NotificationCenter.h"
#include "support/ChildProcess.h"
#include "support/DamagedFile.h"
#include "support/LogCapture.h"
#include "support/ManualClockFixture.h"

using namespace imdb;

namespace {

const std::vector<std::string> kRecentColumns = {"conversationID xmltext",
                                                 "entityGroupType integer",
                                                 "groupId integer",
                                                 "contactUri xmltext",
                                                 "contactName xmltext",
                                                 "unreadMessageAmount integer",
                                                 "ext xmltext",
                                                 "dbId integer",
                                                 "messageDbId integer",
                                                 "time integer",
                                                 "content xmltext",
                                                 "isRecall boolean",
                                                 "status integer",
                                                 "sender text",
                                                 "messageext xmltext",
                                                 "messageId integer"};

const std::vector<std::string> kMessageColumns = {
    "sender xmltext",         "time integer",    "isRead boolean", "isAck boolean",       "isListen boolean",
    "status integer",         "content xmltext", "ext xmltext",    "messageType integer", "messageId integer",
    "inboxMessageId integer", "dbId integer",    "replaceId text", "isRecall boolean"};

std::vector<std::string> messageIndexes(const std::string& table) {
  return {"idx_" + table + "_ack", "idx_" + table + "_messageId", "idx_" + table + "_read",
          "idx_" + table + "_replaceId", "idx_" + table + "_time"};
}

std::vector<std::string> indexesOf(sqlite::Database& db, const std::string& table) {
  std::vector<std::string> names;
  const auto rows = db.executeQuery(
      "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? ORDER BY name", {table});
  for (const auto row : *rows)
    names.push_back(row["name"].stringValue());
  return names;
}

// Writes a message database as a release of layout `version` left it: the recent table without
// its newest-message columns, message tables without the columns of later versions; with
// `bareTable`, also a table a batch made while the chain could not run yet, as bare as one was ever
// left (every column of the current layout and none of its indexes).
void seedOldFile(const std::string& path, int version, bool bareTable = false) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  auto db = openFile(path);
  ASSERT_TRUE(db->executeStatements(
      "CREATE TABLE RecentConversationInfo ([conversationID] xmlText,[entityGroupType] integer,[groupId] "
      "integer,[contactUri] xmlText,[contactName] xmlText,[unreadMessageAmount] integer,[ext] xmlText,[dbId] "
      "integer PRIMARY KEY);"
      "CREATE INDEX [idx_RecentConversationInfo_conversationID] ON [RecentConversationInfo] "
      "([conversationID]);"
      "CREATE TABLE inbox ([inboxMessageId] integer PRIMARY KEY,[time] integer);"
      "CREATE INDEX [idx_inbox_inboxMessageId] ON [inbox] ([inboxMessageId]);"));
  for (const std::string table : {"Msg_0_7", "Msg_1_9_x", "Msg_0_8"}) {
    const std::string q = IMSQL::quoteIdentifier(table);
    ASSERT_TRUE(db->executeStatements(
        "CREATE TABLE " + q +
        " ([sender] xmlText,[time] integer,[isRead] boolean,[isAck] boolean,[isListen] boolean,[status] "
        "integer,[content] xmlText,[ext] xmlText,[messageType] integer,[messageId] integer,[inboxMessageId] "
        "integer,[dbId] integer PRIMARY KEY);"
        "CREATE INDEX " +
        IMSQL::quoteIdentifier("idx_" + table + "_ack") + " ON " + q +
        " (isAck);"
        "CREATE INDEX " +
        IMSQL::quoteIdentifier("idx_" + table + "_time") + " ON " + q +
        " (time);"
        "CREATE INDEX " +
        IMSQL::quoteIdentifier("idx_" + table + "_read") + " ON " + q + " (isRead);"));
    if (version >= 1) {
      ASSERT_TRUE(db->executeStatements("ALTER TABLE " + q + " ADD COLUMN replaceId TEXT; CREATE INDEX " +
                                        IMSQL::quoteIdentifier("idx_" + table + "_replaceId") + " ON " + q +
                                        " (replaceId);"));
    }
    if (version >= 2) {
      ASSERT_TRUE(db->executeUpdate("ALTER TABLE " + q + " ADD COLUMN isRecall boolean"));
    }
    // Three messages; the newest (time 300) is unread, and one older one too.
    for (const auto& [time, isRead] :
         std::vector<std::pair<int, bool>>{{100, false}, {300, false}, {200, true}}) {
      ASSERT_TRUE(db->executeUpdate(
          "INSERT INTO " + q +
              " (sender, time, isRead, isAck, isListen, status, content, ext, "
              "messageType, messageId, inboxMessageId) values (?,?,?,0,0,2,?,?,1,?,0)",
          {"1001", time, isRead, textContent(table + " " + std::to_string(time)), "{\"k\":1}", time * 1000}));
    }
  }
  if (bareTable) {
    ASSERT_TRUE(db->executeStatements(
        "CREATE TABLE Msg_0_6 ([sender] xmlText,[time] integer,[isRead] boolean,[isAck] boolean,[isListen] "
        "boolean,[status] integer,[content] xmlText,[ext] xmlText,[messageType] integer,[messageId] integer,"
        "[inboxMessageId] integer,[dbId] integer PRIMARY KEY,[replaceId] TEXT,[isRecall] boolean);"));
    for (const auto& [time, isRead] :
         std::vector<std::pair<int, bool>>{{100, false}, {300, false}, {200, true}}) {
      ASSERT_TRUE(db->executeUpdate(
          "INSERT INTO Msg_0_6 (sender, time, isRead, isAck, isListen, status, content, "
          "ext, messageType, messageId, inboxMessageId, isRecall) "
          "values (?,?,?,0,0,2,?,?,1,?,0,0)",
          {"1001", time, isRead, textContent("Msg_0_6 " + std::to_string(time)), "{\"k\":1}", time * 1000}));
    }
    ASSERT_TRUE(
        db->executeUpdate("INSERT INTO RecentConversationInfo (conversationID, entityGroupType, groupId, "
                          "contactUri, contactName, "
                          "unreadMessageAmount, ext) values ('6', 0, 0, '3003', 'Six', 0, NULL)"));
  }
  // Conversations 7 and "9_x" have recent rows; 8 has none.
  ASSERT_TRUE(
      db->executeUpdate("INSERT INTO RecentConversationInfo (conversationID, entityGroupType, groupId, "
                        "contactUri, contactName, "
                        "unreadMessageAmount, ext) values ('7', 0, 0, '2002', 'Seven', 5, NULL), ('9_x', 1, "
                        "90, '', 'Nine', 1, NULL)"));
  ASSERT_TRUE(db->executeUpdate("PRAGMA user_version=" + std::to_string(version)));
}

void expectFinalLayout(sqlite::Database& db) {
  EXPECT_EQ(versionOf(db), 3);
  EXPECT_EQ(columnsOf(db, "RecentConversationInfo"), kRecentColumns);
  EXPECT_EQ(columnsOf(db, "inbox"), (std::vector<std::string>{"inboxMessageId integer", "time integer"}));
  EXPECT_EQ(indexesOf(db, "RecentConversationInfo"),
            std::vector<std::string>{"idx_RecentConversationInfo_conversationID"});
  EXPECT_EQ(indexesOf(db, "inbox"), std::vector<std::string>{"idx_inbox_inboxMessageId"});
}

}  // namespace

TEST_F(IMDbTest, FreshSetUpGivesTheExactLayoutAtVersionThree) {
  auto db = openFile(dbPath());
  expectFinalLayout(*db);
  EXPECT_EQ(namesOf(*db, "table"),
            (std::vector<std::string>{"RecentConversationInfo", "inbox", "testencrypto"}));
  EXPECT_EQ(manager->dataBasePath(), dbPath());
  EXPECT_TRUE(recent->getAllRecentConversationInfos().empty());
}

TEST_F(IMDbTest, FirstMessageMakesItsTableOnceAndLaterSetUpsKeepEveryRow) {
  add("12345", 10, false);
  EXPECT_EQ(manager->tableList().back(), "Msg_0_12345");
  {
    auto db = openFile(dbPath());
    EXPECT_EQ(columnsOf(*db, "Msg_0_12345"), kMessageColumns);
    EXPECT_EQ(indexesOf(*db, "Msg_0_12345"), messageIndexes("Msg_0_12345"));
  }
  add("12345", 20, true);

  setUpManager();  // a new launch on the same file
  EXPECT_EQ(messages->conv_getLatestCountMessage("12345", 10, 0).size(), 2u);
  ASSERT_TRUE(recentOf("12345"));
  EXPECT_EQ(recentOf("12345")->unreadMessageAmount, 1);
  auto db = openFile(dbPath());
  expectFinalLayout(*db);
  EXPECT_EQ(columnsOf(*db, "Msg_0_12345"), kMessageColumns);
}

TEST_F(IMDbTest, ADamagedFileIsSetAsideAndTheStoreTakesMessagesAgain) {
  for (const auto damage : kDamages) {
    SCOPED_TRACE(damageName(damage));
    docPath =
        sandbox.path("Documents/com.vesk.im.sandbox.v8/" + std::to_string(2000 + static_cast<int>(damage)));
    setUpManager();
    for (std::uint64_t time = 1; time <= 120; ++time)
      add("12345", time, true, time);
    messages.reset();
    recent.reset();
    inbox.reset();
    manager.reset();  // the file closes
    ASSERT_TRUE(damageFile(dbPath(), damage));

    int told = 0;
    std::thread::id checkedOn;
    const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
        sqlite::kRecoveredNotification, [&](const plat::Notification&) {
          ++told;
          checkedOn = std::this_thread::get_id();
        });
    setUpManager();
    // The set-up meets a damage of the file's first page; one further in, the first statement
    // that reads it, after which the queue has the file rebuilt.
    const bool atSetup = manager->recoveredAtSetup();
    EXPECT_EQ(told, atSetup ? 1 : 0);
    ASSERT_TRUE(manager->dataBaseQueue()->inDatabase([](sqlite::Database& db) { readEveryPage(db); }));
    // The checks run as a task of the queue of their own: the next block comes after them.
    const auto afterTheChecks = [&] {
      ASSERT_TRUE(manager->dataBaseQueue()->inDatabase([](sqlite::Database&) {}));
    };
    afterTheChecks();
    if (told == 0) {
      // A damaged page that no read meets (a free one) is met by the first write that takes it,
      // which fails; the queue then has the file rebuilt.
      EXPECT_FALSE(
          messages->conv_addMessage(*textMessage("12345", 999, false, 999), conversationOf("12345")));
      afterTheChecks();
    }
    plat::NotificationCenter::defaultCenter()->removeObserver(token);
    EXPECT_EQ(told, 1);
    // A damage met by a later statement is checked off the thread that asked (one the set-up met
    // is the set-up's own).
    if (!atSetup) {
      EXPECT_NE(checkedOn, std::this_thread::get_id());
    }
    EXPECT_TRUE(std::filesystem::exists(dbPath() + ".damaged"));
    add("12345", 1000, false, 1000);
    const auto latest = messages->conv_getLatestCountMessage("12345", 1, 0);
    ASSERT_EQ(latest.size(), 1u);
    EXPECT_EQ(latest[0]->time, 1000u);
    ASSERT_TRUE(recentOf("12345"));

    setUpManager();  // the next launch finds a whole file
    EXPECT_FALSE(manager->recoveredAtSetup());
  }
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixture's set-up ran without a key: the file is plain, and stays plain.
TEST_F(IMDbTest, AConfiguredKeyEncryptsTheFileAndAWrongOneOpensNothing) {
  add("42", 1, false);
  EXPECT_EQ(fileBytes(dbPath()).rfind("SQLite format 3", 0), 0u);
  manager.reset();
  messages.reset();
  recent.reset();
  inbox.reset();

  struct KeyReset {
    ~KeyReset() { SqliteDBEncryptManager::setDatabaseKey(""); }
  } keyReset;
  SqliteDBEncryptManager::setDatabaseKey("the configured key");
  setUpManager();
  add("42", 2, false);
  const std::string keyed = fileBytes(dbPath());
  EXPECT_NE(keyed.rfind("SQLite format 3", 0), 0u);
  for (const char* text : {"Content-Type:text/plain", "RecentConversationInfo", "Contact 42"})
    EXPECT_EQ(keyed.find(text), std::string::npos) << text;
  EXPECT_EQ(messages->conv_getLatestMessage("42", 0)->time, 2u);
  manager.reset();
  messages.reset();
  recent.reset();
  inbox.reset();

  LogCapture log;
  SqliteDBEncryptManager::setDatabaseKey("not the key");
  auto wrong = std::make_shared<IMMsgDataBaseManager>();
  wrong->setupDatabase(docPath);
  EXPECT_EQ(wrong->databaseQueue(), nullptr);
  EXPECT_NE(log.all().find("The key does not open the database " + dbPath()), std::string::npos) << log.all();
  EXPECT_EQ(log.all().find("not the key"), std::string::npos);
  wrong.reset();
  EXPECT_EQ(fileBytes(dbPath()), keyed);
}

TEST_F(IMDbTest, ATableWhoseNameWasNotListedIsStillUsable) {
  add("5", 10, false);
  // A manager whose table list missed the table (its read failed) makes it again harmlessly.
  EXPECT_TRUE(manager->creatTable("Msg_0_5"));
  EXPECT_TRUE(manager->creatTable("Msg_0_5"));
  EXPECT_EQ(messages->conv_getLatestCountMessage("5", 10, 0).size(), 1u);
}

TEST_F(IMDbTest, ATableABatchLeftBareAtLayoutThreeIsUpgradedOverAndUsedOnTheNextLaunch) {
  std::vector<IMChatMsgDao::ReceivedRow> rows;
  for (std::uint64_t time : {10u, 30u, 20u})
    rows.push_back({textMessage("5", time, time == 20, time * 1000), conversationOf("5"), {time, time}});
  ASSERT_TRUE(messages->conv_addReceivedMessages(rows));
  {
    auto db = openFile(dbPath());
    ASSERT_EQ(versionOf(*db), 3);
    ASSERT_EQ(indexesOf(*db, "Msg_0_5"), std::vector<std::string>{"idx_Msg_0_5_messageId"})
        << "the layout's version does not say a table has them";
  }

  setUpManager();  // a new launch, which knows nothing of what the last one left bare
  // Every step of the chain runs over the bare table and leaves it whole.
  EXPECT_TRUE(manager->updateDatabase(dbPath(), 0, 3));
  ASSERT_TRUE(recentOf("5"));
  EXPECT_EQ(recentOf("5")->unreadMessageAmount, 2);
  ASSERT_TRUE(recentOf("5")->latestMessage);
  EXPECT_EQ(recentOf("5")->latestMessage->time, 30u);
  EXPECT_EQ(messages->conv_getLatestCountMessage("5", 10, 0).size(), 3u);
  add("5", 40, false, 40'000);
  auto db = openFile(dbPath());
  expectFinalLayout(*db);
  EXPECT_EQ(columnsOf(*db, "Msg_0_5"), kMessageColumns);
  EXPECT_EQ(indexesOf(*db, "Msg_0_5"), messageIndexes("Msg_0_5"));
  EXPECT_EQ(messages->conv_getLatestCountMessage("5", 10, 0).size(), 4u);
}

class IMDbUpgradeTest : public ::testing::TestWithParam<int> {
 protected:
  TempSandbox sandbox;
};

TEST_P(IMDbUpgradeTest, OldFilesReachTheFinalLayoutWithFilledRecentRows) {
  const std::string docPath = sandbox.path("Documents/user");
  const std::string path = docPath + "/db/IMMsg.db";
  seedOldFile(path, GetParam(), true);

  for (int launch = 0; launch < 2; ++launch) {  // the second set-up must change nothing
    auto manager = std::make_shared<IMMsgDataBaseManager>();
    ASSERT_TRUE(manager->setupDatabase(docPath));
    EXPECT_TRUE(manager->updateDatabase(path, 0, 3)) << "every step runs again harmlessly";

    // Each conversation is brought up to date when it is first read; its rows come newest first.
    IMChatMsgDao messages;
    messages.setDatabaseSource(manager);
    for (const auto& [id, type] :
         std::vector<std::pair<std::string, int>>{{"7", 0}, {"9_x", 1}, {"8", 0}, {"6", 0}}) {
      const auto rows = messages.conv_getLatestCountMessage(id, 10, type);
      std::vector<std::uint64_t> times;
      for (const auto& row : rows)
        times.push_back(row->time);
      EXPECT_EQ(times, (std::vector<std::uint64_t>{300, 200, 100})) << id;
    }

    auto db = openFile(path);
    expectFinalLayout(*db);
    for (const std::string table : {"Msg_0_7", "Msg_1_9_x", "Msg_0_8", "Msg_0_6"}) {
      EXPECT_EQ(columnsOf(*db, table), kMessageColumns) << table;
      EXPECT_EQ(indexesOf(*db, table), messageIndexes(table)) << table;
      EXPECT_EQ(db->executeScalar("select count(*) from " + IMSQL::quoteIdentifier(table))->integerValue(),
                3);
    }

    IMRecentDao recent;
    recent.setDatabaseSource(manager);
    auto conversations = recent.getAllRecentConversationInfos();
    ASSERT_EQ(conversations.size(), 3u) << "conversation 8 had no recent row and gets none";
    for (const auto& conversation : conversations) {
      const std::string table = conversation.conversationID == "7"   ? "Msg_0_7"
                                : conversation.conversationID == "6" ? "Msg_0_6"
                                                                     : "Msg_1_9_x";
      SCOPED_TRACE(table);
      EXPECT_EQ(conversation.unreadMessageAmount, 2);
      ASSERT_TRUE(conversation.latestMessage);
      EXPECT_EQ(conversation.latestMessage->time, 300u);
      EXPECT_EQ(conversation.latestMessage->dbId, 2u);
      EXPECT_EQ(conversation.latestMessage->content, textContent(table + " 300"));
      EXPECT_EQ(conversation.latestMessage->ext, plat::Value::dictionary({{"k", 1}}));
    }
    const auto nine =
        std::ranges::find(conversations, std::string("9_x"), &IMRecentConversationInfo::conversationID);
    ASSERT_NE(nine, conversations.end());
    EXPECT_EQ(nine->groupId, 90u);
  }
}

INSTANTIATE_TEST_SUITE_P(FromVersion, IMDbUpgradeTest, ::testing::Values(0, 1, 2));

TEST(IMDbUpgrade, AFileOfANewerReleaseIsLeftAlone) {
  TempSandbox sandbox;
  const std::string docPath = sandbox.path("Documents/user");
  const std::string path = docPath + "/db/IMMsg.db";
  seedOldFile(path, 4);
  LogCapture log;
  auto manager = std::make_shared<IMMsgDataBaseManager>();
  ASSERT_TRUE(manager->setupDatabase(docPath));
  EXPECT_TRUE(manager->updateDatabase());
  IMChatMsgDao messages;  // a conversation's first use does not bring its table "up to date" either
  messages.setDatabaseSource(manager);
  EXPECT_EQ(messages.conv_getLatestCountMessage("7", 10, 0).size(), 3u);
  auto db = openFile(path);
  EXPECT_EQ(indexesOf(*db, "Msg_0_7"),
            (std::vector<std::string>{"idx_Msg_0_7_ack", "idx_Msg_0_7_read", "idx_Msg_0_7_replaceId",
                                      "idx_Msg_0_7_time"}));
  EXPECT_EQ(versionOf(*db), 4);
  EXPECT_EQ(columnsOf(*db, "RecentConversationInfo").size(), 8u);
  EXPECT_EQ(columnsOf(*db, "Msg_0_7").size(), 14u);
  EXPECT_EQ(log.all().find("升级数据库失败"), std::string::npos);
}

TEST(IMDbUpgrade, AFailedStepLeavesTheFileAndItsVersionAsTheyWere) {
  TempSandbox sandbox;
  const std::string docPath = sandbox.path("Documents/user");
  const std::string path = docPath + "/db/IMMsg.db";
  seedOldFile(path, 1);
  {
    // A message table that cannot be altered.
    auto db = openFile(path);
    ASSERT_TRUE(db->executeUpdate("CREATE VIRTUAL TABLE \"Msg_0_fts\" USING fts4(body)"));
  }
  LogCapture log;
  auto manager = std::make_shared<IMMsgDataBaseManager>();
  EXPECT_FALSE(manager->setupDatabase(docPath)) << "set-up answers the chain it could not finish";
  EXPECT_NE(log.all().find("[im.core.jw] 升级数据库失败"), std::string::npos);

  auto db = openFile(path);
  EXPECT_EQ(versionOf(*db), 1) << "the version is written only with every step";
  EXPECT_EQ(columnsOf(*db, "Msg_0_7").size(), 13u) << "nothing of the chain is left half-done";
  EXPECT_EQ(columnsOf(*db, "RecentConversationInfo").size(), 8u);
}

// The child of AnUpgradeTheDiskRefusesAnswersSoAndFinishesOnceWritesGo, this program run again: no
// file of it may grow while it sets up the layout-0 store of the documents folder it is given;
// then the disk takes writes again and one more message goes to an old conversation. It says on
// one line what the set-up and the add answered.
constexpr const char* kRefusedUpgradeDocsVariable = "CAMPUS_REFUSED_UPGRADE_DOCS";

TEST(IMDbRefusedUpgradeChild, SetsUpWithNoRoomThenAddsWithRoom) {
  const char* docPath = std::getenv(kRefusedUpgradeDocsVariable);
  if (!docPath) GTEST_SKIP() << "runs only as the child of AnUpgradeTheDiskRefuses...";
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlim_t room = limit.rlim_cur;
  limit.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  auto manager = std::make_shared<IMMsgDataBaseManager>();
  const bool setUp = manager->setupDatabase(docPath);
  limit.rlim_cur = room;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  IMChatMsgDao messages;
  messages.setDatabaseSource(manager);
  auto message = textMessage("7", 400, false, 400'000);
  const bool added = messages.conv_addMessage(*message, conversationOf("7"));
  std::printf("answered: %d %d\n", setUp ? 1 : 0, added ? 1 : 0);
  std::fflush(stdout);
}

// A disk that takes no write at the first launch of a new release: whether the probe table of
// the updater's connections is there already (an opening writes it) or not, the set-up says the
// upgrade did not finish, stamps no version, and the first add once writes go again finishes it:
// the old conversation takes the line, its table has the later columns, the recent rows filled.
TEST(IMDbUpgrade, AnUpgradeTheDiskRefusesAnswersSoAndFinishesOnceWritesGo) {
  for (const bool probeTablePresent : {false, true}) {
    SCOPED_TRACE(probeTablePresent ? "probe table present" : "no probe table");
    TempSandbox sandbox;
    const std::string docPath = sandbox.path("Documents/user");
    const std::string path = docPath + "/db/IMMsg.db";
    seedOldFile(path, 0);
    if (probeTablePresent) {
      ASSERT_TRUE(openFile(path)->executeUpdate("CREATE TABLE testencrypto (column1 integer)"));
    }

    ChildProcess child("/proc/self/exe",
                       {"--gtest_filter=IMDbRefusedUpgradeChild.SetsUpWithNoRoomThenAddsWithRoom"},
                       {{kRefusedUpgradeDocsVariable, docPath}}, sandbox.path("refused-upgrade-child.log"));
    ASSERT_TRUE(child.started());
    const auto line = child.waitForLine("answered: ", std::chrono::seconds(60));
    child.stop();
    ASSERT_TRUE(line) << "the child said nothing of its set-up";
    EXPECT_EQ(line->substr(line->find("answered: ") + 10), "0 1");

    auto db = openFile(path);
    expectFinalLayout(*db);
    EXPECT_EQ(columnsOf(*db, "Msg_0_7"), kMessageColumns);
    EXPECT_EQ(db->executeScalar("select count(*) from \"Msg_0_7\"")->integerValue(), 4);
    const auto recentRows = db->executeQuery(
        "select conversationID, messageDbId, time from RecentConversationInfo order by conversationID");
    ASSERT_TRUE(recentRows);
    ASSERT_EQ(recentRows->size(), 2u);
    EXPECT_EQ((*recentRows)[0]["conversationID"].stringValue(), "7");
    EXPECT_EQ((*recentRows)[0]["time"].integerValue(), 400) << "the new line is the conversation's newest";
    EXPECT_EQ((*recentRows)[1]["conversationID"].stringValue(), "9_x");
    EXPECT_EQ((*recentRows)[1]["time"].integerValue(), 300) << "filled by the upgrade";
    EXPECT_EQ((*recentRows)[1]["messageDbId"].integerValue(), 2);
  }
}

// The child of AnUpgradeRefusedAtItsCommitIsTriedAgainOnceWritesGo: no file of the store may grow
// past the size it has, so the upgrade's statements go into the journal and its commit is refused.
// While so, the old conversation 7, not yet opened, is read; then the disk takes writes again and
// 40 lines go to it. It says on one line what the set-up answered, how many rows the read gave,
// how many lines were stored and whether the store reached the current layout.
constexpr const char* kCommitRefusedDocsVariable = "CAMPUS_COMMIT_REFUSED_DOCS";

TEST(IMDbCommitRefusedChild, SetsUpAtTheSizeLimitThenAddsWithRoom) {
  const char* docPath = std::getenv(kCommitRefusedDocsVariable);
  if (!docPath) GTEST_SKIP() << "runs only as the child of AnUpgradeRefusedAtItsCommit...";
  std::signal(SIGXFSZ, SIG_IGN);
  const std::string path = std::string(docPath) + "/db/IMMsg.db";
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlim_t room = limit.rlim_cur;
  limit.rlim_cur = std::filesystem::file_size(path);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  auto manager = std::make_shared<IMMsgDataBaseManager>();
  const bool setUp = manager->setupDatabase(docPath);
  IMChatMsgDao messages;
  messages.setDatabaseSource(manager);
  const auto readWhileFull = messages.conv_getLatestCountMessage("7", 100, 0).size();
  limit.rlim_cur = room;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  int added = 0;
  for (int line = 0; line < 40; ++line) {
    auto message = textMessage("7", 400 + line, false, 400'000 + line);
    added += messages.conv_addMessage(*message, conversationOf("7")) ? 1 : 0;
  }
  std::printf("answered: %d %zu %d %d\n", setUp ? 1 : 0, readWhileFull, added, manager->upgraded() ? 1 : 0);
  std::fflush(stdout);
}

// The upgrade's commit is what the disk refuses (the journal fits, the grown file does not):
// SQLite has rolled the transaction back by then, and the failure kept is the commit's own, one
// that passes, so the session upgrades once writes go. Meanwhile an old conversation reads its
// rows as its table has them, not as no messages.
TEST(IMDbUpgrade, AnUpgradeRefusedAtItsCommitIsTriedAgainOnceWritesGo) {
  TempSandbox sandbox;
  const std::string docPath = sandbox.path("Documents/user");
  const std::string path = docPath + "/db/IMMsg.db";
  seedOldFile(path, 0);
  {
    // A newest line long enough that its conversation's filled recent row needs pages the file
    // does not have yet.
    auto db = openFile(path);
    ASSERT_TRUE(db->executeUpdate(
        "INSERT INTO \"Msg_1_9_x\" (sender, time, isRead, isAck, isListen, status, content, ext, "
        "messageType, "
        "messageId, inboxMessageId) values ('1001', 350, 0, 0, 0, 2, ?, '{}', 1, 350000, 0)",
        {textContent(std::string(20'000, 'x'))}));
  }

  ChildProcess child("/proc/self/exe",
                     {"--gtest_filter=IMDbCommitRefusedChild.SetsUpAtTheSizeLimitThenAddsWithRoom"},
                     {{kCommitRefusedDocsVariable, docPath}}, sandbox.path("commit-refused-child.log"));
  ASSERT_TRUE(child.started());
  const auto line = child.waitForLine("answered: ", std::chrono::seconds(60));
  child.stop();
  ASSERT_TRUE(line) << "the child said nothing of its set-up";
  EXPECT_EQ(line->substr(line->find("answered: ") + 10), "0 3 40 1")
      << "set-up refused, 3 rows read while full, 40 lines stored once writes go, upgraded";

  auto db = openFile(path);
  expectFinalLayout(*db);
  EXPECT_EQ(db->executeScalar("select count(*) from \"Msg_0_7\"")->integerValue(), 43);
}

// The child of WhileTheDiskStaysFullTheUpgradeIsTriedOncePerInterval: no file of the store may
// grow; the clock is the manual one. It says how many times the chain ran after the set-up, after
// 20 reads, and after one more read at the interval's end and past it (a retry counted only
// when it ran off the thread that read).
constexpr const char* kFullDiskDocsVariable = "CAMPUS_FULL_DISK_DOCS";

TEST(IMDbFullDiskChild, ReadsWhileTheDiskStaysFull) {
  const char* docPath = std::getenv(kFullDiskDocsVariable);
  if (!docPath) GTEST_SKIP() << "runs only as the child of WhileTheDiskStaysFull...";
  std::signal(SIGXFSZ, SIG_IGN);
  ManualClockScope time;
  LogCapture log;
  // Attempts after the set-up's own are counted only when they ran off this thread.
  const auto self = static_cast<std::uint64_t>(::gettid());
  std::size_t setUpAttempts = SIZE_MAX;
  const auto attempts = [&] {
    std::size_t count = 0;
    std::size_t seen = 0;
    for (const auto& line : log.lines()) {
      if (line.message.find("升级聊天数据库失败") == std::string::npos) continue;
      count += seen++ < setUpAttempts || line.threadID != self ? 1 : 0;
    }
    return static_cast<int>(count);
  };
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  limit.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  auto manager = std::make_shared<IMMsgDataBaseManager>();
  EXPECT_FALSE(manager->setupDatabase(docPath));
  IMChatMsgDao messages;
  messages.setDatabaseSource(manager);
  const int atSetUp = attempts();
  setUpAttempts = static_cast<std::size_t>(atSetUp);
  for (int read = 0; read < 20; ++read)
    EXPECT_EQ(messages.conv_getLatestCountMessage("7", 10, 0).size(), 3u);
  const int afterReads = attempts();
  time.advance(IMMsgDataBaseManager::kUpgradeRetryInterval - std::chrono::milliseconds(1));
  EXPECT_EQ(messages.conv_getLatestCountMessage("7", 10, 0).size(), 3u);
  const int beforeInterval = attempts();
  time.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(messages.conv_getLatestCountMessage("7", 10, 0).size(), 3u);
  EXPECT_EQ(messages.conv_getLatestCountMessage("7", 10, 0).size(), 3u);
  std::printf("attempts: %d %d %d %d\n", atSetUp, afterReads, beforeInterval, attempts());
  std::fflush(stdout);
}

// Every access of a store whose disk stays full would run the whole upgrade again: it is tried
// once per interval of the platform's clock (or after a write that went, which a full disk
// takes none of), and not on the thread that asked.
TEST(IMDbUpgrade, WhileTheDiskStaysFullTheUpgradeIsTriedOncePerInterval) {
  TempSandbox sandbox;
  const std::string docPath = sandbox.path("Documents/user");
  seedOldFile(docPath + "/db/IMMsg.db", 0);
  ChildProcess child("/proc/self/exe", {"--gtest_filter=IMDbFullDiskChild.ReadsWhileTheDiskStaysFull"},
                     {{kFullDiskDocsVariable, docPath}}, sandbox.path("full-disk-child.log"));
  ASSERT_TRUE(child.started());
  const auto line = child.waitForLine("attempts: ", std::chrono::seconds(60));
  const auto status = child.waitForExit(std::chrono::seconds(60));
  ASSERT_TRUE(line) << "the child said nothing";
  EXPECT_EQ(line->substr(line->find("attempts: ") + 10), "1 1 1 2");
  EXPECT_EQ(status, 0) << "a read while full did not give the conversation's rows";
}
