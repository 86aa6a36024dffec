/*
 * Prepares one user's address-book database file and hands out the queue the access objects work
 * on. Set-up runs in a fixed order: make the folder, derive the path, open the queue, then create
 * the tables. The creation batches do not go through that queue; the updater runs them against the
 * path stored in databasePath_, so the path has to be set first. Problems with the folder or the
 * tables are logged and do not stop the set-up.
 */
#include "im/sdk/db/addressbook/IMGroupDataBaseManager.h"

#include <filesystem>

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/db/IMDatabaseQueue.h"

// The updater exists from construction on because creatNewDBTables dereferences it without a test;
// path and queue stay empty until databaseUpdate.
IMGroupDataBaseManager::IMGroupDataBaseManager() : databaseUpdater_(std::make_shared<IMDatabaseUpdater>()) {}

IMGroupDataBaseManager::~IMGroupDataBaseManager() = default;

const std::vector<std::vector<std::string>>& IMGroupDataBaseManager::creationBatches() {
  // Each inner list goes to the updater as one unit, and an index follows the table it needs.
  // Because of "if not exists", an edited column list reaches new files only: an existing table
  // keeps its columns, including spellings such as groputype.
  static const std::vector<std::vector<std::string>> batches = {
      {"CREATE TABLE if not exists grouplist(gid INTEGER NOT NULL PRIMARY KEY,gname "
       "VARCHAR(20),fullsequencer "
       "VARCHAR,simplesequencer VARCHAR,categoryid INTEGER,level INTEGER,membernum INTEGER,membermaxnumber "
       "INTEGER,introduction VARCHAR(255),notice VARCHAR(255),joinperm INTEGER DEFAULT 0,createuri "
       "VARCHAR,createtime INTEGER,detailupdatetime INTEGER,memberupdatetime INTEGER,role INTEGER,cfg "
       "INTEGER,gno "
       "VARCHAR(255),session VARCHAR,sessionexpiredtime LARGEINT,ext text,convid VARCHAR(255) )"},
      {"CREATE TABLE if not exists [groupmember] ([gid] LARGEINT NOT NULL,[uri] VARCHAR NOT NULL,[role] "
       "INTEGER,[gender] INTEGER,[nickname] VARCHAR,[listupdatetime] INTEGER DEFAULT 0,[detailupdatetime] "
       "INTEGER "
       "DEFAULT 0,[phone] VARCHAR,[email] VARCHAR,[allowadmin] INTEGER,[notes] VARCHAR,CONSTRAINT "
       "[sqlite_autoindex_groupmember_1] PRIMARY KEY ([gid],[uri]))",
       "CREATE INDEX IF NOT EXISTS [idx_groupmember_gid_uri] ON [groupmember] ([gid], [uri]);"},
      {"CREATE TABLE if not exists [friendlist] ([uri] VARCHAR NOT NULL PRIMARY KEY,[convid] "
       "VARCHAR,[friendgroupid] INTEGER,[remarkname] VARCHAR,[fullsequencer] VARCHAR,[simplesequencer] "
       "VARCHAR,[updatetime] INTEGER)"},
      {"CREATE TABLE if not exists [friendgrouplist] ([friendgroupid] LARGEINT NOT NULL PRIMARY KEY,[name] "
       "VARCHAR,[fullsequencer] VARCHAR,[simplesequencer] VARCHAR,[friendamount] INTEGER,[updatetime] "
       "INTEGER)"},
      {"CREATE TABLE if not exists [blacklist]([uri] VARCHAR NOT NULL PRIMARY KEY,[updatetime] INTEGER)"},
      {"CREATE TABLE if not exists [officialAccounts](pspid LARGEINT NOT NULL PRIMARY KEY,pspname "
       "VARCHAR,convid "
       "VARCHAR,uri VARCHAR,type INTEGER,isauth INTEGER,isvisible INTEGER,authtip VARCHAR,description "
       "VARCHAR,regtype VARCHAR,appid VARCHAR,spell VARCHAR,spellidx VARCHAR,menu VARCHAR,status INTEGER,ext "
       "VARCHAR)"},
      {"CREATE TABLE if not exists [addressbook](businessid INTEGER NOT NULL PRIMARY KEY,updatetime "
       "LARGEINT,ext "
       "VARCHAR)"},
      {"CREATE TABLE if not exists [agentlist](uri VARCHAR NOT NULL PRIMARY KEY,agent VARCHAR,agentuser "
       "VARCHAR,cachename VARCHAR,ext VARCHAR)"},
      {"CREATE TABLE if not exists [entitygrouplist](convid VARCHAR NOT NULL PRIMARY KEY,gid "
       "LARGEINT,groputype "
       "INTEGER,session VARCHAR,ext VARCHAR)"},
  };
  return batches;
}

bool IMGroupDataBaseManager::setupDatabase(const std::string& docPath) {
  // The folder comes first because SQLite creates a missing file but not a missing directory.
  const bool folderReady = createUserDirectory(docPath);
  if (!folderReady) ZXU_LOG_INFO("[im.core.jw] address-book folder cannot be made");
  databaseUpdate(docPath);
  return folderReady && databaseQueue_ != nullptr;
}

void IMGroupDataBaseManager::databaseUpdate(const std::string& docPath) {
  databasePath_ = databaseDirectory(docPath) + "/" + kFileName;
  databaseQueue_ = openDatabaseWithPath(databasePath_);
  std::unordered_map<std::string, std::string> files{{kFileName, databasePath_}};
  ZXU_LOG_IF_NOT_WRITTEN(databaseUpdateWithPath(files), "a table not made fails its statements");
}

bool IMGroupDataBaseManager::databaseUpdateWithPath(std::unordered_map<std::string, std::string>& files) {
  for (auto it = files.begin(); it != files.end(); ++it) {
    std::error_code error;
    // With the error_code overload a path that cannot be examined does not throw; it answers false
    // and is treated like a missing file.
    if (!std::filesystem::exists(it->second, error)) {
      // erase invalidates the iterator, so the return right after it is needed: another turn of
      // the loop would advance a dead iterator.
      files.erase(it);
      return true;
    }
    if (!creatNewDBTables()) return false;
  }
  return true;
}

bool IMGroupDataBaseManager::creatNewDBTables() {
  bool anyCommitted = false;
  for (const auto& batch : creationBatches()) {
    // A failed batch does not end the loop, so one table's failure leaves the others their chance.
    // If eight of the nine fail, the answer is still true; the next set-up tries the missing
    // tables again.
    if (databaseUpdater_->updateDatabaseWithPath(databasePath_, batch)) anyCommitted = true;
  }
  return anyCommitted;
}
