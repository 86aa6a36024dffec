// Saving, replacing and deleting model objects with what they refer to.
#include <future>
#include <thread>

#include "OrmFixture.h"
#include "support/RunMainUntil.h"

namespace {

using SaveDeleteTest = OrmTest;

// Refers to an object whose class has no key.
struct Pin : ZXUModel<Pin> {
  std::int64_t ident = 0;
  std::shared_ptr<LogLine> line;
  static ZXUClassBuilder<Pin> describe() {
    return ZXUClassBuilder<Pin>("Pin")
        .property("ident", &Pin::ident)
        .property("line", &Pin::line)
        .primaryKeys({"ident"});
  }
};

std::shared_ptr<Book> book(std::int64_t ident, std::string title) {
  auto b = Book::create();
  b->ident = ident;
  b->title = std::move(title);
  return b;
}

TEST_F(SaveDeleteTest, SavingTwiceLeavesOneRowWithTheLatestValues) {
  auto b = book(1, "Dune");
  ASSERT_TRUE(b->save());
  b->title = "Dune Messiah";
  b->price = 9.5;
  // The key is unchanged, so the second save replaces the row instead of adding one.
  ASSERT_TRUE(b->save());
  EXPECT_EQ(count("Book"), 1);
  EXPECT_EQ(cell("select title from Book where ident = 1"), plat::Value("Dune Messiah"));
  EXPECT_EQ(cell("select price from Book where ident = 1"), plat::Value(9.5));
  EXPECT_TRUE(b->exist());
  // Another key with no row behind it; existence is judged by the key, not by the class having
  // rows.
  EXPECT_FALSE(book(2, "Other")->exist());
}

TEST_F(SaveDeleteTest, ObjectsWithoutReferencesAreFoundByTheirKeyToo) {
  auto p = person(1, "Ann", 30);
  ASSERT_TRUE(p->save());
  p->age = 31;
  ASSERT_TRUE(p->save());
  EXPECT_EQ(count("Person"), 1);
  EXPECT_EQ(cell("select age from Person"), plat::Value(31));

  // A table made elsewhere, without the primary key: still one row per key.
  ASSERT_TRUE(orm()->executeUpdate("create table legacy (ident INTEGER, name TEXT, age INTEGER)"));
  ASSERT_TRUE(p->setTableName("legacy"));
  ASSERT_TRUE(p->save());
  p->age = 32;
  ASSERT_TRUE(p->save());
  EXPECT_EQ(count("legacy"), 1);
  EXPECT_EQ(cell("select age from legacy"), plat::Value(32));
}

TEST_F(SaveDeleteTest, ReferencesAreSavedInTheirOwnTablesAndDeletedWithTheirOwner) {
  auto b = book(1, "Dune");
  b->owner = person(7, "Frank");
  b->readers = {person(8, "Ann"), person(9, "Bob")};
  // Saving the book also saves its owner and both readers, which makes three people.
  ASSERT_TRUE(b->save());
  EXPECT_EQ(count("Person"), 3);

  // The owner's cell holds no copy of the person, only the key with the table and class names
  // needed to find and create it again. Name and age stay in the Person row.
  const plat::Value owner = plat::Value::fromJSON(cell("select owner from Book").stringValue());
  EXPECT_EQ(owner, plat::Value::dictionary(
                       {{"ident", 7}, {"zxu_Obj_Table_Name", "Person"}, {"zxu_Obj_Class_Name", "Person"}}));
  const plat::Value readers = plat::Value::fromJSON(cell("select readers from Book").stringValue());
  EXPECT_EQ(readers["zxu_Obj_Type_Name"], plat::Value("ZXUObject_Array"));
  // The keys are JSON text inside the JSON object, not a nested array.
  ASSERT_TRUE(readers["zxu_Obj_Type_Date"].isString());
  EXPECT_EQ(plat::Value::fromJSON(readers["zxu_Obj_Type_Date"].stringValue()),
            plat::Value::array(
                {plat::Value::dictionary(
                     {{"ident", 8}, {"zxu_Obj_Table_Name", "Person"}, {"zxu_Obj_Class_Name", "Person"}}),
                 plat::Value::dictionary(
                     {{"ident", 9}, {"zxu_Obj_Table_Name", "Person"}, {"zxu_Obj_Class_Name", "Person"}})}));

  // The removal follows the same references, so all three people go with the book.
  ASSERT_TRUE(b->remove());
  EXPECT_EQ(count("Book"), 0);
  EXPECT_EQ(count("Person"), 0);
}

TEST_F(SaveDeleteTest, PlainListsAndDictionariesAreStoredAsJSON) {
  auto b = book(1, "Dune");
  b->tags = plat::Value::Array{"sf", "classic"};
  b->extra = plat::Value::Dictionary{{"color", "red"}};
  b->born = plat::Date{86400.75};
  ASSERT_TRUE(b->save());
  // The type name tells a plain list from a list of references, which is stored as
  // ZXUObject_Array. The items are again JSON text inside the JSON object, so they are parsed in a
  // second step.
  const plat::Value tags = plat::Value::fromJSON(cell("select tags from Book").stringValue());
  EXPECT_EQ(tags["zxu_Obj_Type_Name"], plat::Value("NON_ZXUObject_Array"));
  EXPECT_EQ(plat::Value::fromJSON(tags["zxu_Obj_Type_Date"].stringValue()),
            plat::Value::array({"sf", "classic"}));
  EXPECT_EQ(plat::Value::fromJSON(cell("select extra from Book").stringValue()),
            plat::Value::dictionary({{"color", "red"}}));
  EXPECT_EQ(cell("select born from Book"), plat::Value(86400));
  EXPECT_EQ(count("Person"), 0);

  // An empty list keeps its wrapper with "[]" as content, so it stays distinct from a list that is
  // unset.
  b->tags = plat::Value::Array{};
  ASSERT_TRUE(b->save());
  const plat::Value empty = plat::Value::fromJSON(cell("select tags from Book").stringValue());
  EXPECT_EQ(empty["zxu_Obj_Type_Name"], plat::Value("NON_ZXUObject_Array"));
  EXPECT_EQ(empty["zxu_Obj_Type_Date"], plat::Value("[]"));
}

TEST_F(SaveDeleteTest, WithoutPrimaryKeysEverySaveInsertsAndNothingIsDeleted) {
  auto line = LogLine::create();
  line->text = "hello";
  line->author = person(1, "Ann");
  ASSERT_TRUE(line->save());
  // With no key to match, the second save adds another LogLine row. The author does have a key, so
  // Ann is stored once.
  ASSERT_TRUE(line->save());
  EXPECT_EQ(count("LogLine"), 2);
  EXPECT_FALSE(line->exist());
  EXPECT_FALSE(line->remove());
  EXPECT_EQ(count("LogLine"), 2);
  EXPECT_EQ(count("Person"), 1);  // the cascade did not run either

  // Referred to, such an object is stored by its names only.
  auto note = Pin::create();
  note->ident = 1;
  note->line = line;
  ASSERT_TRUE(note->save());
  EXPECT_EQ(plat::Value::fromJSON(cell("select line from Pin").stringValue()),
            plat::Value::dictionary({{"zxu_Obj_Table_Name", "LogLine"}, {"zxu_Obj_Class_Name", "LogLine"}}));
}

TEST_F(SaveDeleteTest, TextIsStoredAsItStandsAndAnUnsetTextAsNull) {
  using namespace std::string_literals;
  // The s suffix matters for "a\0b": it keeps all three characters, where a plain literal turned
  // into a string would end at the null character. The unset name and the empty one must come back
  // as different cells.
  const std::vector<std::pair<std::optional<std::string>, plat::Value>> cases = {
      {std::nullopt, plat::Value()},
      {""s, plat::Value(""s)},
      {"a\0b"s, plat::Value("a\0b"s)},
      {"张三 👋"s, plat::Value("张三 👋"s)},
  };
  std::vector<std::shared_ptr<Person>> people;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Keys start at 1, so case i is looked up as i + 1 below.
    auto p = person(static_cast<std::int64_t>(i) + 1, "");
    p->name = cases[i].first;
    people.push_back(std::move(p));
  }
  ASSERT_TRUE(orm()->addOrUpdateObjects(people));
  people.clear();  // nothing of the objects is needed once the save returned
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(
        cell("select name from Person where ident = ?", {plat::Value(static_cast<std::int64_t>(i) + 1)}),
        cases[i].second);
  }
}

TEST_F(SaveDeleteTest, OnlyModelObjectsAreSaved) {
  EXPECT_FALSE(orm()->addOrUpdateObject(std::make_shared<plat::Object>()));
  EXPECT_FALSE(orm()->deleteObject(std::make_shared<plat::Object>()));
  // An empty list reports failure, for saving and for deleting alike.
  EXPECT_FALSE(orm()->addOrUpdateObjects(std::vector<std::shared_ptr<plat::Object>>{}));
  EXPECT_FALSE(orm()->addOrUpdateObjects(
      std::vector<std::shared_ptr<plat::Object>>{std::make_shared<plat::Object>()}));
  EXPECT_FALSE(orm()->deleteObjects(std::vector<std::shared_ptr<plat::Object>>{}));
}

TEST_F(SaveDeleteTest, AListIsSavedWholeOrNotAtAll) {
  auto first = book(1, "old");
  ASSERT_TRUE(first->save());
  first->title = "new";
  auto second = book(2, "two");
  auto third = book(3, "three");
  // The last book of the list is the bad one, so the first two have been dealt with by the time it
  // fails. Book 1 must be back at "old" and book 2 must not be there.
  third->count = plat::Value(std::make_shared<plat::Object>());  // cannot be stored
  EXPECT_FALSE(orm()->addOrUpdateObjects(std::vector<std::shared_ptr<Book>>{first, second, third}));
  EXPECT_EQ(count("Book"), 1);
  EXPECT_EQ(cell("select title from Book"), plat::Value("old"));

  // With the one bad value replaced, the same list is stored: book 1 is updated and the other two
  // are added.
  third->count = plat::Value(3);
  EXPECT_TRUE(orm()->addOrUpdateObjects(std::vector<std::shared_ptr<Book>>{first, second, third}));
  EXPECT_EQ(count("Book"), 3);
  EXPECT_EQ(cell("select title from Book where ident = 1"), plat::Value("new"));

  EXPECT_TRUE(orm()->deleteObjects(std::vector<std::shared_ptr<Book>>{first, second}));
  EXPECT_EQ(count("Book"), 1);
}

TEST_F(SaveDeleteTest, AListOfObjectsWithoutReferencesIsSavedWholeOrNotAtAll) {
  const auto ticket = [](plat::Value number, std::optional<std::string> seat) {
    auto t = Ticket::create();
    t->number = std::move(number);
    t->seat = std::move(seat);
    return t;
  };
  // The ticket that can't be stored stands between two good ones, so the test would notice if the
  // first were kept.
  auto a = ticket(1, "A1");
  auto b = ticket(plat::Value(std::make_shared<plat::Object>()), "B2");  // cannot be stored
  auto c = ticket(3, std::nullopt);
  EXPECT_FALSE(orm()->addOrUpdateObjects(std::vector<std::shared_ptr<Ticket>>{a, b, c}));
  EXPECT_EQ(count("tickets"), 0);
  // Every row binds each of its cells anew: nothing of a failed or earlier row stays bound.
  b->number = 2;
  EXPECT_TRUE(orm()->addOrUpdateObjects(std::vector<std::shared_ptr<Ticket>>{a, b, c}));
  // The function group_concat skips NULLs, so ifnull puts "-" for the missing seat and the text
  // shows all three rows. The inner select sorts them by number.
  EXPECT_EQ(cell("select group_concat(ifnull(seat, '-')) from (select seat from tickets order by number)"),
            plat::Value("A1,B2,-"));
  a->seat = "A9";
  // Both keys are stored already, so the rows are replaced and the count stays at 3, whatever
  // order the list has.
  EXPECT_TRUE(orm()->addOrUpdateObjects(std::vector<std::shared_ptr<Ticket>>{c, a}));
  EXPECT_EQ(count("tickets"), 3);
  EXPECT_EQ(cell("select seat from tickets where number = 1"), plat::Value("A9"));
}

TEST_F(SaveDeleteTest, AListMovingBetweenTablesPutsEachRowInItsOwn) {
  // One class, its rows going to a table that vanished, to one made elsewhere without the key and
  // back, some keys already stored: each row lands once, with its latest values, where it belongs.
  ASSERT_TRUE(person(1, "Ann", 30)->save());
  // Dropped with plain SQL, behind the mapper's back, after a save has already used the table.
  ASSERT_TRUE(orm()->executeUpdate("drop table Person"));
  ASSERT_TRUE(orm()->executeUpdate("create table legacy (ident INTEGER, name TEXT, age INTEGER)"));
  const auto inLegacy = [](std::int64_t ident, std::string name) {
    auto p = person(ident, std::move(name));
    EXPECT_TRUE(p->setTableName("legacy"));
    return p;
  };
  // Key 2 comes twice for Person (Bob, then Bo) and key 5 twice for legacy (Cy, then Cyd); in each
  // table the later one wins. The order of the list switches tables back and forth.
  EXPECT_TRUE(orm()->addOrUpdateObjects(std::vector<std::shared_ptr<Person>>{
      person(1, "Ann"), person(2, "Bob"), inLegacy(5, "Cy"), inLegacy(5, "Cyd"), person(2, "Bo"),
      person(3, "Di"), inLegacy(6, "Ed")}));
  EXPECT_EQ(cell("select group_concat(name) from (select name from Person order by ident)"),
            plat::Value("Ann,Bo,Di"));
  EXPECT_EQ(cell("select group_concat(name) from (select name from legacy order by ident)"),
            plat::Value("Cyd,Ed"));
}

TEST_F(SaveDeleteTest, AFailedReplacementKeepsTheRowsItWouldHaveRemoved) {
  auto b = book(1, "Dune");
  b->owner = person(7, "Frank");
  ASSERT_TRUE(b->save());
  b->title = "changed";
  // The new title could be stored, but count can't, so the replacement fails part way. The old row
  // and the owner's row must both still be there, whatever had been removed to make room.
  b->count = plat::Value(std::make_shared<plat::Object>());
  EXPECT_FALSE(b->save());
  EXPECT_EQ(cell("select title from Book"), plat::Value("Dune"));
  EXPECT_EQ(count("Person"), 1);
}

TEST_F(SaveDeleteTest, AutoIncrementKeyComesFromSQLite) {
  auto a = Ticket::create();
  a->seat = "A1";
  auto b = Ticket::create();
  b->seat = "B2";
  // Neither ticket has a number, so SQLite assigns them in the order of saving: 1 for A1 and 2 for
  // B2.
  ASSERT_TRUE(a->save());
  ASSERT_TRUE(b->save());
  EXPECT_TRUE(a->number.isNull());  // the object keeps its empty key
  EXPECT_EQ(cell("select number from tickets where seat = 'B2'"), plat::Value(2));
}

TEST_F(SaveDeleteTest, CheckingExistenceCreatesAMissingTable) {
  auto p = person(1, "Ann");
  auto other = ZXUSQLiteORM::ormWithPath(sandbox.path("other.db"));
  // The other database has no Person table yet, so the plain query fails.
  EXPECT_FALSE(other->executeQuery("select * from Person"));
  // The answer is no, but asking has created the table, so the same query now succeeds.
  EXPECT_FALSE(other->objectExist(*p));
  EXPECT_TRUE(other->executeQuery("select * from Person"));
  // The same after the table vanished during the process.
  ASSERT_TRUE(orm()->executeUpdate("drop table Person"));
  EXPECT_TRUE(p->save());
  EXPECT_EQ(count("Person"), 1);
}

TEST_F(SaveDeleteTest, ObjectsReferringToEachOtherAreSavedAndDeletedOnce) {
  auto a = Node::create();
  auto b = Node::create();
  a->ident = 1;
  b->ident = 2;
  a->next = b;
  b->next = a;
  // Saving follows next from a to b and back to a, so it has to notice objects already handled or
  // it would never end. Two rows come out, and saving again replaces both.
  ASSERT_TRUE(a->save());
  EXPECT_EQ(count("Node"), 2);
  ASSERT_TRUE(a->save());
  EXPECT_EQ(count("Node"), 2);
  // Removal goes round the cycle as well: starting from b it also deletes a.
  ASSERT_TRUE(b->remove());
  EXPECT_EQ(count("Node"), 0);
  a->next = nullptr;  // the test's own objects would keep each other alive
}

TEST_F(SaveDeleteTest, SavesFromManyThreadsAllLand) {
  constexpr int kThreads = 4, kEach = 10;
  std::vector<std::future<bool>> done;
  for (int t = 0; t < kThreads; ++t) {
    // The async policy forces a thread of its own. With the default policy the task could be
    // deferred, and the wait_for below would then never report it ready.
    done.push_back(std::async(std::launch::async, [t] {
      bool ok = true;
      // The save stands left of && so it runs even after an earlier one failed. Keys are t * 100 +
      // i, so thread 2 uses 200 to 209 and no two threads share a key as long as kEach stays at
      // 100 or less.
      for (int i = 0; i < kEach; ++i)
        ok = book(t * 100 + i, "t")->save() && ok;
      return ok;
    }));
  }
  for (auto& d : done) {
    // Polls with a zero wait until the thread is done, for at most 30 seconds, so get() is called
    // on a result that is ready.
    ASSERT_TRUE(support::runMainUntil(
        support::Pump::None, [&] { return d.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        std::chrono::seconds(30)));
    EXPECT_TRUE(d.get());
  }
  // All 4 * 10 saves must have left a row; a save that was lost or had overwritten another would
  // lower the count.
  EXPECT_EQ(count("Book"), kThreads * kEach);
}

}  // namespace
