// Predicates: formats, in-memory evaluation and translation into SQL.
#include <gtest/gtest.h>

#include "foundation/orm/ZXUPredicate.h"
#include "foundation/orm/ZXUSystemLog.h"

namespace {

// EXPECT_TRUE does not stop the test, so a format that fails to parse still needs something to
// return. The constant false predicate avoids dereferencing an empty optional, and the recorded
// failure carries the parser's message.
ZXUPredicate parse(const std::string& format, const std::vector<plat::Value>& arguments = {}) {
  plat::Error error;
  auto predicate = ZXUPredicate::predicateWithFormat(format, arguments, &error);
  EXPECT_TRUE(predicate) << format << ": " << error;
  return predicate ? *predicate : ZXUPredicate::constant(false);
}

// Collects log lines for as long as it lives. The sink holds a pointer to this object, so the
// destructor must take it out again before lines is gone; a second capture alive at the same time
// would replace the first one's sink.
class LogCapture {
 public:
  LogCapture() {
    ZXUSystemLog::setSinkForTesting([this](const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { ZXUSystemLog::setSinkForTesting({}); }
  std::vector<std::string> lines;
};

TEST(ZXUPredicateSQL, TranslatesComparisonsAndCompounds) {
  // Constants become placeholders, and their values are listed from left to right. Relaxed means
  // that the SQL may select too many rows but never too few, with the rest filtered in memory.
  // That is why a NOT around a relaxed part becomes 1 as a whole: negating "(1) AND age > 3" would
  // drop a row with age 5 whose owner is not x, although the predicate accepts it. Comparisons
  // with nil bind nothing and turn into IS NULL or IS NOT NULL.
  const struct {
    std::string format;
    std::string text;
    std::vector<plat::Value> values;
    bool relaxed;
  } cases[] = {
      {"age > 18", "\"age\"  >  ?", {18}, false},
      {"age <= 2.5", "\"age\"  <=  ?", {2.5}, false},
      {"name != 'x'", "\"name\"  !=  ?", {"x"}, false},
      {"name == nil", "\"name\"  IS  NULL", {}, false},
      {"name != nil", "\"name\"  IS NOT  NULL", {}, false},
      {"age < nil", "\"age\"  IS NOT  NULL", {}, false},
      {"id IN {1, 2, 3}", "\"id\"  IN  (?, ? , ? )", {1, 2, 3}, false},
      {"id IN {}", "\"id\"  IN  ()", {}, false},
      {"id IN nil", "\"id\"  IS  NULL", {}, false},
      {"a == 1 AND (b == 2 OR c == 3)",
       "(\"a\"  =  ?) AND ((\"b\"  =  ?) OR (\"c\"  =  ?))",
       {1, 2, 3},
       false},
      {"NOT (a == 1)", "NOT (\"a\"  =  ?)", {1}, false},
      {"a == 1 OR NOT b == 2 AND c == 3",
       "(\"a\"  =  ?) OR ((NOT (\"b\"  =  ?)) AND (\"c\"  =  ?))",
       {1, 2, 3},
       false},
      {"a == b", "\"a\"  =  \"b\"", {}, false},
      // Key paths SQL cannot name select every row and are applied in memory.
      {"owner.name == 'x' AND age > 3", "(1) AND (\"age\"  >  ?)", {3}, true},
      {"owner.name == 'x'", "1", {}, true},
      {"owner.name == nil", "1", {}, true},
      {"NOT (owner.name == 'x')", "1", {}, true},
      {"NOT (owner.name == 'x' AND age > 3) AND age < 9", "(1) AND (\"age\"  <  ?)", {9}, true},
      {"owner.name == 'x' OR age > 3", "(1) OR (\"age\"  >  ?)", {3}, true},
      {"age IN tags", "1", {}, true},
  };
  for (const auto& c : cases) {
    const auto condition = parse(c.format).translateToSQL();
    // This has to be an ASSERT, because the lines below dereference the condition.
    ASSERT_TRUE(condition) << c.format;
    EXPECT_EQ(condition->text, c.text) << c.format;
    EXPECT_EQ(condition->values, c.values) << c.format;
    EXPECT_EQ(condition->relaxed, c.relaxed) << c.format;
  }
}

TEST(ZXUPredicateSQL, EmptyCompoundsAndDatesAndUnknownColumns) {
  // An empty AND holds for every row and an empty OR for none, the usual neutral elements, so
  // neither leaves an empty condition in the SQL.
  EXPECT_EQ(ZXUPredicate::andPredicate({}).translateToSQL()->text, "(TRUE)");
  EXPECT_EQ(ZXUPredicate::orPredicate({}).translateToSQL()->text, "(FALSE)");

  // A date is bound as whole seconds, the unit date columns hold.
  const auto date =
      ZXUPredicate::comparison("born", ZXUPredicate::GreaterThan, plat::Date{4102444800.9}).translateToSQL();
  // The fraction .9 is cut off, not rounded up. The expected value needs the LL suffix's width, as
  // it does not fit into a signed 32-bit integer.
  EXPECT_EQ(date->values, (std::vector<plat::Value>{4102444800LL}));
  // Dates inside a list are converted one by one, so 1.5 and 2 are bound as 1 and 2.
  const auto list =
      parse("born IN %@", {plat::Value::array({plat::Date{1.5}, plat::Date{2}})}).translateToSQL();
  EXPECT_EQ(list->values, (std::vector<plat::Value>{1, 2}));

  // Only the columns the caller accepts are named; the rest are left to memory.
  const auto filtered =
      parse("age > 3 AND nickname == 'x'").translateToSQL([](std::string_view c) { return c == "age"; });
  EXPECT_EQ(filtered->text, "(\"age\"  >  ?) AND (1)");
  EXPECT_TRUE(filtered->relaxed);

  std::vector<plat::Value> values;
  bool shouldBreak = false;
  // This variant returns the text alone and hands the values back through the argument; the flag
  // stays false when the translation succeeds.
  EXPECT_EQ(parse("age > 18").translateToSQLWithValues(values, shouldBreak), "\"age\"  >  ?");
  EXPECT_EQ(values, (std::vector<plat::Value>{18}));
  EXPECT_FALSE(shouldBreak);
}

// One part that cannot be translated makes the whole predicate fail, unlike a key path, which only
// relaxes it. In the compound row the message quotes just the CONTAINS part, not the AND around
// it.
TEST(ZXUPredicateSQL, WhatCannotBeTranslatedSaysWhy) {
  const struct {
    std::string format;
    std::string message;
  } cases[] = {
      {"name BEGINSWITH 'a'",
       "<ERROR> NSPredicate not supported operation type. Type: 8 Predicate: name BEGINSWITH \"a\""},
      {"name LIKE 'a*'",
       "<ERROR> NSPredicate not supported operation type. Type: 7 Predicate: name LIKE \"a*\""},
      {"age > 1 AND name CONTAINS 'a'",
       "<ERROR> NSPredicate not supported operation type. Type: 99 Predicate: name CONTAINS \"a\""},
      {"SELF == 1", "<ERROR> didn't understand predicate: SELF == 1"},
      {"age == $limit", "<ERROR> didn't understand predicate: age == $limit"},
      {"TRUEPREDICATE", "<ERROR> didn't understand predicate: TRUEPREDICATE"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each row keeps earlier messages out of the comparison, which expects
    // exactly one line.
    LogCapture log;
    EXPECT_FALSE(parse(c.format).translateToSQL()) << c.format;
    EXPECT_EQ(log.lines, (std::vector<std::string>{c.message})) << c.format;
  }
}

// A missing key behaves like nil: it equals nil, differs from 3, and is not less than 3. A key
// path that runs on into a text, as owner.name.first does, compares as false and raises no error.
// Dates are compared in whole seconds, so 100.4 equals 100.9, as both count as 100, and lies
// before 101.
TEST(ZXUPredicate, EvaluatesInMemory) {
  const plat::Value object = plat::Value::dictionary({
      {"age", 7},
      {"name", "Anna"},
      {"born", plat::Date{100.4}},
      {"tags", plat::Value::array({"a", "b"})},
      {"owner", plat::Value::dictionary({{"name", "x"}})},
  });
  const struct {
    std::string format;
    std::vector<plat::Value> arguments;
    bool result;
  } cases[] = {
      {"age > 5", {}, true},
      {"age >= 7.5", {}, false},
      {"age == '7'", {}, false},  // text is no number
      {"name == 'Anna' && age < 10", {}, true},
      {"name == 'Bob' || !(age == 7)", {}, false},
      {"missing == nil", {}, true},
      {"missing < 3", {}, false},
      {"missing != 3", {}, true},
      {"owner.name == 'x'", {}, true},
      {"owner.name.first == 'x'", {}, false},
      {"age IN {1, 7}", {}, true},
      {"'b' IN tags", {}, true},
      {"tags CONTAINS 'c'", {}, false},
      {"name BEGINSWITH 'An' AND name ENDSWITH 'na'", {}, true},
      {"name LIKE 'A?n*'", {}, true},
      {"name MATCHES '[A-Z][a-z]+'", {}, true},
      {"age BETWEEN {7, 9}", {}, true},
      {"born == %@", {plat::Date{100.9}}, true},  // whole seconds
      {"born < %@", {plat::Date{101}}, true},
      {"%K == %@", {"name", "Anna"}, true},
      {"TRUEPREDICATE", {}, true},
      {"FALSEPREDICATE OR age = 7", {}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse(c.format, c.arguments).evaluateWithObject(object), c.result) << c.format;
  }
}

// Each text breaks off or goes wrong at a different point: nothing at all, no right side, no
// operator, an open parenthesis or quote, a placeholder without an argument, a dangling AND and an
// unknown operator. Every refusal must also fill in the error.
TEST(ZXUPredicate, RefusesFormatsThatDoNotParse) {
  for (const char* format :
       {"", "age >", "age 5", "(age > 5", "age > 'open", "age > %@", "a == 1 AND", "age ~ 3"}) {
    plat::Error error;
    EXPECT_FALSE(ZXUPredicate::predicateWithFormat(format, {}, &error)) << format;
    EXPECT_FALSE(error.empty()) << format;
  }
  // Arguments have to match the placeholders exactly. The error pointer may be left out.
  EXPECT_FALSE(ZXUPredicate::predicateWithFormat("age > 5", {1}));  // an argument too many
  // The printed form is normalised: text gets double quotes, and a compound nested in another gets
  // its own parentheses, here around the NOT.
  EXPECT_EQ(parse("a == 1 AND (b == 'x' OR NOT c == nil)").predicateFormat(),
            "a == 1 AND (b == \"x\" OR (NOT c == nil))");
}

}  // namespace
