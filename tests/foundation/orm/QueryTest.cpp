// Class-level queries, reading rows back into objects, and partial updates.
#include "OrmFixture.h"
#include "foundation/orm/ZXUPredicate.h"

namespace {

using QueryTest = OrmTest;

// Returns an object that is not saved yet; tests that need a row call save() themselves.
std::shared_ptr<Book> book(std::int64_t ident, std::string title, double price = 0) {
  auto b = Book::create();
  b->ident = ident;
  b->title = std::move(title);
  b->price = price;
  return b;
}

// Keeps the order of the result set, so comparing with a literal list checks the order as well as
// the selection.
std::vector<std::int64_t> idents(const ZXUResultSet& set) {
  std::vector<std::int64_t> out;
  for (std::size_t i = 0; i < set.count(); ++i)
    out.push_back(set[i]->valueForKey("ident").integerValue());
  return out;
}

TEST_F(QueryTest, ReadsBackEveryKindOfProperty) {
  // Nothing has been saved yet, and the query answers with an empty set rather than an error.
  EXPECT_TRUE(Book::allObjects().empty());
  auto b = book(1, "Dune", 9.5);
  b->born = plat::Date{1000.5};
  b->tags = plat::Value::Array{"sf", 2};
  b->extra = plat::Value::Dictionary{{"color", "red"}};
  b->owner = person(7, "Frank", 60);
  b->readers = {person(8, "Ann"), person(9, "Bob"), person(10, "Cy")};
  b->count = plat::Value(12);
  b->selected = true;
  ASSERT_TRUE(b->save());
  // Bob's row goes after the book was saved, so the book's cell still refers to him. Reading skips
  // the reference and closes the gap, which moves Cy from index 2 to 1.
  ASSERT_TRUE(b->readers[1]->remove());

  const ZXUResultSet all = Book::allObjects();
  ASSERT_EQ(all.count(), 1u);
  const auto read = all.objectAt<Book>(0);
  ASSERT_TRUE(read);
  // A new object, not the saved one handed back, so the values below really come from the
  // database.
  EXPECT_NE(read, b);
  EXPECT_EQ(read->title, "Dune");
  EXPECT_EQ(read->price, 9.5);
  EXPECT_EQ(read->born, plat::Date{1000});  // whole seconds
  EXPECT_EQ(read->tags, (plat::Value::Array{"sf", 2}));
  EXPECT_EQ(read->extra, (plat::Value::Dictionary{{"color", "red"}}));
  EXPECT_EQ(read->count, plat::Value(12));
  EXPECT_FALSE(read->selected);  // not stored
  ASSERT_TRUE(read->owner);
  EXPECT_EQ(read->owner->name, "Frank");
  EXPECT_EQ(read->owner->age, 60);
  ASSERT_EQ(read->readers.size(), 2u);  // the deleted one is left out
  EXPECT_EQ(read->readers[0]->name, "Ann");
  EXPECT_EQ(read->readers[1]->name, "Cy");
  EXPECT_EQ(read->ZXUORM(), orm());
}

TEST_F(QueryTest, MissingCellsLeaveTheirDefaults) {
  // The plain SQL below doesn't go through save(), so the table has to be built first.
  ASSERT_TRUE(Book::zxuClass().buildTableForTableName("Book"));
  // The title is not among the inserted columns, so it gets the column default "", while owner and
  // readers are explicit NULLs. The date is bound as text, one day after the epoch, and reads as
  // 86400 seconds.
  ASSERT_TRUE(orm()->executeUpdate("insert into Book (ident, owner, readers, born) values (4, NULL, NULL, ?)",
                                   {"1970-01-02 00:00:00 +0000"}));
  const auto read = Book::allObjects().objectAt<Book>(0);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->owner, nullptr);
  EXPECT_TRUE(read->readers.empty());
  EXPECT_EQ(read->born, plat::Date{86400});  // the text earlier databases hold
  EXPECT_EQ(read->title, "");                // the column default

  // A reference naming a class that is no model stays empty.
  ASSERT_TRUE(orm()->executeUpdate(
      "update Book set owner = ?",
      {R"({"ident": 1, "zxu_Obj_Table_Name": "Person", "zxu_Obj_Class_Name": "Nobody"})"}));
  EXPECT_EQ(Book::allObjects().objectAt<Book>(0)->owner, nullptr);
}

TEST_F(QueryTest, PredicatesSelectInSQLAndFilterInMemory) {
  auto frank = person(7, "Frank");
  auto x = person(8, "x");
  // Odd books belong to x and even ones to Frank, with price 1.5 * i and born 1000 * i. So "price
  // > 6" starts at book 5 (7.5), since book 4 costs exactly 6.
  for (int i = 1; i <= 8; ++i) {
    auto b = book(i, "t" + std::to_string(i), i * 1.5);
    b->owner = i % 2 ? x : frank;
    b->born = plat::Date{1000.0 * i};
    ASSERT_TRUE(b->save());
  }
  // In the case with 2000.9 the bound is cut to 2000, and book 2, born at exactly 2000, is not
  // below it; only book 1 is left. In "ident > 5 AND owner.name == 'x'" the first part leaves 6, 7
  // and 8, and the owner leaves 7.
  const struct {
    std::string format;
    std::vector<plat::Value> arguments;
    std::vector<std::int64_t> idents;
  } cases[] = {
      {"price > 6", {}, {5, 6, 7, 8}},
      {"ident > 5 AND owner.name == 'x'", {}, {7}},
      {"owner.name == 'x'", {}, {1, 3, 5, 7}},        // a single relaxed comparison
      {"NOT (owner.name == 'x')", {}, {2, 4, 6, 8}},  // relaxed under NOT
      {"ident IN {2, 3, 99}", {}, {2, 3}},
      {"title == nil OR ident == 1", {}, {1}},
      {"born >= %@ AND born < %@", {plat::Date{3000}, plat::Date{6000}}, {3, 4, 5}},
      {"born < %@", {plat::Date{2000.9}}, {1}},  // in whole seconds, as stored
      {"nickname == 'x'", {}, {}},               // no such column: never reaches SQL
      {"title BEGINSWITH 't'", {}, {}},          // cannot be translated
  };
  for (const auto& c : cases) {
    const auto predicate = ZXUPredicate::predicateWithFormat(c.format, c.arguments);
    ASSERT_TRUE(predicate) << c.format;
    EXPECT_EQ(idents(Book::allObjectsWithPredicate(*predicate)), c.idents) << c.format;
  }
  // Sorted, then the first few: the newest two books of x.
  const auto newest = Book::allObjectsWhere("owner.name == 'x'").sortedResultsUsingProperty("born", false);
  EXPECT_EQ(idents(newest).size(), 4u);
  // The false asks for descending order, so among 1, 3, 5 and 7 the latest born comes first.
  EXPECT_EQ(idents(newest)[0], 7);
  EXPECT_EQ(idents(newest)[1], 5);
}

TEST_F(QueryTest, TablesAndDatabasesOfQueries) {
  auto other = ZXUSQLiteORM::ormWithPath(sandbox.path("other.db"));
  auto p = person(1, "Ann");
  // The database is chosen per object, so this save goes to other.db and the default database has
  // no such person.
  p->setZXUORM(other);
  ASSERT_TRUE(p->save());
  EXPECT_EQ(Person::allObjects().count(), 0u);
  const auto fromOther = Person::allObjectsInORM(other);
  ASSERT_EQ(fromOther.count(), 1u);
  EXPECT_EQ(fromOther[0]->ZXUORM(), orm());  // objects read are attached to the default database

  auto archived = person(2, "Bob");
  // The table name too belongs to the single object; the class keeps its own.
  ASSERT_TRUE(archived->setTableName("archive"));
  ASSERT_TRUE(archived->save());
  const auto listed = Person::allObjectsInTable("archive");
  ASSERT_EQ(listed.count(), 1u);
  EXPECT_EQ(listed[0]->tableName(), "Person");  // keeps the class's table
  const auto found = Person::findAllObjectsIntable("archive", {{"name", "Bob"}});
  ASSERT_EQ(found.count(), 1u);
  EXPECT_EQ(found[0]->tableName(), "archive");  // carries the table it was read from

  // No conditions means no result, not the whole table.
  EXPECT_TRUE(Person::findAllObjectsIntable("archive", {}).empty());
  // Pasted into SQL, this name would make a condition true for every row. It is no property of the
  // class, so nothing is found.
  EXPECT_TRUE(Person::findAllObjectsIntable("archive", {{"name = name OR 1", 1}}).empty());
  EXPECT_TRUE(Person::allObjectsInTable("archive; drop table archive").empty());
  // The table still exists and holds its row, so the name with the semicolon did not run as a
  // statement.
  EXPECT_EQ(Person::allObjectsInTable("archive").count(), 1u);
}

TEST_F(QueryTest, PatchChangesOnlyTheStoredColumns) {
  auto b = book(1, "Dune", 9.5);
  b->extra = plat::Value::Dictionary{{"size", "big"}};
  b->owner = person(7, "Frank");
  ASSERT_TRUE(b->save());

  ASSERT_TRUE(b->patch({{"title", "x"}}));
  EXPECT_EQ(b->title, "Dune");  // the object keeps its values
  EXPECT_EQ(cell("select title from Book"), plat::Value("x"));
  EXPECT_EQ(cell("select price from Book"), plat::Value(9.5));

  // Dotted names reach into the stored dictionary and are merged with it. Both changes go to the
  // same cell, so the second must build on the first, and the old "size" has to stay.
  ASSERT_TRUE(b->patch({{"extra.color", "red"}, {"extra.shape", "round"}}));
  EXPECT_EQ(plat::Value::fromJSON(cell("select extra from Book").stringValue()),
            plat::Value::dictionary({{"size", "big"}, {"color", "red"}, {"shape", "round"}}));
  EXPECT_EQ(b->extra, (plat::Value::Dictionary{{"size", "big"}}));

  // Only a referenced object's row: no empty update of the book's own row.
  ASSERT_TRUE(b->patch({{"owner.name", "y"}}));
  EXPECT_EQ(cell("select name from Person where ident = 7"), plat::Value("y"));

  // One patch writes to two tables: age goes to the owner's row in Person, price to the book's
  // own.
  ASSERT_TRUE(b->patch({{"owner.age", 41}, {"price", 1.0}}));
  EXPECT_EQ(cell("select age from Person"), plat::Value(41));
  EXPECT_EQ(cell("select price from Book"), plat::Value(1.0));
}

TEST_F(QueryTest, PatchesThatCannotBeAppliedChangeNothing) {
  auto b = book(1, "Dune");
  b->owner = person(7, "Frank");
  ASSERT_TRUE(b->save());
  // Where a good title change comes with a bad one, the title must stay too: a patch is applied
  // whole or not at all. An empty patch counts as a failure.
  const struct {
    plat::Value::Dictionary changes;
  } cases[] = {
      {{}},
      {{{"nosuch", 1}}},
      {{{"title", "x"}, {"title = 'y', price", 1}}},
      {{{"title", "x"}, {"owner.nosuch", 1}}},  // the nested patch fails: the book's row stays
      {{{"title", "x"}, {"selected", true}}},   // a property with no column
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(b->patch(c.changes)) << plat::Value(c.changes);
    EXPECT_EQ(cell("select title from Book"), plat::Value("Dune")) << plat::Value(c.changes);
  }
  auto line = LogLine::create();
  line->text = "a";
  ASSERT_TRUE(line->save());
  EXPECT_FALSE(line->patch({{"text", "b"}}));  // no key: an update never runs without a condition
  EXPECT_EQ(cell("select text from LogLine"), plat::Value("a"));
}

TEST_F(QueryTest, StoredReferenceCyclesAreReadWithoutLooping) {
  auto a = Node::create();
  auto b = Node::create();
  a->ident = 1;
  b->ident = 2;
  a->next = b;
  b->next = a;
  ASSERT_TRUE(a->save());
  // Breaks the cycle of shared pointers in memory so the nodes can be freed; the stored rows still
  // point at each other.
  a->next = nullptr;
  const auto read = Node::allObjectsWhere("ident == 1").objectAt<Node>(0);
  ASSERT_TRUE(read && read->next);
  EXPECT_EQ(read->next->ident, 2);
  // The chain read is 1, 2, 1 and then null. The last node 1 is a separate object from the first,
  // because the first has a next and this one has none.
  ASSERT_TRUE(read->next->next);
  EXPECT_EQ(read->next->next->ident, 1);
  EXPECT_EQ(read->next->next->next, nullptr);  // the loop back is left empty
}

}  // namespace
