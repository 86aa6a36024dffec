// The merge of the shipped tabs with the user's stored ones, the count of new offered entries,
// and the store's file, table and rows.
#include <gtest/gtest.h>

#include "components/main/KQPTabBarService.h"
#include "components/main/KQPTabConfigDb.h"
#include "components/main/ShellFixture.h"
#include "container/KQPPageUri.h"
#include "foundation/orm/sqlite/Database.h"

namespace {

using Strings = std::vector<std::string>;

KQPTabItemInfo entry(const std::string& json) {
  auto item = KQPTabItemInfo::fromJSON(plat::Value::fromJSON(json));
  EXPECT_TRUE(item) << json;
  return item.value_or(KQPTabItemInfo{});
}

Strings pages(const KQPTabBarService::Items& items) {
  Strings out;
  for (const auto& i : items)
    out.push_back(i.currentURL() ? i.currentURL()->getPageName().value_or("") : "-");
  return out;
}

class TabService : public ShellTest {
 protected:
  // Stores the user's tabs as the editor does.
  void store(const std::vector<std::string>& entries) {
    KQPTabBarService::Items items;
    for (const auto& e : entries)
      items.push_back(entry(e));
    EXPECT_TRUE(KQPTabConfigDb().saveSelectedItemWithItemArray(items));
  }
  Strings storedPages() {
    auto rows = KQPTabConfigDb().getSelectedItem();
    return rows ? pages(*rows) : Strings{"<no row>"};
  }
};

TEST_F(TabService, StickTextBooleanAndNumberAndParameters) {
  struct Case {
    const char* stick;
    bool expected;
  } cases[] = {{R"("true")", true}, {R"("false")", false}, {R"("0")", true}, {"0", false},
               {"1", true},         {"true", true},        {"false", false}, {"null", false}};
  for (const auto& c : cases) {
    const auto item = entry(std::string(R"({"page": "cmp://t.pages/a", "_stick": )") + c.stick + "}");
    EXPECT_EQ(item.stick, c.expected) << c.stick;
  }
  EXPECT_FALSE(entry(R"({"page": "cmp://t.pages/a"})").stick);

  // "param" and the address's query merge; the query wins on equal keys, whatever the order.
  auto item = entry(R"({"param": {"k": "param", "p": 1}, "page": "cmp://t.pages/a?k=query"})");
  EXPECT_EQ(item.currentURL()->getParam()["k"].stringValue(), "query");
  EXPECT_EQ(item.currentURL()->getParam()["p"].integerValue(), 1);
  item = entry(R"({"page": "cmp://t.pages/a?k=query", "param": {"k": "param", "p": 1}})");
  EXPECT_EQ(item.currentURL()->getParam()["k"].stringValue(), "query");
  EXPECT_EQ(item.identity(), "cmp://t.pages/a?k=query");
  // A "param" that is not an object counts as none; a title of the wrong kind drops the entry.
  EXPECT_TRUE(entry(R"({"page": "cmp://t.pages/a", "param": "x"})").parameters().dictionaryItems().empty());
  EXPECT_FALSE(
      KQPTabItemInfo::fromJSON(plat::Value::fromJSON(R"({"text": [1], "page": "cmp://t.pages/a"})")));
}

TEST_F(TabService, MergeOfShippedAndStoredTabs) {
  struct Case {
    const char* what;
    std::string tabJson;
    std::vector<std::string> stored;  // empty: nothing stored
    Strings tabs;
    Strings storedAfter;
  } cases[] = {
      {"a new sticky entry is appended",
       "{\"items\": [" + tab("a") + "," + tab("b") + "," + tab("s", R"("_stick": "true")") + "]}",
       {tab("b"), tab("a")},
       {"b", "a", "s"},
       {"b", "a", "s"}},
      {"a page removed from items and options is dropped",
       "{\"items\": [" + tab("a") + "], \"options\": [" + tab("b") + "]}",
       {tab("c"), tab("b"), tab("a")},
       {"b", "a"},
       {"b", "a"}},
      {"nothing stored: the shipped items, nothing written",
       "{\"items\": [" + tab("a") + "," + tab("b") + "]}",
       {},
       {"a", "b"},
       {"<no row>"}},
      {"a stored list that filters to nothing: the shipped items, the empty list stays",
       "{\"items\": [" + tab("a") + "]}",
       {tab("gone")},
       {"a"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeTabs(c.tabJson);
    std::filesystem::remove(KQPTabConfigDb::createDBPathDirectoryWithName(KQPTabConfigDb::kFileName));
    if (!c.stored.empty()) store(c.stored);
    KQPTabBarService service;
    EXPECT_EQ(pages(service.getCurItemArray()), c.tabs);
    EXPECT_EQ(storedPages(), c.storedAfter);
  }
}

TEST_F(TabService, ShippedTitleReachesAnEditedTabButShippedParamDoesNot) {
  writeTabs(
      R"({"items": [{"text": "Chats 2", "image": "new.png", "_stick": 1, "page": "cmp://t.pages/chat", "param": {"v": 2}}]})");
  store({R"({"text": "Chats", "image": "old.png", "page": "cmp://t.pages/chat", "param": {"v": 1}})"});
  const auto tabs = KQPTabBarService().getCurItemArray();
  ASSERT_EQ(tabs.size(), 1u);
  EXPECT_EQ(tabs[0].showName, "Chats 2");
  EXPECT_EQ(tabs[0].normalIconPath, "new.png");
  EXPECT_TRUE(tabs[0].stick);
  EXPECT_EQ(tabs[0].parameters()["v"].integerValue(), 1);
  EXPECT_EQ(tabs[0].currentURL()->getParam()["v"].integerValue(), 1);
}

TEST_F(TabService, NewOfferedEntriesCountUntilTheEditorListsThem) {
  writeTabs("{\"items\": [" + tab("a") + "], \"options\": [" + tab("b") + "]}");
  KQPTabBarService service;
  EXPECT_EQ(service.getNewItemNumber(), 1);
  EXPECT_EQ(service.getNewItemNumber(), 1) << "counting records nothing as seen";
  auto offered = service.getOptionalItemArray();
  ASSERT_EQ(pages(offered), Strings{"b"});
  EXPECT_TRUE(offered[0].isNew);
  EXPECT_EQ(service.getNewItemNumber(), 0);
  EXPECT_FALSE(service.getOptionalItemArray()[0].isNew) << "a second opening shows no marks";

  // A later version ships another option: it alone is new.
  writeTabs("{\"items\": [" + tab("a") + "], \"options\": [" + tab("b") + "," + tab("c") + "]}");
  EXPECT_EQ(service.getNewItemNumber(), 1);
  offered = service.getOptionalItemArray();
  EXPECT_EQ(pages(offered), (Strings{"b", "c"}));
  EXPECT_FALSE(offered[0].isNew);
  EXPECT_TRUE(offered[1].isNew);
}

TEST_F(TabService, StoreFileTableAndRows) {
  writeTabs("{\"items\": [" + tab("a") + "]}");
  KQPTabBarService service;
  EXPECT_TRUE(
      service.saveSelectedItemArrayWithItemArray({entry(tab("a", R"("_stick": "yes", "param": {"q": 1})"))}));
  EXPECT_TRUE(service.savaOptionalItemArrayWithItemArray({}));

  const auto path = KQPTabConfigDb::createDBPathDirectoryWithName("kqp_tab_configure_db");
  EXPECT_NE(path.find("com.vqj.kqpmaincomponment/0/kqp_tab_configure_db"), std::string::npos) << path;
  auto db = sqlite::Database::open(path);
  ASSERT_TRUE(db);
  const auto columns = db->executeQueryDictionaries("PRAGMA table_info(kqp_tab_configure_table)");
  ASSERT_TRUE(columns);
  Strings names;
  for (const auto& c : *columns)
    names.push_back(c["name"].stringValue());
  EXPECT_EQ(names, (Strings{"id", "json", "createdTime"}));
  const auto rows =
      db->executeQueryDictionaries("SELECT id, json, createdTime FROM kqp_tab_configure_table ORDER BY id");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0]["id"].stringValue(), "KQPOptionalItem");
  EXPECT_EQ((*rows)[0]["json"].stringValue(), "[]");
  EXPECT_EQ((*rows)[1]["id"].stringValue(), "KQPSelectedItem");
  EXPECT_FALSE((*rows)[1]["createdTime"].stringValue().empty());
  const auto stored = plat::Value::fromJSON((*rows)[1]["json"].stringValue());
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].keys(), (Strings{"_stick", "image", "image_selected", "page", "param", "text"}));
  EXPECT_TRUE(stored[0]["_stick"].isBool());
  EXPECT_TRUE(stored[0]["_stick"].boolValue());
  EXPECT_EQ(stored[0]["param"]["q"].integerValue(), 1);

  // A row that does not map counts as none.
  EXPECT_TRUE(db->executeUpdate(
      "UPDATE kqp_tab_configure_table SET json = '{\"not\": \"a list\"}' WHERE id = 'KQPSelectedItem'"));
  EXPECT_FALSE(KQPTabConfigDb().getSelectedItem());
  EXPECT_EQ(pages(service.getCurItemArray()), Strings{"a"});
}

}  // namespace
