/*
 * Supplies sample records and the fixture that the address-book tests derive from. The builders
 * derive names and keys from their arguments, so a test can compare a row read back with a freshly
 * built record. The fixture sets the database up through the manager, hands that manager to the
 * access objects and then opens a second connection to the same file. Tests write through the
 * access objects and use the second connection to inspect the file or to tamper with it.
 */
#pragma once
// A signed-in user's IM documents folder in a fresh sandbox with the address-book database set
// up, its access objects wired, and a connection of the test's own for reading the file.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/db/addressbook/IMFriendDao.h"
#include "im/sdk/db/addressbook/IMGroupDataBaseManager.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"
#include "im/sdk/db/addressbook/IMSAddressBookDB.h"
#include "im/sdk/db/addressbook/IMSAgentDao.h"
#include "im/sdk/db/addressbook/IMSEntityGroupDB.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

namespace abdb {

// group(20, "alpha") is named "Group 20", with the keys "alpha" and "alphafull" and the
// conversation "conv20". Tests pass the tag 999 for a group marked as deleted.
inline IMSGroup group(std::uint64_t gid, const std::string& shortKey, std::int64_t tag = 1) {
  IMSGroup g;
  g.groupId = gid;
  g.name = "Group " + std::to_string(gid);
  g.nameFullSequencer = shortKey + "full";
  g.nameSimpleSequencer = shortKey;
  g.tag = tag;
  g.role = 1;
  g.messageConfig = 3;
  g.convId = "conv" + std::to_string(gid);
  return g;
}

// The name differs from the one group() gives, "Detailed 4" against "Group 4", so a test can tell
// which kind of save wrote it.
inline GroupDetail detail(std::uint64_t gid) {
  GroupDetail d;
  d.gid = gid;
  d.name = "Detailed " + std::to_string(gid);
  d.nameFullSequencer = "detailedfull";
  d.nameSimpleSequencer = "d";
  d.categoryId = 2;
  d.invitePolicy = 1;
  d.memberNumber = 12;
  d.memberMaxNumber = 200;
  d.introduction = "intro";
  d.notice = "notice";
  d.joinPerm = 2;
  d.createUri = "owner";
  d.setCreateTime(1700000000);
  d.detailUpdateTime = 5;
  d.memberUpdateTime = 40;
  d.grade = 3;
  d.cfg = 11;
  d.conversationId = "conv" + std::to_string(gid);
  d.gNo = "g" + std::to_string(gid);
  return d;
}

inline IMSGroupMember member(const std::string& uri, std::uint32_t updateTime = 0, std::int32_t role = 1) {
  IMSGroupMember m;
  m.uri = uri;
  m.role = role;
  m.nickName = "nick " + uri;
  m.addType = 2;
  m.gender = 1;
  m.updateTime = updateTime;
  return m;
}

inline IMSAgentUser agentOf(const std::string& uri, const std::string& agent, const std::string& user,
                            const std::string& name) {
  IMSAgentUser a;
  a.uri = uri;
  a.agent = agent;
  a.agentUser = user;
  a.cacheName = name;
  return a;
}

class AddressBookTest : public ::testing::Test {
 protected:
  // The file is opened last, once the manager has created it. A failed assertion here keeps the
  // test body from running.
  void SetUp() override {
    docPath = sandbox.path("Documents/com.vesk.im.sandbox.v8/1001");
    manager = std::make_shared<IMGroupDataBaseManager>();
    ASSERT_TRUE(manager->setupDatabase(docPath));
    wire(manager);
    file = sqlite::Database::open(dbPath());
    ASSERT_TRUE(file);
  }

  // Can be called again with another manager, even one whose set-up failed. It replaces the access
  // objects but leaves `file` alone, so count() goes on reading the first database.
  void wire(const std::shared_ptr<DataBaseManager>& source) {
    groups = std::make_shared<IMGroupInfoDao>();
    groups->setDatabaseSource(source);
    members = std::make_shared<IMGroupMemberDao>();
    members->setDatabaseSource(source);
    friends = std::make_shared<IMFriendDao>();
    friends->setDatabaseSource(source);
    addressBook = std::make_shared<IMSAddressBookDB>();
    addressBook->setDatabaseSource(source);
    agents = std::make_shared<IMSAgentDao>();
    agents->setDatabaseSource(source);
    entityGroups = std::make_shared<IMSEntityGroupDB>();
    entityGroups->setDatabaseSource(source);
  }

  std::string dbPath() const { return docPath + "/db/IMAddressBookV1.db"; }

  // Expects SQL that yields a value, as count(*) does, because the result is dereferenced
  // directly.
  std::int64_t count(const std::string& sql, const std::vector<plat::Value>& args = {}) {
    return file->executeScalar(sql, args)->integerValue();
  }

  // Members are destroyed in reverse order: the test's connection goes first, then the access
  // objects and the manager, and after them the sandbox folder and the clock.
  ManualClockScope time;
  TempSandbox sandbox;
  std::string docPath;
  std::shared_ptr<IMGroupDataBaseManager> manager;
  std::shared_ptr<IMGroupInfoDao> groups;
  std::shared_ptr<IMGroupMemberDao> members;
  std::shared_ptr<IMFriendDao> friends;
  std::shared_ptr<IMSAddressBookDB> addressBook;
  std::shared_ptr<IMSAgentDao> agents;
  std::shared_ptr<IMSEntityGroupDB> entityGroups;
  std::unique_ptr<sqlite::Database> file;
};

}  // namespace abdb
