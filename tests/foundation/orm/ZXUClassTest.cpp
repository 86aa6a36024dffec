// Model classes: classification of properties, the property map and the tables built from it.
#include "OrmFixture.h"
#include "foundation/orm/ZXUPorperty.h"

namespace {

using ZXUClassTest = OrmTest;

// Each row pairs a property attribute text with the number of the kind it must get. Texts without
// the leading T, the empty text and a bare "T@" with no class name all land on 18, as do types the
// classifier does not map. A quoted class that has no kind of its own gets 12, so NSMutableArray
// is classed with Person and not with NSArray, which is 13.
TEST(ZXUPorperty, ClassifiesAttributeTexts) {
  const struct {
    const char* attributes;
    int kind;
  } cases[] = {
      {"Ti", 0},
      {"TI", 0},
      {"Ts", 2},
      {"TS", 2},
      {"Tl", 3},
      {"TQ", 3},
      {"Tq", 3},
      {"Tf", 5},
      {"Td", 6},
      {"TB", 18},
      {"Tc", 18},
      {"T^i", 18},
      {"T{CGRect=}", 18},
      {"T@", 18},
      {"i", 18},
      {"", 18},
      {"T@\"NSString\"", 7},
      {"T@\"NSDate\"", 10},
      {"T@\"NSNumber\"", 11},
      {"T@\"NSArray\"", 13},
      {"T@\"NSDictionary\"", 14},
      {"T@\"NSMutableArray\"", 12},
      {"T@\"Person\",&,N", 12},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZXUPorperty::typeOfProperty(c.attributes), c.kind) << c.attributes;
  // The class name is what stands between the quotes; the flags after the closing quote are
  // dropped. A type without quotes has no name, which is nullopt and not an empty string.
  EXPECT_EQ(ZXUPorperty::classNameOfProperty("T@\"Person\",&"), "Person");
  EXPECT_EQ(ZXUPorperty::classNameOfProperty("Tq"), std::nullopt);
}

// The whole statement is compared, so column order, spacing and line breaks are all part of the
// expectation. A single primary key is written inline on its own column.
TEST_F(ZXUClassTest, CreateTableTextFollowsThePropertyMap) {
  EXPECT_EQ(Book::zxuClass().assembleCreateTable("Book"),
            "CREATE TABLE IF NOT EXISTS \"Book\" ( "
            "\n\"ident\" INTEGER PRIMARY KEY DEFAULT 0, "
            "\n\"price\" REAL DEFAULT 0, "
            "\n\"title\" TEXT DEFAULT '', "
            "\n\"born\" INTEGER DEFAULT 0, "
            "\n\"tags\" TEXT DEFAULT '[]', "
            "\n\"extra\" TEXT DEFAULT '{}', "
            "\n\"owner\" TEXT DEFAULT NULL, "
            "\n\"readers\" TEXT DEFAULT '[]', "
            "\n\"count\" INTEGER DEFAULT 0)");
  // With two primary keys neither column can carry the inline clause, so the key moves into one
  // clause after the last column.
  EXPECT_EQ(Seat::zxuClass().assembleCreateTable("Seat"),
            "CREATE TABLE IF NOT EXISTS \"Seat\" ( "
            "\n\"row\" INTEGER DEFAULT 0, \n\"place\" INTEGER DEFAULT 0, \n\"holder\" TEXT DEFAULT '' "
            ",primary key(\"row\",\"place\"))");
  // The table name is an argument and need not match the class name. Auto-increment is added to
  // the inline key clause.
  EXPECT_EQ(Ticket::zxuClass().assembleCreateTable("tickets"),
            "CREATE TABLE IF NOT EXISTS \"tickets\" ( "
            "\n\"number\" INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 0, \n\"seat\" TEXT DEFAULT '')");
  // The index name is derived from the table name, and its columns keep the order of the list
  // passed in: holder comes before row here, although the table declares row first.
  EXPECT_EQ(Seat::zxuClass().assembleCreateIndex("Seat", {"holder", "row"}),
            "CREATE INDEX IF NOT EXISTS \"idx_Seat\" ON \"Seat\" ( \"holder\", \"row\" )");
  // Names are identifiers, never text from elsewhere.
  EXPECT_EQ(Book::zxuClass().assembleCreateTable("Book; drop table x"), "");
}

// Entries added by hand must go in before mapRelation, which fills in only the names still absent.
// So "name" stays an integer entry although the member holds text. The map keeps insertion order:
// rank and name by hand, then Student's own school, then ident and age from the base class.
TEST_F(ZXUClassTest, MapsTheSubclassFirstAndKeepsEntriesAddedByHand) {
  const ZXUClass& cls = Student::zxuClass();
  // Asking for properties() does not trigger the mapping; it stays null until something has been
  // mapped.
  EXPECT_EQ(cls.properties(), nullptr);
  EXPECT_FALSE(cls.isRelationMapped());
  cls.mapProperty("rank", ZXUPropertyKindInteger, plat::Value(7));
  cls.mapProperty("name", ZXUPropertyKindInteger, plat::Value());  // by hand first: kept
  cls.mapRelation();
  ASSERT_TRUE(cls.isRelationMapped());

  std::vector<std::string> names;
  for (const auto& entry : *cls.properties())
    names.push_back(entry.propertyName);
  EXPECT_EQ(names, (std::vector<std::string>{"rank", "name", "school", "ident", "age"}));
  EXPECT_EQ(cls.properties()->find("name")->propertyType, ZXUPropertyKindInteger);
  EXPECT_EQ(cls.properties()->find("rank")->propertyDefaultvalue, plat::Value(7));
  // Inherited configuration, as class methods are.
  EXPECT_EQ(cls.primaryKeys(), (std::vector<std::string>{"ident"}));
  EXPECT_EQ(cls.defaultTableName(), "Student");

  // The subclass's own "name" is the one read and written.
  auto student = Student::create();
  student->setValueForKey("name", "Ann");
  EXPECT_EQ(student->name, "Ann");
  // Student declares a second "name" that hides the base member. The cast reaches the hidden one
  // and shows that the write by key left it unset.
  EXPECT_EQ(static_cast<Person&>(*student).name, std::nullopt);

  const auto& book = *Book::zxuClass().mappedProperties();
  for (const char* unstored : {"selected", "grade", "cache_", "note"})
    EXPECT_FALSE(book.contains(unstored)) << unstored;
  EXPECT_EQ(book.find("owner")->propertyClassName, "Person");
}

// The quoted class name given for widget is what decides its fate: it makes the property a
// reference, and the named class is no model.
struct Loose : ZXUModel<Loose> {
  std::int64_t ident = 0;
  plat::Value widget;  // a class that is no model
  static ZXUClassBuilder<Loose> describe() {
    return ZXUClassBuilder<Loose>("Loose")
        .property("ident", &Loose::ident)
        .property("widget", &Loose::widget, "UIImage")
        .primaryKeys({"ident"});
  }
};

TEST_F(ZXUClassTest, ReferenceToAClassThatIsNoModelGetsNoColumn) {
  // Nothing has mapped Loose before this call, so mappedProperties() has to do the mapping itself
  // before it returns the map, unlike properties().
  EXPECT_FALSE(Loose::zxuClass().mappedProperties()->contains("widget"));
  EXPECT_TRUE(Loose::zxuClass().mappedProperties()->contains("ident"));
}

// AUTOINCREMENT on a text key: SQLite refuses the table.
struct Broken : ZXUModel<Broken> {
  std::optional<std::string> code;
  static ZXUClassBuilder<Broken> describe() {
    return ZXUClassBuilder<Broken>("Broken")
        .property("code", &Broken::code)
        .primaryKeys({"code"})
        .autoIncrement();
  }
};

// Whether a table counts as built is remembered per table name and database, not looked up in the
// file. The steps depend on their order: build, drop by plain SQL, build again, then query.
TEST_F(ZXUClassTest, BuildsATableOncePerDatabaseAndRetriesAFailedOne) {
  const ZXUClass& cls = Person::zxuClass();
  ASSERT_TRUE(cls.buildTableForTableName("people"));
  EXPECT_TRUE(cls.isTableBuiltForTableName("people"));
  // Dropped behind the mapper's back: a second build in this process does not create it again.
  ASSERT_TRUE(orm()->executeUpdate("drop table people"));
  // The answer is true because the first build is still remembered, yet the query that follows
  // fails, as no table was created.
  EXPECT_TRUE(cls.buildTableForTableName("people"));
  EXPECT_FALSE(orm()->executeQuery("select * from people"));

  // Another database gets its own.
  auto other = ZXUSQLiteORM::ormWithPath(sandbox.path("other.db"));
  EXPECT_FALSE(cls.isTableBuiltForTableName("people", *other));
  EXPECT_TRUE(cls.buildTableForTableName("people", *other));
  EXPECT_TRUE(other->executeQuery("select * from people"));

  // A failed build is not remembered as done, so a later call is free to try again.
  EXPECT_FALSE(Broken::zxuClass().buildTableForTableName("Broken"));
  EXPECT_FALSE(Broken::zxuClass().isTableBuiltForTableName("Broken"));
}

// create() is enough to have the table and its index in place; no save is needed first. The new
// object already knows its table and its database handle but still reports itself as invalidated.
TEST_F(ZXUClassTest, CreatingAnObjectBuildsItsTableAndIndex) {
  auto seat = Seat::create();
  EXPECT_TRUE(seat->isInvalidated());
  EXPECT_EQ(seat->tableName(), "Seat");
  EXPECT_EQ(seat->ZXUORM(), orm());
  // The index is looked up in SQLite's own schema table, so this checks the file and not the
  // mapper's memory.
  EXPECT_EQ(cell("select count(*) from sqlite_master where type = 'index' and name = 'idx_Seat'"),
            plat::Value(1));
  EXPECT_EQ(Ticket::create()->tableName(), "tickets");

  // A refused name returns false and leaves the previous one in force, so the object keeps
  // pointing at "Seat" after both attempts.
  EXPECT_FALSE(seat->setTableName(""));
  EXPECT_FALSE(seat->setTableName("x\"; drop table Seat; --"));
  EXPECT_EQ(seat->tableName(), "Seat");
  EXPECT_TRUE(seat->setTableName("Seat2"));
  EXPECT_EQ(count("Seat2"), 0);
}

}  // namespace
