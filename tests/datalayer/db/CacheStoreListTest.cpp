// The cache store's list pages and row tables.
#include <limits>

#include "datalayer/db/CacheStoreFixture.h"

namespace {

using plat::Value;
constexpr const char* kRequest = "0123456789abcdef0123456789abcdef";

// Fields are compared as text, so a numeric id 3 appears as "3".
std::vector<std::string> names(const Value::Array& rows, const char* field = "name") {
  std::vector<std::string> out;
  for (const auto& row : rows)
    out.push_back(row[field].stringValue());
  return out;
}

Value rowsOf(std::initializer_list<const char*> values, const char* field = "name") {
  Value rows = Value::array();
  for (const char* value : values)
    rows.push_back(Value::dictionary({{field, value}}));
  return rows;
}

using CacheStoreListTest = CacheStoreTest;

TEST_F(CacheStoreListTest, ARefreshedFirstPageHoldsExactlyTheNewAnswerAndDropsLaterPages) {
  store->updateListCache(kRequest, api, rowsOf({"a", "b", "c"}), Value(), info(0));
  // A page is addressed by request, cursor and page number together; "x" is the cursor that later
  // reads must repeat.
  store->updateListCache(kRequest, api, rowsOf({"p1"}), Value(), info(1, "x"));
  EXPECT_EQ(names(store->arrayOfListRequest(kRequest, "x", 1, api)), (std::vector<std::string>{"p1"}));
  EXPECT_EQ(names(store->arrayOfListRequest(kRequest, "", 0, api)), (std::vector<std::string>{"a", "b", "c"}))
      << "a later page leaves page 0 alone";

  // The refresh shares "c" with the old page but must not keep "a" or "b", and the page after it
  // goes because its cursor belonged to the old answer.
  store->updateListCache(kRequest, api, rowsOf({"d", "c"}), Value::dictionary({{"total", 2}}), info(0));
  EXPECT_EQ(names(store->arrayOfListRequest(kRequest, "", 0, api)), (std::vector<std::string>{"d", "c"}));
  EXPECT_FALSE(store->existListRequest(kRequest, "x", 1));
  EXPECT_EQ(count("select count(*) from cp_list_request_mstr"), 1);
  // The store adds _last_seq to the variables of the answer; it is empty because the request names
  // no sort field.
  EXPECT_EQ(store->globalVarForListRequest(kRequest, "", 0),
            Value::dictionary({{"total", 2}, {"_last_seq", ""}}));
}

TEST_F(CacheStoreListTest, TheNextCursorIsTheLastRowsSortField) {
  Value reqInfo = info(0);
  // The cursor for the following page is taken from this field of the last row, here 9, and is
  // returned and stored as text.
  reqInfo.set("sort_field", "seq");
  const Value rows = Value::array({row({{"seq", 7}}), row({{"seq", 9}})});
  EXPECT_EQ(store->updateListCache(kRequest, api, rows, Value(), reqInfo), "9");
  EXPECT_EQ(store->globalVarForListRequest(kRequest, "", 0)["_last_seq"], Value("9"));
  EXPECT_EQ(store->updateListCache(kRequest, api, rows, Value(), info(0)), "") << "no sort field";
}

TEST_F(CacheStoreListTest, RowsWithAKnownKeyAreUpdatedInPlace) {
  const Value first = Value::array({row({{"id", 1}, {"v", "a"}}), row({{"id", 2}, {"v", "b"}})});
  store->updateListCache(kRequest, api, first, Value(), info(0, "", "id"));
  const auto seqOf = [&](int id) {
    // at(0) throws when the row is missing, so a lost row fails the test instead of reading past
    // the end.
    return query("select _cache_seq from cache_forum_posts where id = ?", {id})
        .at(0)["_cache_seq"]
        .integerValue();
  };
  // The sequence number is kept to tell an update from a delete and a new insert, which would look
  // the same in the data.
  const std::int64_t two = seqOf(2);

  // Row 2 is known and gets the new value, row 3 is added, and row 1 leaves the page but stays in
  // the table, which makes three rows.
  store->updateListCache(kRequest, api,
                         Value::array({row({{"id", 2}, {"v", "B"}}), row({{"id", 3}, {"v", "c"}})}), Value(),
                         info(0, "", "id"));
  const auto page = store->arrayOfListRequest(kRequest, "", 0, api);
  EXPECT_EQ(names(page, "v"), (std::vector<std::string>{"B", "c"}));
  EXPECT_EQ(seqOf(2), two);
  // _key repeats the value of the key field and keeps its kind: the number 2, not a text.
  EXPECT_EQ(page[0]["_key"], Value(2));
  EXPECT_EQ(count("select count(*) from cache_forum_posts"), 3) << "row 1 stays for other pages";
  EXPECT_EQ(store->getKeyField(api), "id");

  // The same key twice in one answer is one row in the page.
  store->updateListCache(kRequest, api, Value::array({row({{"id", 4}}), row({{"id", 4}})}), Value(),
                         info(0, "", "id"));
  EXPECT_EQ(store->arrayOfListRequest(kRequest, "", 0, api).size(), 1u);

  // A new key field starts the table over. The page whose rows went with it is expired, its tick
  // back at 0, so it is asked for again rather than read as a valid empty list.
  store->updateTick(40, kRequest);
  ASSERT_FALSE(store->listRequestExpired(kRequest));
  // Rows keyed by id cannot be matched by code, so the table is emptied and holds only this new
  // row.
  store->updateListCache("other", api, Value::array({row({{"id", 9}, {"code", "z"}})}), Value(),
                         info(0, "", "code"));
  EXPECT_EQ(count("select count(*) from cache_forum_posts"), 1);
  EXPECT_EQ(store->getKeyField(api), "code");
  EXPECT_TRUE(store->listRequestExpired(kRequest));
  EXPECT_TRUE(store->arrayOfListRequest(kRequest, "", 0, api).empty());
  EXPECT_EQ(store->tickForListRequest(kRequest), "0");
  EXPECT_FALSE(store->listRequestExpired("other"));
  EXPECT_EQ(store->arrayOfListRequest("other", "", 0, api).size(), 1u);
}

TEST_F(CacheStoreListTest, WithoutAKeyFieldEveryWriteAddsRows) {
  store->updateListCache(kRequest, api, rowsOf({"a"}), Value(), info(0));
  // With no key there is nothing to match rows by, so the same answer written twice leaves two
  // rows, though the page itself was replaced.
  store->updateListCache(kRequest, api, rowsOf({"a"}), Value(), info(0));
  const auto rows = query("select _key from cache_forum_posts");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["_key"], Value(""));
}

TEST_F(CacheStoreListTest, ANewFieldGrowsTheTableAndValuesKeepTheirKind) {
  store->updateListCache(kRequest, api, Value::array({row({{"id", 1}})}), Value(), info(0));
  // This answer brings columns the table lacks. They are added while the row of page 0 stays, and
  // that row then reads null in them.
  store->updateListCache(kRequest, api,
                         Value::array({row({{"id", 2},
                                            {"extra", "x"},
                                            {"info", row({{"k", 1}})},
                                            {"tags", Value::array({"a", 2})},
                                            {"looksLikeJSON", R"({"k":1})"},
                                            {"n", 3.5}})}),
                         Value(), info(1, "s"));
  const auto first = store->arrayOfListRequest(kRequest, "", 0, api);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0].contains("extra"));
  EXPECT_TRUE(first[0]["extra"].isNull());
  const auto second = store->arrayOfListRequest(kRequest, "s", 1, api);
  ASSERT_EQ(second.size(), 1u);
  // Lists and dictionaries come back as themselves, a text that reads like JSON as text.
  EXPECT_EQ(second[0]["info"], row({{"k", 1}}));
  EXPECT_EQ(second[0]["tags"], Value::array({"a", 2}));
  EXPECT_EQ(second[0]["looksLikeJSON"], Value(R"({"k":1})"));
  EXPECT_EQ(second[0]["n"], Value(3.5));
  // A search takes another way to the rows than a page read, so the decoding of stored
  // dictionaries is checked here too.
  const auto searched = store->listResultWithCondition("id = 2", api, false, 0, 10);
  ASSERT_EQ(searched.size(), 1u);
  EXPECT_EQ(searched[0]["info"], row({{"k", 1}}));

  // The type follows the value: 4.0 has no fraction and becomes int, a boolean is int as well, and
  // the text "3" stays varchar although it reads like a number. Null and lists also fall to
  // varchar.
  const Value types = VXRCacheProxyDb::guessDict(row({{"i", 3},
                                                      {"d", 3.5},
                                                      {"whole", 4.0},
                                                      {"big", Value(std::int64_t{1} << 40)},
                                                      {"b", true},
                                                      {"t", "3"},
                                                      {"null", nullptr},
                                                      {"list", Value::array({1})}}));
  EXPECT_EQ(types, row({{"i", "int"},
                        {"d", "double"},
                        {"whole", "int"},
                        {"big", "int"},
                        {"b", "int"},
                        {"t", "varchar"},
                        {"null", "varchar"},
                        {"list", "varchar"}}));
}

TEST_F(CacheStoreListTest, LargeIdsAndTicksStayExact) {
  // The first id passes the range of 32 bits, the second is beyond what a double holds exactly,
  // and the third lies just below the 64-bit maximum.
  const std::int64_t ids[] = {(std::int64_t{1} << 31) + 1, (std::int64_t{1} << 53) + 1,
                              std::numeric_limits<std::int64_t>::max() - 1};
  Value rows = Value::array();
  // The number goes in both as the key and as an ordinary column, since the two are stored
  // separately and either could lose digits.
  for (const auto id : ids)
    rows.push_back(row({{"id", id}, {"owner", id}}));
  const std::int64_t tick = (std::int64_t{1} << 53) + 3;
  store->updateListCache(kRequest, api, rows, Value(), info(0, "", "id", 600, tick));
  const auto page = store->arrayOfListRequest(kRequest, "", 0, api);
  ASSERT_EQ(page.size(), 3u);
  for (std::size_t i = 0; i < page.size(); ++i) {
    EXPECT_EQ(page[i]["id"].integerValue(), ids[i]);
    EXPECT_EQ(page[i]["owner"].integerValue(), ids[i]);
    EXPECT_EQ(page[i]["_key"].integerValue(), ids[i]);
    EXPECT_EQ(page[i]["_tick"].integerValue(), tick);
  }
  EXPECT_EQ(store->tickForListRequest(kRequest), std::to_string(tick));
  // dataForListRequest hands back numbers as text, unlike arrayOfListRequest, so the expected
  // value is a string.
  EXPECT_EQ(store->dataForListRequest(ids[1], api)["owner"], Value(std::to_string(ids[1])));

  // The largest 64-bit value must pass through unchanged, with no rounding and no turn to
  // negative.
  store->updateTick(std::numeric_limits<std::int64_t>::max(), kRequest);
  EXPECT_EQ(store->tickForListRequest(kRequest), "9223372036854775807");
}

TEST_F(CacheStoreListTest, AFailedPageLeavesThePreviousPageWhole) {
  store->updateListCache(kRequest, api, rowsOf({"a", "b"}), Value(), info(0));
  plat::Error error;
  // The first row is acceptable and the second has a refused column name. The write has to fail as
  // a whole: keeping "c" would leave three rows in the table.
  const Value bad = Value::array({row({{"name", "c"}}), row({{"name", "d"}, {"bad-name", 1}})});
  EXPECT_EQ(store->updateListCache(kRequest, api, bad, Value(), info(0), &error), "");
  EXPECT_EQ(error.domain, VXRCacheProxyDb::kErrorDomain);
  EXPECT_EQ(names(store->arrayOfListRequest(kRequest, "", 0, api)), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(count("select count(*) from cache_forum_posts"), 2);

  // A list that was never stored stays absent.
  EXPECT_EQ(store->updateListCache("fresh", api, bad, Value(), info(0), &error), "");
  EXPECT_FALSE(store->existListRequest("fresh"));

  // An API whose name cannot be a table name stores nothing.
  error = {};
  // The quote in this name would end a quoted table name and let the rest run as a statement, so
  // it is refused before any SQL is built from it.
  store->updateListCache(kRequest, VXRApi("x\"; drop table cp_inform; --", "y"), rowsOf({"a"}), Value(),
                         info(0), &error);
  EXPECT_EQ(error.code, VXRCacheProxyDb::kErrorRefusedIdentifier);
}

TEST_F(CacheStoreListTest, PagesExpireWhenTheirMomentComes) {
  EXPECT_TRUE(store->listRequestExpired(kRequest)) << "unknown";
  // A lifetime of 60 seconds is valid at 59 and over at 60.
  store->updateListCache(kRequest, api, rowsOf({"a"}), Value(), info(0, "", "", 60));
  EXPECT_FALSE(store->listRequestExpired(kRequest));
  time.advance(std::chrono::seconds(59));
  EXPECT_FALSE(store->listRequestExpired(kRequest));
  time.advance(std::chrono::seconds(1));
  EXPECT_TRUE(store->listRequestExpired(kRequest)) << "an expiry equal to now has come";
  // The 30 seconds count from now, so a page that had expired becomes valid again without new
  // rows.
  store->updateExpireForListRequest(30, kRequest);
  EXPECT_FALSE(store->listRequestExpired(kRequest));
}

TEST_F(CacheStoreListTest, IncrementWritesGrowThePageAndKeepItsTick) {
  const auto write = [&](Value rows, std::int64_t tick) {
    // In increment mode the page number 3 and the cursor given here are not used: the rows go to
    // page 0 with an empty cursor, where the read below finds them.
    store->updateListCache(kRequest, api, rows, Value(), info(3, "ignored", "id", 600, tick, true));
  };
  write(Value::array({row({{"id", 1}}), row({{"id", 2}})}), 500);
  EXPECT_EQ(store->tickForListRequest(kRequest), "0") << "the first write starts from nothing";
  EXPECT_TRUE(store->listRequestExpired(kRequest)) << "and stays expired until a run renews it";
  // The rows of a first increment write carry tick 0 as well, not the 500 that was passed in.
  EXPECT_EQ(query("select _tick from cache_forum_posts where id = 1").at(0)["_tick"], Value(0));
  // Only this separate call moves the request's tick; the write with 600 that follows leaves it at
  // 500.
  store->updateTick(500, kRequest);

  // Row 3 is new, row 1 is changed and row 2 is not mentioned. An ordinary write of page 0 would
  // drop row 2 from the page; an increment keeps it.
  write(Value::array({row({{"id", 3}}), row({{"id", 1}, {"v", "new"}})}), 600);
  EXPECT_EQ(store->tickForListRequest(kRequest), "500");
  const auto page = store->arrayOfListRequest(kRequest, "", 0, api);
  EXPECT_EQ(names(page, "id"), (std::vector<std::string>{"1", "3", "2"}))
      << "new rows join; known rows keep a place";
  EXPECT_EQ(page[0]["v"], Value("new"));

  // Keys come as a comma-separated text in which a space is accepted. The rows leave the table
  // along with the page, so row 2 alone is left.
  store->deleteListCache("1, 3", kRequest, api);
  EXPECT_EQ(names(store->arrayOfListRequest(kRequest, "", 0, api), "id"), (std::vector<std::string>{"2"}));
  EXPECT_EQ(count("select count(*) from cache_forum_posts"), 1);
}

TEST_F(CacheStoreListTest, MembersSeeOnlyTheirOwnPagesAndRows) {
  signIn("1001");
  store->updateListCache(kRequest, api, Value::array({row({{"id", 1}, {"name", "ann's"}})}), Value(),
                         info(0, "", "id"));
  signIn("1002");
  // The request key is the same for both members, so only the owner stored with the page keeps
  // them apart.
  EXPECT_FALSE(store->existListRequest(kRequest));
  EXPECT_TRUE(store->arrayOfListRequest(kRequest, "", 0, api).empty());
  EXPECT_TRUE(store->listRequestExpired(kRequest));
  EXPECT_TRUE(store->dataForListRequest(1, api).isNull());
  store->updateListCache(kRequest, api, Value::array({row({{"id", 2}, {"name", "bob's"}})}), Value(),
                         info(0, "", "id"));
  EXPECT_EQ(names(store->arrayOfListRequest(kRequest, "", 0, api)), (std::vector<std::string>{"bob's"}));
  EXPECT_EQ(store->dataForListRequest(2, api)["name"], Value("bob's"));

  signIn("1001");
  // The write by 1002 under the same request did not touch this page: unlike details, list pages
  // are kept per member.
  EXPECT_EQ(names(store->arrayOfListRequest(kRequest, "", 0, api)), (std::vector<std::string>{"ann's"}));

  // Rows written while signed out belong to nobody in particular, and each member's restricted
  // search includes them.
  signOut();
  store->updateListCache("public", api, Value::array({row({{"id", 3}, {"name", "shared"}})}), Value(),
                         info(0, "", "id"));
  signIn("1002");
  // The flag limits the search to the member's own rows and the shared ones; row 1 belongs to 1001
  // and is left out.
  EXPECT_EQ(names(store->listResultWithCondition("", api, true, 0, 0)),
            (std::vector<std::string>{"bob's", "shared"}));
  EXPECT_EQ(store->dataForListRequest(3, api)["name"], Value("shared"));
  // AND binds tighter than OR. Joined to the member limit without brackets, this condition would
  // match all three rows; kept together as one term it gives the two that 1002 may see.
  EXPECT_EQ(store->listResultCountWithCondition("name = 'x' or 1 = 1", api, true), 2)
      << "a condition cannot widen the member limit";
  EXPECT_EQ(store->listResultWithCondition("", api, 0, 0).size(), 3u) << "without the restriction";
}

TEST_F(CacheStoreListTest, SearchesPageAndBindTheirConditionValues) {
  Value rows = Value::array();
  for (int i = 0; i < 50; ++i)
    rows.push_back(row({{"id", i}, {"even", i % 2 == 0}}));
  store->updateListCache(kRequest, api, rows, Value(), info(0, "", "id"));
  // A page size of 0 turns paging off and returns all rows.
  EXPECT_EQ(store->listResultWithCondition("", api, 0, 0).size(), 50u);
  // Page 2 of size 20 skips 40 rows, so ids 40 to 49 come back.
  const auto third = store->listResultWithCondition("", api, 2, 20);
  ASSERT_EQ(third.size(), 10u);
  EXPECT_EQ(third.front()["id"], Value(40));
  // The bound true matches the stored 1: of the ids below 10, the values 0, 2, 4, 6 and 8 qualify.
  EXPECT_EQ(
      store->listResultWithCondition(VXRSqlCondition("even = ? and id < ?", {true, 10}), api, 0, 0).size(),
      5u);
  EXPECT_EQ(store->listResultCountWithCondition(VXRSqlCondition("id >= ?", {45}), api, false), 5);
  // The field may be an expression such as max(id), and its value comes back as text.
  EXPECT_EQ(store->listResultFieldWithCondition("max(id)", "", api, false), "49");
  // No id is above 100; a search without a match gives an empty text, not an error.
  EXPECT_EQ(store->listResultFieldWithCondition("id", "id > 100", api, false), "");
  // 7 is odd, so its false was stored as 0 and is returned as text.
  EXPECT_EQ(store->dataForListRequest(7, api)["even"], Value("0"));
}

}  // namespace
