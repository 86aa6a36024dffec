// basic.db: opening, the built-in tables, and the migration of tables and indexes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datalayer/db/VXRDbManager.h"
#include "datalayer/db/VXRDbSchema.h"
#include "foundation/ZXUBundlePaths.h"
#include "foundation/orm/sqlite/BusyTimeout.h"
#include "support/DamagedFile.h"
#include "support/TempSandbox.h"

namespace {

using plat::Value;

// The helpers reach the database only through manager(), so each test sees the file just as the
// shared instance has it. GoogleTest builds a new fixture object per test, which gives each test
// its own sandbox and lets no rows carry over.
class VXRDbManagerTest : public ::testing::Test {
 protected:
  // Asked for anew on each call and not kept in a member: after resetSharedInstance() the helpers
  // then work with the new instance.
  std::shared_ptr<VXRDbManager> manager() { return VXRDbManager::sharedInstance(); }

  // Every row of a query as one text per row, cells joined by "|".
  std::vector<std::string> rows(const std::string& sql, const std::vector<Value>& args = {}) {
    // Filled inside the block and returned after it. A query that fails is reported with its SQL
    // and leaves the list empty, so the caller's comparison still runs.
    std::vector<std::string> out;
    manager()->getDatabaseQueue()->inDatabase([&](sqlite::Database& db) {
      const auto result = db.executeQuery(sql, args);
      EXPECT_TRUE(result) << sql << ": " << db.lastErrorMessage();
      if (!result) return;
      for (const auto row : *result) {
        std::string line;
        // The separator goes before each cell but the first, so an empty cell stays visible: text,
        // an empty string and 1 give "text||1".
        for (std::size_t i = 0; i < row.size(); ++i)
          line += (i ? "|" : "") + row[i].stringValue();
        out.push_back(line);
      }
    });
    return out;
  }
  void exec(const std::string& sql, const std::vector<Value>& args = {}) {
    manager()->getDatabaseQueue()->inDatabase([&](sqlite::Database& db) {
      // ASSERT_TRUE returns from the lambda alone. After a failed statement the test is marked as
      // failed but runs on, so later checks may fail as a consequence.
      ASSERT_TRUE(db.executeUpdate(sql, args)) << sql << ": " << db.lastErrorMessage();
    });
  }
  // The schema objects of the file and both bookkeeping tables: what a migration may change.
  std::vector<std::string> snapshot() {
    // The sql column is part of the row, so a changed type, default or key shows up even when the
    // names stay. SQLite's own objects are left out, and the sorting makes two snapshots
    // comparable whatever the order of creation.
    auto out = rows(
        "select type, name, tbl_name, sql from sqlite_master where name not like 'sqlite_%' order by name");
    for (auto& line : rows("select * from table_dict order by tableName"))
      out.push_back(line);
    for (auto& line : rows("select * from index_dict order by indexName"))
      out.push_back(line);
    return out;
  }
  // Names come back sorted. The automatic index SQLite makes for a primary key is named
  // sqlite_autoindex_ and something more, so the filter drops it and declared indexes remain.
  std::vector<std::string> indexesOf(const std::string& table) {
    return rows(
        "select name from sqlite_master where type = 'index' and tbl_name = ? and name not like "
        "'sqlite_%' order by name",
        {table});
  }

  // Builds one schema entry. Columns are triples of name, type and default; a triple named
  // "primary key" holds the key's column list in its second place. Defaults are SQL text, so a
  // string default brings its own quotes, as in "''".
  static Value table(const std::string& name, int version, const std::string& columnsJSON,
                     const std::string& indexJSON = "") {
    Value entry = Value::dictionary({{"table_name", name}, {"version", version}});
    entry["columns"] = Value::fromJSON(columnsJSON);
    // Without index text the entry has no "index" key at all, which is a different input from an
    // empty list.
    if (!indexJSON.empty()) entry["index"] = Value::fromJSON(indexJSON);
    return entry;
  }

  TempSandbox sandbox;
};

TEST_F(VXRDbManagerTest, OpensBasicDbInTheDocumentsFolderWithItsBookkeepingTables) {
  const auto queue = manager()->getDatabaseQueue();
  ASSERT_TRUE(queue);
  // A second request must give the same queue, not another connection to the same file.
  EXPECT_EQ(queue, manager()->getDatabaseQueue());
  EXPECT_TRUE(std::filesystem::exists(zxu_documentsDirectory() + "/0/db/basic.db"));
  // Asked in upper case on purpose: the table is found whatever the case of the name.
  EXPECT_TRUE(manager()->tableExists("TABLE_DICT"));
  EXPECT_TRUE(manager()->tableExists("index_dict"));
  // keymap is a built-in table, yet opening the file makes just the two bookkeeping tables. The
  // others wait for updateBuiltInSchema().
  EXPECT_FALSE(manager()->tableExists("keymap"));
}

// A plain TEST and not the fixture, because each kind of damage needs its own sandbox, made and
// dropped inside the loop.
TEST(VXRDbManagerDamageTest, ADamagedFileIsSetAsideAndTheCacheStoresRowsAgain) {
  for (const auto damage : kDamages) {
    SCOPED_TRACE(damageName(damage));
    TempSandbox sandbox;
    const std::string path = zxu_documentsDirectory() + "/0/db/basic.db";
    {
      // The inner block ends the life of this queue pointer before the reset below. A pointer
      // still held here could keep the file open while it is being damaged.
      const auto queue = VXRDbManager::sharedInstance()->getDatabaseQueue();
      ASSERT_TRUE(queue);
      ASSERT_TRUE(queue->inTransaction([](sqlite::Database& db, bool&) {
        // 300 rows with 80 characters each are at least 24,000 bytes, which spreads the table over
        // several pages at SQLite's default page size of 4096. Damage can then lie in a page that
        // opening does not read.
        for (int i = 0; i < 300; ++i)
          ASSERT_TRUE(db.executeUpdate("insert into table_dict (tableName, data) values (?, ?)",
                                       {"t" + std::to_string(i), std::string(80, 'x')}));
      }));
    }
    VXRDbManager::resetSharedInstance();  // the file closes
    ASSERT_TRUE(damageFile(path, damage));

    // The new instance opens the damaged file. The checks that follow need both a readable
    // bookkeeping table and a successful write, so merely opening is not enough.
    const auto manager = VXRDbManager::sharedInstance();
    EXPECT_TRUE(manager->tableExists("table_dict"));
    EXPECT_TRUE(manager->updateTableDict(Value::dictionary(
        {{"table_name", "fresh"}, {"version", 1}, {"columns", Value::fromJSON(R"([["id", "int", "0"]])")}})));
    EXPECT_TRUE(manager->tableExists("fresh"));
    // A damaged page the open and these statements did not meet is met by the first that reads
    // it; the queue then has the file set aside and rebuilt, before its next unit of work.
    manager->getDatabaseQueue()->inDatabase([](sqlite::Database& db) { readEveryPage(db); });
    // This call is the next unit of work after the full read, so it is the one that must find the
    // rebuilt tables.
    EXPECT_TRUE(manager->tableExists("table_dict"));
    // Checked last, since for some kinds of damage the file is set aside no earlier than the full
    // read.
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
  }
}

TEST_F(VXRDbManagerTest, FreshFileGetsEveryBuiltInTableIndexAndVersionRecord) {
  manager()->updateBuiltInSchema();
  // Ordering by rowid pins the order in which the records were written, not just their content.
  EXPECT_EQ(rows("select tableName, version from table_dict order by rowid"),
            (std::vector<std::string>{"cp_list_request_mstr|20140616", "cp_list_requestd_det|20140523",
                                      "cp_detail_cache|20140616", "cp_req_dict|20140523",
                                      "cp_inform|20140523", "addOns|20140523", "keymap|20140523",
                                      "pendingRequest_mstr|20140524", "pendingRequest_det|20140526"}));
  // An index has a version of its own: cp_detail_cache stands at 20140616 while both of its
  // indexes stand at 20140523.
  EXPECT_EQ(rows("select indexName, tableName, columns, version from index_dict order by indexName"),
            (std::vector<std::string>{
                "detail_cache_expire|cp_detail_cache|expire|20140523",
                "detail_cache_key|cp_detail_cache|entity_id,api_ns,api_name,key|20140523",
                "list_request_cache|cp_list_request_mstr|entity_id,api_ns,api_name|20140610",
                "list_request_expire|cp_list_request_mstr|expire|20140610",
                "list_request_key|cp_list_request_mstr|request|20130523",
                "pendingRequest_index|pendingRequest_mstr|entity_id,api_ns,api_name|20140524"}));
  const Value schema = VXRDbSchema::builtInSchema();
  for (const auto& entry : schema.arrayItems()) {
    const std::string name = entry["table_name"].stringValue();
    EXPECT_TRUE(manager()->tableExists(name)) << name;
    // The recorded columns must equal the declared ones, because a later migration compares
    // against this record.
    EXPECT_EQ(*manager()->dictForTable(name), entry["columns"]) << name;
    std::vector<std::string> declared;
    for (const auto& index : entry["index"].arrayItems())
      declared.push_back(index["name"].stringValue());
    // indexesOf() returns names in SQLite's byte order, and std::sort puts the declared names in
    // the same order, so the order of declaration does not matter.
    std::sort(declared.begin(), declared.end());
    EXPECT_EQ(indexesOf(name), declared) << name;
  }
  EXPECT_EQ(rows("select name from pragma_table_info('cp_detail_cache') where pk > 0"),
            std::vector<std::string>{"request"});
}

TEST_F(VXRDbManagerTest, BuiltInDefaultsAreStoredAsDeclared) {
  manager()->updateBuiltInSchema();
  // One column is given and the rest are left to their defaults, which is what the queries below
  // read back.
  exec("insert into pendingRequest_det (key) values (1)");
  exec("insert into cp_list_request_mstr (request) values ('r')");
  // typeof tells an empty text from a null, which would both look empty in the joined row.
  EXPECT_EQ(rows("select typeof(pendingType), pendingType, seq from pendingRequest_det"),
            std::vector<std::string>{"text||1"});
  // The times are texts of the form year to second, so they compare in time order. The five
  // seconds allow for the clock moving on between insert and query. A default stored as the
  // literal words of its expression would start with a letter, sort after the digits and give 0.
  EXPECT_EQ(rows("select added = datetime('now', 'localtime') or added < datetime('now', 'localtime', '+5 "
                 "seconds') from pendingRequest_det"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(rows("select req, last_seq, global, tick from cp_list_request_mstr"),
            std::vector<std::string>{"1|0|0|0"});
}

TEST_F(VXRDbManagerTest, ApplyingTheSchemaAgainChangesNothing) {
  manager()->updateBuiltInSchema();
  // Rows go in before the second run so that a table emptied or made anew would be noticed.
  // cp_list_request_mstr matters most here, since auto-increment tables are rebuilt whenever their
  // version rises.
  exec("insert into keymap (plugin, key, value) values ('p', 'k', 'v')");
  exec("insert into cp_list_request_mstr (request) values ('r')");
  const auto before = snapshot();
  const auto data = rows("select * from keymap");
  const auto pages = rows("select * from cp_list_request_mstr");

  // Without the reset the second run could lean on state kept in memory. Now it has to find the
  // versions in the file.
  VXRDbManager::resetSharedInstance();  // a second start of the process
  manager()->updateBuiltInSchema();
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(rows("select * from keymap"), data);
  EXPECT_EQ(rows("select * from cp_list_request_mstr"), pages);
}

TEST_F(VXRDbManagerTest, AddedColumnGetsItsDefaultWithoutRebuildWhenTheKeyStays) {
  const std::string v1 = R"([["id", "int", "0"], ["name", "varchar", "''"], ["primary key", "id", ""]])";
  ASSERT_TRUE(manager()->updateTableDict(table("things", 1, v1)));
  exec("insert into things (id, name) values (1, 'a'), (2, 'b'), (3, 'c')");
  exec("delete from things where id = 2");  // rowids 1 and 3: a rebuild would renumber them

  // The new column stands before the key entry and the key is still id, so the column can be added
  // in place.
  const std::string v2 =
      R"([["id", "int", "0"], ["name", "varchar", "''"], ["state", "varchar", "'new'"], ["primary key", "id", ""]])";
  ASSERT_TRUE(manager()->updateTableDict(table("things", 2, v2)));
  // The type is int and not INTEGER, so id is no alias of the rowid and the two can differ. Rowids
  // 1 and 3 show that the rows were not copied; a copy would have numbered them 1 and 2. Old rows
  // read the new default.
  EXPECT_EQ(rows("select rowid, id, name, state from things order by id"),
            (std::vector<std::string>{"1|1|a|new", "3|3|c|new"}));
  EXPECT_EQ(rows("select version from table_dict where tableName = 'things'"), std::vector<std::string>{"2"});
  EXPECT_EQ(*manager()->dictForTable("things"), Value::fromJSON(v2));
}

TEST_F(VXRDbManagerTest, KeyChangeRebuildsTheTableKeepingRowsAndRecordedIndexes) {
  // The same index entry, at version 1, is passed in both rounds. Its return after the rebuild
  // therefore cannot come from a raised index version.
  const std::string index = R"([{"name": "things_name", "version": 1, "columns": "name"}])";
  ASSERT_TRUE(manager()->updateTableDict(table(
      "things", 1,
      R"([["id", "int", "0"], ["name", "varchar", "''"], ["old", "int", "0"], ["primary key", "id", ""]])",
      index)));
  // Both rows have the name 'a' but different ids, so they fit the old key as well as the new one.
  exec("insert into things (id, name, old) values (1, 'a', 5), (2, 'a', 6)");

  // Two changes at once: the key grows from id to id,name, which forces the rebuild, and the
  // column old is no longer declared.
  ASSERT_TRUE(manager()->updateTableDict(
      table("things", 2, R"([["id", "int", "0"], ["name", "varchar", "''"], ["primary key", "id,name", ""]])",
            index)));
  // Sorting by pk checks the order of the columns inside the key too.
  EXPECT_EQ(rows("select name from pragma_table_info('things') where pk > 0 order by pk"),
            (std::vector<std::string>{"id", "name"}));
  // Two cells per row: the copy takes the columns both versions have, and old is gone.
  EXPECT_EQ(rows("select * from things order by id"), (std::vector<std::string>{"1|a", "2|a"}));
  EXPECT_EQ(indexesOf("things"), std::vector<std::string>{"things_name"});
  // The rebuild works with a second table for a while. A count of 0 shows that it leaves none
  // behind under another name.
  EXPECT_EQ(rows("select count(*) from sqlite_master where type = 'table' and name not in ('table_dict', "
                 "'index_dict', 'things') and name not like 'sqlite_%'"),
            std::vector<std::string>{"0"});
}

TEST_F(VXRDbManagerTest, AutoIncrementTablesAreRebuiltOnEveryRiseWithTheirKeysCopied) {
  // Written in lower case, the type still makes the auto-increment key.
  const std::string v1 = R"([["seq", "autoincrement", "0"], ["name", "varchar", "''"]])";
  ASSERT_TRUE(manager()->updateTableDict(table("jobs", 1, v1)));
  exec("insert into jobs (name) values ('a'), ('b'), ('c')");
  // The gap tells copied keys from new ones: a copy with its keys keeps 1 and 3, while renumbering
  // would give 1 and 2.
  exec("delete from jobs where seq = 2");

  // Only a column is added, yet this kind of table is rebuilt all the same. The copied rows take
  // the new column's default, 7.
  ASSERT_TRUE(manager()->updateTableDict(
      table("jobs", 2, R"([["seq", "autoincrement", "0"], ["name", "varchar", "''"], ["n", "int", "7"]])")));
  EXPECT_EQ(rows("select * from jobs order by seq"), (std::vector<std::string>{"1|a|7", "3|c|7"}));
  // Numbering goes on after the highest copied key: 3 is followed by 4, and the freed 2 is not
  // used again.
  exec("insert into jobs (name) values ('d')");
  EXPECT_EQ(rows("select seq from jobs where name = 'd'"), std::vector<std::string>{"4"});
}

TEST_F(VXRDbManagerTest, OlderRecordedBuiltInTablesAreMigratedWithTheirRows) {
  // An installation from before the tick columns.
  exec(
      "create table cp_list_request_mstr (req INTEGER PRIMARY KEY AUTOINCREMENT, entity_id int default 0, "
      "api_ns varchar default '', api_name varchar default '', request varchar default '', page int default "
      "0, "
      "last_seq varchar default 0, global varchar default 0, expire int default 0)");
  exec(
      "create table cp_detail_cache (request varchar default '', entity_id int default 0, member_id int "
      "default "
      "0, api_ns varchar default '', api_name varchar default '', key int default 0, data text default '', "
      "expire "
      "int default 0, primary key (request))");
  // Makes the record an older installation would hold: the columns declared now, minus "tick". The
  // record has to agree with the tables created above, or the migration would take tick for a
  // column that is already there.
  const auto older = [](const std::string& name) {
    Value columns;
    const Value schema = VXRDbSchema::builtInSchema();
    for (const auto& entry : schema.arrayItems())
      if (entry["table_name"].stringValue() == name) columns = entry["columns"];
    auto& list = columns.mutableArray();
    // remove_if moves the kept columns to the front in their order, and erase cuts off the rest.
    // The first element of each triple is the column name.
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const Value& c) { return c[0].stringValue() == "tick"; }),
        list.end());
    return columns.toJSON(true);
  };
  // Version 20140523 is below the declared 20140616, and this difference is what starts the
  // migration of both tables.
  exec(
      "insert into table_dict (tableName, data, version) values ('cp_list_request_mstr', ?, 20140523), "
      "('cp_detail_cache', ?, 20140523)",
      {older("cp_list_request_mstr"), older("cp_detail_cache")});
  // The keys 7 and 9 do not start at 1 and leave a gap, so a rebuild that numbered the rows anew
  // would be seen.
  exec("insert into cp_list_request_mstr (req, request, expire) values (7, 'r7', 100), (9, 'r9', 200)");
  exec("insert into cp_detail_cache (request, data) values ('d1', '{}')");

  manager()->updateBuiltInSchema();
  EXPECT_EQ(rows("select req, request, expire, tick from cp_list_request_mstr order by req"),
            (std::vector<std::string>{"7|r7|100|0", "9|r9|200|0"}));
  EXPECT_EQ(rows("select request, data, tick from cp_detail_cache"), std::vector<std::string>{"d1|{}|0"});
  EXPECT_EQ(
      rows("select version from table_dict where tableName in ('cp_list_request_mstr', 'cp_detail_cache') "
           "order by tableName"),
      (std::vector<std::string>{"20140616", "20140616"}));
  // No row was put into index_dict, so all three indexes are missing from both the table and the
  // record and have to be made.
  EXPECT_EQ(indexesOf("cp_list_request_mstr"),
            (std::vector<std::string>{"list_request_cache", "list_request_expire", "list_request_key"}));
}

TEST_F(VXRDbManagerTest, AFailingStepRollsTheTableBackAndRecordsNothing) {
  const std::string index = R"([{"name": "things_name", "version": 1, "columns": "name"}])";
  ASSERT_TRUE(manager()->updateTableDict(
      table("things", 1, R"([["id", "int", "0"], ["name", "varchar", "''"], ["primary key", "id,name", ""]])",
            index)));
  // The rows share id 1 and differ in name: valid under the key id,name, a conflict as soon as the
  // key is id alone.
  exec("insert into things (id, name) values (1, 'a'), (1, 'b')");
  const auto before = snapshot();

  // Each case breaks the migration at a different step, so the rollback is tested with different
  // amounts of work already done.
  const struct {
    const char* what;
    const char* columns;
  } cases[] = {
      // Two old rows share the new key: the copy fails after the rename.
      {"copy", R"([["id", "int", "0"], ["name", "varchar", "''"], ["primary key", "id", ""]])"},
      // The added column's default is no expression.
      {"add",
       R"([["id", "int", "0"], ["name", "varchar", "''"], ["x", "int", "(("], ["primary key", "id,name", ""]])"},
      // The new key names a column the table does not have.
      {"create", R"([["id", "int", "0"], ["name", "varchar", "''"], ["primary key", "nope", ""]])"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(manager()->updateTableDict(table("things", 2, c.columns, index))) << c.what;
    // The snapshot covers table_dict, so the recorded version is still 1. The next case depends on
    // that: its version 2 must count as a rise again.
    EXPECT_EQ(snapshot(), before) << c.what;
    EXPECT_EQ(rows("select * from things order by name"), (std::vector<std::string>{"1|a", "1|b"})) << c.what;
  }
}

TEST_F(VXRDbManagerTest, ATableWithoutRecordIsCompletedAndRebuilt) {
  // The table exists in the file but has no row in table_dict. It also lacks two of the declared
  // columns and any key.
  exec("create table keymap (plugin varchar default '', key varchar default '')");
  exec("insert into keymap (plugin, key) values ('p', 'k')");
  manager()->updateBuiltInSchema();
  // The missing columns come with their defaults: 0 for entity_id and an empty value, seen as
  // nothing after the last separator.
  EXPECT_EQ(rows("select entity_id, plugin, key, value from keymap"), std::vector<std::string>{"0|p|k|"});
  EXPECT_EQ(rows("select name from pragma_table_info('keymap') where pk > 0 order by pk"),
            (std::vector<std::string>{"entity_id", "plugin", "key"}));
}

TEST_F(VXRDbManagerTest, IndexesAreMadeAgainOnlyWhenTheirVersionRises) {
  const std::string columns = R"([["a", "int", "0"], ["b", "int", "0"], ["primary key", "a", ""]])";
  ASSERT_TRUE(manager()->updateTableDict(
      table("t", 1, columns, R"([{"name": "t_i", "version": 1, "columns": "a"}])")));
  // Same version, other columns: nothing changes.
  EXPECT_TRUE(manager()->updateTableDict(
      table("t", 1, columns, R"([{"name": "t_i", "version": 1, "columns": "b"}])")));
  // The index still covers a, although the call with b reported success: at an equal version the
  // column list is not compared.
  EXPECT_EQ(rows("select name from pragma_index_info('t_i')"), std::vector<std::string>{"a"});

  // Outside a table entry nothing says which table an index belongs to, so this one carries its
  // own tableName.
  Value raised = Value::fromJSON(R"([{"name": "t_i", "version": 2, "columns": "a, b", "tableName": "t"}])");
  manager()->batchUpdateTableIndex(raised);
  EXPECT_EQ(rows("select name from pragma_index_info('t_i') order by seqno"),
            (std::vector<std::string>{"a", "b"}));
  // The column list is recorded as it was written, with the space after the comma.
  EXPECT_EQ(rows("select columns, version from index_dict where indexName = 't_i'"),
            std::vector<std::string>{"a, b|2"});
}

TEST_F(VXRDbManagerTest, NamesOutsideTheIdentifierAlphabetAreRefused) {
  const auto before = snapshot();
  // Four places where a name enters the SQL text: table, column, key list and type. Each gets a
  // character that could end the name and begin other SQL.
  EXPECT_FALSE(manager()->updateTableDict(table("t; drop table table_dict", 1, R"([["a", "int", "0"]])")));
  EXPECT_FALSE(manager()->updateTableDict(table("t", 1, R"([["a\"b", "int", "0"]])")));
  EXPECT_FALSE(
      manager()->updateTableDict(table("t", 1, R"([["a", "int", "0"], ["primary key", "a) --", ""]])")));
  EXPECT_FALSE(manager()->updateTableDict(table("t", 1, R"([["a", "int; drop", "0"]])")));
  // The refusal comes before anything is written: neither a table nor a bookkeeping row may
  // remain.
  EXPECT_EQ(snapshot(), before);

  // The table must exist first, so that the index below can fail for no other reason than its
  // column text.
  ASSERT_TRUE(manager()->updateTableDict(table("t", 1, R"([["a", "int", "0"]])")));
  EXPECT_FALSE(manager()->updateIndexDict(
      Value::fromJSON(R"({"name": "i", "version": 1, "columns": "a or 1"})"), "t"));
  EXPECT_TRUE(indexesOf("t").empty());
  EXPECT_TRUE(rows("select * from index_dict").empty());
}

TEST_F(VXRDbManagerTest, AFolderThatCannotBeMadeGivesNoQueueAndIsTriedAgain) {
  std::filesystem::create_directories(zxu_documentsDirectory());
  // A regular file takes the name of the folder "0", so the folders below it cannot be made. The
  // braces on the next line close the stream, so the file is complete before the manager looks.
  std::filesystem::path zero = std::filesystem::path(zxu_documentsDirectory()) / "0";
  { std::ofstream(zero.string()) << "a file where the folder goes"; }
  // An instance of its own, because the failure and the retry have to happen in the same object.
  VXRDbManager fresh;
  EXPECT_FALSE(fresh.getDatabaseQueue());
  // Without a queue the other calls answer false or nothing; they must not rely on a database
  // being there.
  EXPECT_FALSE(fresh.tableExists("table_dict"));
  EXPECT_FALSE(fresh.dictForTable("x"));
  std::filesystem::remove(zero);
  // The failure is not remembered: once the obstacle is gone, the same object opens the database
  // at the next request.
  EXPECT_TRUE(fresh.getDatabaseQueue());
}

}  // namespace

namespace {

// A unit of work that reads in a transaction and then, through the shared manager, writes: when
// the manager was replaced in between (a reset, a change of sandbox), the write still goes
// through the unit's own connection instead of a second one that would wait for the unit's read
// lock on this very thread until the busy wait runs out.
TEST_F(VXRDbManagerTest, AUnitOfWorkKeepsItsConnectionWhenTheManagerIsReplaced) {
  sqlite::setBusyTimeout(std::chrono::milliseconds(250));  // a second connection fails quickly
  exec("create table t (v)");
  // Held by the test, so the queue outlives the reset that happens inside its own unit of work.
  const auto queue = manager()->getDatabaseQueue();
  bool wrote = false;
  const bool committed = queue->inDeferredTransaction([&](sqlite::Database& db, bool&) {
    // A deferred transaction takes no lock when it begins. This read takes it, and without it
    // there would be nothing for a second connection to wait for.
    ASSERT_TRUE(db.executeScalar("select count(*) from t"));
    VXRDbManager::resetSharedInstance();
    const auto current = manager()->getDatabaseQueue();
    EXPECT_EQ(current, queue);
    // A nested call on the queue whose unit is still running: it has to run at once on the same
    // connection, since waiting for the outer unit would never end. wrote starts as false, so a
    // block that did not run fails the test as well.
    current->inDatabase(
        [&](sqlite::Database& inner) { wrote = inner.executeUpdate("insert into t values (1)"); });
  });
  EXPECT_TRUE(committed);
  EXPECT_TRUE(wrote);
  // Read after the commit: the inner write became part of the outer transaction and was kept with
  // it.
  EXPECT_EQ(rows("select v from t"), std::vector<std::string>{"1"});
}

}  // namespace
