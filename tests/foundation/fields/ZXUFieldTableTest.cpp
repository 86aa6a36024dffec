/*
 * Checks that one chained declaration of a struct's members is enough to read and write JSON,
 * compare, copy and describe the struct, and map it to database rows. Most tests parse a literal
 * JSON text, read it into a struct through a table, and check the members along with the failure
 * the read reports. The tables are function-local statics, built on first use and then shared
 * read-only, so tests can run in any order. The last test skips the tables and feeds single values
 * straight to the kinds that convert them.
 */
#include "foundation/fields/ZXUFieldTable.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// The sample model mixes plain text, an unsigned count, a flag, an optional text, a raw value and
// a signed number, so one table covers several conversions. The text in tag_ is reached in two
// ways: directly as a column by postFields(), and through tag() and setTag() in the property test.
struct Post {
  std::string title;
  std::uint32_t replies = 0;
  bool pinned = false;
  std::optional<std::string> summary;  // unset until the server sends one, "" when it sends ""
  plat::Value extra;
  // The default of 7 differs from the 1 that a null gives, so a test can tell an absent member
  // from a null one.
  std::int32_t level = 7;

  std::string tag() const { return tag_; }
  // The added "#" leaves a trace, so a read that wrote tag_ directly instead of calling the setter
  // would show.
  void setTag(std::string tag) { tag_ = "#" + tag; }
  std::string tag_;
};

const ZXUFieldTable<Post>& postFields() {
  // Each column() belongs to the field declared just before it, and the column name may differ
  // from the JSON key, as with reply_count. Fields without column() (pinned, extra, level) exist
  // in JSON only, while the empty key makes tag_ a field of rows only. Declaration order also
  // fixes the order of the columns and of the cells.
  static const auto table = ZXUFieldTable<Post>("Post")
                                .field("title", &Post::title)
                                .column("title")
                                .field("replies", &Post::replies)
                                .column("reply_count")
                                .field("pinned", &Post::pinned)
                                .field("summary", &Post::summary)
                                .column("summary")
                                .field("extra", &Post::extra, zxu_field::Dictionary{})
                                .field("level", &Post::level, zxu_field::nullGives(zxu_field::Integer{}, 1))
                                .field("", &Post::tag_)
                                .column("tag");
  return table;
}

// A row of named cells, null for a column it lacks.
struct FakeRow {
  std::map<std::string, plat::Value, std::less<>> cells;
  const plat::Value& operator[](std::string_view column) const {
    // The operator returns a reference, so the null for a missing column has to outlive the call;
    // a local one would dangle.
    static const plat::Value null;
    // The transparent comparator std::less<> lets find() take the string_view without building a
    // std::string for it.
    const auto found = cells.find(column);
    return found == cells.end() ? null : found->second;
  }
};

TEST(ZXUFieldTableTest, ReadsWritesComparesAndDescribesFromOneDeclaration) {
  Post post;
  // Two inputs are deliberately off: pinned arrives as the number 1 and is written back as true,
  // and the undeclared key "unknown" is passed over without failing the read.
  ASSERT_TRUE(postFields().read(plat::Value::fromJSON(R"({"title":"Exams","replies":4,"pinned":1,
      "summary":"","extra":{"a":1},"level":2,"unknown":true})"),
                                post));
  EXPECT_EQ(post.title, "Exams");
  EXPECT_EQ(post.replies, 4u);
  EXPECT_TRUE(post.pinned);
  ASSERT_TRUE(post.summary.has_value());
  EXPECT_EQ(*post.summary, "");
  EXPECT_EQ(post.extra["a"].integerValue(), 1);
  EXPECT_EQ(post.level, 2);

  const plat::Value written = postFields().write(post);
  // The expected text is parsed and printed again, so both sides come from the same JSON writer
  // and spacing in the literal doesn't matter.
  EXPECT_EQ(written.toJSON(), plat::Value::fromJSON(R"({"title":"Exams","replies":4,"pinned":true,
      "summary":"","extra":{"a":1},"level":2})")
                                  .toJSON());
  Post again;
  ASSERT_TRUE(postFields().read(written, again));
  EXPECT_TRUE(postFields().equal(post, again));
  // Only summary changes, from "" to unset, so it alone must make the two records differ. The same
  // record then shows the unset text in the description below.
  again.summary.reset();
  EXPECT_FALSE(postFields().equal(post, again)) << "unset and empty differ";

  Post copy;
  postFields().copy(post, copy);
  EXPECT_TRUE(postFields().equal(post, copy));
  EXPECT_EQ(
      postFields().describe(again),
      R"(Post {title = "Exams"; replies = 4; pinned = true; summary = <unset>; extra = {"a":1}; level = 2})");
}

TEST(ZXUFieldTableTest, AbsentAndNullKeepFieldsAndAWrongMemberFailsTheRead) {
  Post post;
  // These values differ from the defaults, so a read that reset the members would be noticed.
  post.title = "kept";
  post.summary = "kept too";
  ASSERT_TRUE(postFields().read(plat::Value::fromJSON(R"({"title":null})"), post));
  EXPECT_EQ(post.title, "kept");
  EXPECT_EQ(post.summary, "kept too");
  EXPECT_EQ(post.level, 7) << "null gives its value only when the member is there";
  // Here the member is present and null, so nullGives supplies its 1 in place of the 7 held so
  // far.
  ASSERT_TRUE(postFields().read(plat::Value::fromJSON(R"({"level":null})"), post));
  EXPECT_EQ(post.level, 1);

  ZXUFieldFailure failure;
  // The 4 is in quotes, and text is not converted for a numeric field, so the read fails at
  // replies even though title was fine.
  EXPECT_FALSE(postFields().read(plat::Value::fromJSON(R"({"title":"new","replies":"4"})"), post, &failure));
  EXPECT_EQ(failure.key, "replies");
  EXPECT_EQ(failure.expected, "a whole number");
  // An array is no record at all, so no member is to blame and the key is empty. The failure
  // object is reused, so this also shows that the earlier "replies" is replaced.
  EXPECT_FALSE(postFields().read(plat::Value::fromJSON("[1]"), post, &failure));
  EXPECT_EQ(failure.key, "");

  Post fresh;
  const plat::Value written = postFields().write(fresh);
  EXPECT_FALSE(written.contains("summary")) << "an unset member is left out";
  EXPECT_FALSE(written.contains("")) << "a column-only field is not in the JSON";
}

// Members are found by key order but read, and judged, in declaration order.
TEST(ZXUFieldTableTest, MembersAreReadInDeclarationOrderWhateverTheirKeysOrder) {
  // Two members, b and again, are both filled from the key "b".
  struct Pair {
    std::string b, ab, a, again;
    std::int32_t z = 0;
  };
  static const auto table = ZXUFieldTable<Pair>("Pair")
                                .field("b", &Pair::b)
                                .field("z", &Pair::z)
                                .field("ab", &Pair::ab)
                                .field("a", &Pair::a)
                                .field("b", &Pair::again);
  Pair pair;
  // The undeclared keys "0", "aa" and "c" sort before, between and among the declared ones, so a
  // lookup that walks sorted keys has to step over them without losing its place.
  ASSERT_TRUE(
      table.read(plat::Value::fromJSON(R"({"0":1,"a":"1","aa":2,"ab":"2","b":"3","c":4,"z":5})"), pair));
  EXPECT_EQ(pair.a, "1");
  EXPECT_EQ(pair.ab, "2");
  EXPECT_EQ(pair.b, "3");
  EXPECT_EQ(pair.again, "3") << "two fields may read one key";
  EXPECT_EQ(pair.z, 5);

  Pair partial;
  ZXUFieldFailure failure;
  // Both z and ab are wrong. By key, ab would come first; by declaration z does, so z is reported.
  // What was read before the failure stays in the struct: b holds "y", while a, declared later,
  // keeps its default.
  EXPECT_FALSE(table.read(plat::Value::fromJSON(R"({"a":"x","b":"y","z":"no","ab":7})"), partial, &failure));
  EXPECT_EQ(failure.key, "z") << "the first wrong member as declared, not as sorted";
  EXPECT_EQ(partial.b, "y");
  EXPECT_EQ(partial.a, "") << "a member declared after the wrong one is not read";
}

TEST(ZXUFieldTableTest, ARecordWithoutARequiredMemberIsNoRecordOfTheModel) {
  struct Row {
    std::int64_t id = 0;
    std::string name;
  };
  // The call to required() applies to the field before it, so id must be present and not null,
  // while name may be either absent or null.
  static const auto table =
      ZXUFieldTable<Row>("Row").field("id", &Row::id).required().field("name", &Row::name);
  EXPECT_EQ(table.requiredKeys(), std::vector<std::string>{"id"});
  const struct {
    const char* json;
    bool reads;
    const char* failedKey;
  } cases[] = {
      {R"({"id": 3})", true, ""},
      {R"({"id": 3, "name": null})", true, ""},
      {R"({"name": "x"})", false, "id"},  // a wrapper, or a record of another model
      {R"({"id": null, "name": "x"})", false, "id"},
      {R"({"id": "3", "name": "x"})", false, "id"},  // of the wrong kind, as any member
      {R"({})", false, "id"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // A new failure and row for each case, so a key left by an earlier case can't make a later one
    // pass. On success the key stays empty, which is what failedKey "" checks.
    ZXUFieldFailure failure;
    Row row;
    EXPECT_EQ(table.read(plat::Value::fromJSON(c.json), row, &failure), c.reads);
    EXPECT_EQ(failure.key, c.failedKey);
  }
  // The first record is good, but the second lacks its id, and that is enough to lose the whole
  // array.
  EXPECT_FALSE(table.fromJSONArray(plat::Value::fromJSON(R"([{"id": 1}, {"name": "no id"}])")));
}

TEST(ZXUFieldTableTest, AnArrayOfRecordsReadsWholeOrNotAtAllUpToItsBound) {
  const auto rows = plat::Value::fromJSON(R"([{"title":"a"},{"title":"b"},{"title":"c"}])");
  const auto all = postFields().fromJSONArray(rows);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 3u);
  EXPECT_EQ(all->at(2).title, "c");
  // The bound of 2 cuts the three records to the first two and does not count as a failure.
  const auto bounded = postFields().fromJSONArray(rows, nullptr, 2);
  ASSERT_TRUE(bounded);
  EXPECT_EQ(bounded->size(), 2u);

  ZXUFieldFailure failure;
  // The fault lies in the second record, and the failure names the member only, not the position
  // in the array.
  EXPECT_FALSE(
      postFields().fromJSONArray(plat::Value::fromJSON(R"([{"title":"a"},{"replies":"x"}])"), &failure));
  EXPECT_EQ(failure.key, "replies");
  EXPECT_FALSE(postFields().fromJSONArray(plat::Value::fromJSON("[1]"), &failure));
  // An empty array gives a present but empty list, which callers can tell from the missing result
  // of a failed read.
  const auto none = postFields().fromJSONArray(plat::Value::fromJSON("[]"));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

TEST(ZXUFieldTableTest, RowsUseTheDeclaredColumns) {
  const auto& table = postFields();
  EXPECT_EQ(table.columns(), (std::vector<std::string>{"title", "reply_count", "summary", "tag"}));
  // Extra columns follow the declared ones and get their own placeholder: four columns and
  // updatetime make five marks.
  EXPECT_EQ(table.insertStatement("INSERT OR REPLACE INTO posts", {"updatetime"}),
            "INSERT OR REPLACE INTO posts(title,reply_count,summary,tag,updatetime) values(?,?,?,?,?)");

  // The first list names the key columns, which go to the condition, and the second names columns
  // to leave out. Of title, reply_count, summary and tag only reply_count is left to set.
  EXPECT_EQ(table.updateStatement("posts", {"title", "tag"}, {"summary"}),
            "UPDATE posts SET reply_count=? where title=? AND tag=?");
  Post keyed;
  keyed.title = "t";
  keyed.replies = 2;
  keyed.tag_ = "g";
  // Values come in the order of the marks in updateStatement, first those to set and then the
  // keys: 2, "t", "g". Pass both calls the same lists, or values are bound to the wrong marks.
  const auto bound = table.updateCells(keyed, {"title", "tag"}, {"summary"});
  ASSERT_EQ(bound.size(), 3u);
  EXPECT_EQ(bound[0].integerValue(), 2);
  EXPECT_EQ(bound[1].stringValue(), "t");
  EXPECT_EQ(bound[2].stringValue(), "g");

  // The row has no summary cell, so FakeRow answers null for it.
  FakeRow row{{{"title", plat::Value("Exams")}, {"reply_count", plat::Value(4)}, {"tag", plat::Value("x")}}};
  Post post = table.fromRow(row);
  EXPECT_EQ(post.title, "Exams");
  EXPECT_EQ(post.replies, 4u);
  EXPECT_FALSE(post.summary.has_value()) << "NULL reads as unset";
  EXPECT_EQ(post.tag_, "x");

  post.summary = "";
  // Cells line up with columns(), so index 1 is reply_count and index 2 is summary.
  const auto cells = table.cells(post);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[1].integerValue(), 4);
  EXPECT_TRUE(cells[2].isString()) << "an empty text is stored, not NULL";
  post.summary.reset();
  EXPECT_TRUE(table.cells(post)[2].isNull());
}

TEST(ZXUFieldTableTest, PropertiesGoThroughTheModelsAccessors) {
  static const auto table =
      ZXUFieldTable<Post>("Post").property<std::string>("tag", &Post::tag, &Post::setTag);
  Post post;
  // The setter turns "exam" into "#exam" and the getter returns it unchanged, so write() gives
  // "#exam". Reading that back would add a second "#": such a property does not survive a round
  // trip unless its accessors undo each other.
  ASSERT_TRUE(table.read(plat::Value::fromJSON(R"({"tag":"exam"})"), post));
  EXPECT_EQ(post.tag(), "#exam");
  EXPECT_EQ(table.write(post)["tag"].stringValue(), "#exam");
}

// Each kind against the values that matter: what it reads and what it refuses.
struct Place {
  std::optional<std::string> city;
  std::uint32_t floor = 0;
  // Visit names only the type Place in its own declaration, not this table.
  static const ZXUFieldTable<Place>& fields() {
    static const auto table =
        ZXUFieldTable<Place>("Place").field("city", &Place::city).field("floor", &Place::floor);
    return table;
  }
};

struct Visit {
  std::optional<std::string> note;  // written as null while unset
  double score = 0;
  std::optional<Place> place;  // left out while unset
  std::vector<Place> stops;
  std::vector<std::uint64_t> guests;
  static const ZXUFieldTable<Visit>& fields() {
    using namespace zxu_field;
    // The kinds are passed explicitly for nested records, lists and the null-writing text; score
    // is left to the default for its type. The kind inside listOf() is applied to the elements.
    static const auto table = ZXUFieldTable<Visit>("Visit")
                                  .field("note", &Visit::note, unsetAsNull(Text{}))
                                  .field("score", &Visit::score)
                                  .field("place", &Visit::place, Model<Place>{})
                                  .field("stops", &Visit::stops, ModelList<Place>{})
                                  .field("guests", &Visit::guests, listOf(Number{}));
    return table;
  }
};

TEST(ZXUFieldTableTest, NestedRecordsAndArraysReadWholeAndUnsetTextsCanBeWrittenAsNull) {
  const auto& table = Visit::fields();
  // The second guest is 2^64 - 1, which a double can't hold exactly, so it shows that whole
  // numbers aren't passed through one. The null floor leaves the default 0, and the whole number 2
  // is accepted for a double.
  auto visit = table.fromJSON(plat::Value::fromJSON(
      R"({"score": 2, "place": {"city": "Hangzhou", "floor": null}, "stops": [{"floor": 3}], "guests": [7, 18446744073709551615]})"));
  ASSERT_TRUE(visit);
  EXPECT_EQ(visit->score, 2.0);
  ASSERT_TRUE(visit->place);
  EXPECT_EQ(visit->place->city, "Hangzhou");
  ASSERT_EQ(visit->stops.size(), 1u);
  EXPECT_EQ(visit->stops[0].floor, 3u);
  EXPECT_EQ(visit->guests, (std::vector<std::uint64_t>{7, 18446744073709551615ull}));

  // One member of the wrong kind anywhere inside fails the read.
  ZXUFieldFailure failure;
  for (const char* wrong : {R"({"place": {"floor": "x"}})", R"({"stops": [{"floor": 1}, 2]})",
                            R"({"guests": [1, null]})", R"({"score": true})", R"({"stops": {}})"}) {
    EXPECT_FALSE(table.fromJSON(plat::Value::fromJSON(wrong), &failure)) << wrong;
  }
  // The failure is that of the last text in the loop, where stops is an object. A case added after
  // it would change what these two lines see.
  EXPECT_EQ(failure.key, "stops");
  EXPECT_EQ(failure.expected, "an array");

  Visit empty;
  const plat::Value written = table.write(empty);
  EXPECT_TRUE(written.contains("note"));
  EXPECT_TRUE(written["note"].isNull());
  EXPECT_FALSE(written.contains("place"));
  EXPECT_EQ(written["stops"], plat::Value::array());
  // Only floor is set in this place, so the nested record too leaves out its unset city.
  empty.place = Place{std::nullopt, 2};
  EXPECT_EQ(table.write(empty)["place"], plat::Value::fromJSON(R"({"floor": 2})"));
  EXPECT_EQ(table.fromJSON(table.write(*visit))->guests, visit->guests);
  EXPECT_TRUE(table.equal(*table.fromJSON(table.write(*visit)), *visit));
}

TEST(ZXUFieldKindsTest, EachKindReadsItsValuesAndRefusesTheRest) {
  using namespace zxu_field;
  struct Case {
    const char* json;
    std::function<std::optional<std::string>(const plat::Value&)> read;  // nothing when refused
    std::optional<std::string> expected;
  };
  // Binds a kind to an output of the wanted type and returns a reader that gives the result as
  // text, so kinds with different outputs fit one list of cases. The lambda is mutable because
  // read() writes to its captured copy of out.
  const auto as = [](auto kind, auto out) {
    return [kind, out](const plat::Value& v) mutable -> std::optional<std::string> {
      // The kind's read() gives something that tests true on failure, the reverse of the table's
      // read().
      if (kind.read(v, out)) return std::nullopt;
      // The branches are chosen at compile time because std::to_string accepts neither a string
      // nor a plat::Value. A bool goes through it as an int, hence "0" and "1" for flags.
      if constexpr (std::is_same_v<decltype(out), std::string>)
        return out;
      else if constexpr (std::is_same_v<decltype(out), plat::Value>)
        return out.toJSON();
      else
        return std::to_string(out);
    };
  };
  const std::string s;
  // Many numbers sit right at a limit: 4294967296 is 2^32, one past 32 unsigned bits, and
  // 2147483648 is 2^31, one past 32 signed bits. Number cuts the fraction before it matters for
  // the range, so 65535.9 fits 16 bits and 65536.5 does not. Integer refuses 2.0 where Number
  // would cut it.
  const Case cases[] = {
      {R"("a")", as(Text{}, s), "a"},
      {"1", as(Text{}, s), std::nullopt},
      {"12", as(TextOrNumber{}, s), "12"},
      {"true", as(TextOrNumber{}, s), std::nullopt},
      {"true", as(TextOrNumber{true}, s), plat::Value(true).stringValue()},
      {"18446744073709551615", as(IntegerText{}, s), "18446744073709551615"},
      {"-3", as(IntegerText{}, s), "-3"},
      {"1.5", as(IntegerText{}, s), std::nullopt},
      {"[1]", as(AnyText{}, s), "[1]"},
      {"2.9", as(Number{}, std::uint32_t{}), "2"},
      {"-1", as(Number{}, std::uint64_t{}), std::nullopt},
      {"4294967296", as(Number{}, std::uint32_t{}), std::nullopt},
      {"true", as(Number{}, std::int64_t{}), std::nullopt},
      {"true", as(Number{true}, std::int64_t{}), "1"},
      // Past 64 bits a number is refused, never clamped; a fraction within range is cut.
      {"184467440737095516160000", as(Number{}, std::uint64_t{}), std::nullopt},
      {"184467440737095516160000", as(Number{}, std::int64_t{}), std::nullopt},
      {"-184467440737095516160000", as(Number{}, std::int64_t{}), std::nullopt},
      {"9223372036854775808.0", as(Number{}, std::int64_t{}), std::nullopt},
      {"18446744073709551616.0", as(Number{}, std::uint64_t{}), std::nullopt},
      {"-2.5", as(Number{}, std::int64_t{}), "-2"},
      {"65535.9", as(Number{}, std::uint16_t{}), "65535"},
      {"65536.5", as(Number{}, std::uint16_t{}), std::nullopt},
      {"18446744073709551615", as(Integer{}, std::uint64_t{}), "18446744073709551615"},
      {"-1", as(Integer{}, std::uint64_t{}), std::nullopt},
      {"2.0", as(Integer{}, std::int32_t{}), std::nullopt},
      {"2147483648", as(Integer{}, std::int32_t{}), std::nullopt},
      {"18446744073709551615", as(Integer{}, std::int64_t{}), std::nullopt},
      {"0", as(Flag{}, false), "0"},
      {"true", as(Flag{}, false), "1"},
      {"0.5", as(Flag{}, false), std::nullopt},
      {"0.5", as(NumberFlag{}, false), "1"},
      {R"("1")", as(NumberFlag{}, false), std::nullopt},
      {R"({"a":1})", as(Dictionary{}, plat::Value()), R"({"a":1})"},
      {"[]", as(Dictionary{}, plat::Value()), std::nullopt},
  };
  for (const auto& c : cases) {
    // The text is wrapped in an array so that a bare number or flag is parsed as a member. The
    // result is held by value because the parsed array is a temporary that ends with this
    // statement.
    const plat::Value member = plat::Value::fromJSON(std::string("[") + c.json + "]").arrayItems().front();
    EXPECT_EQ(c.read(member), c.expected) << c.json;
  }
}

}  // namespace
