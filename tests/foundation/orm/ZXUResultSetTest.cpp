// Result sets: positions, filtering, sorting and aggregates.
#include "OrmFixture.h"
#include "foundation/orm/ZXUPredicate.h"

namespace {

// One property of each number width the aggregates tell apart.
struct Sample : ZXUModel<Sample> {
  std::int64_t big = 0;
  std::uint32_t small = 0;
  double real = 0;
  float single = 0;
  bool flag = false;
  plat::Value boxed;
  std::optional<std::string> label;
  static ZXUClassBuilder<Sample> describe() {
    return ZXUClassBuilder<Sample>("Sample")
        .property("big", &Sample::big)
        .property("small", &Sample::small)
        .property("real", &Sample::real)
        .property("single", &Sample::single)
        .property("flag", &Sample::flag)
        .property("boxed", &Sample::boxed, "NSNumber")
        .property("label", &Sample::label);
  }
};

// Objects are made directly and not through create(), so these tests need no database. A negative
// big is stored as 0 in small, which is unsigned; this is why the two properties have different
// sums further down.
std::shared_ptr<Sample> sample(std::int64_t big, double real, std::string label = "") {
  auto s = std::make_shared<Sample>();
  s->big = big;
  s->small = static_cast<std::uint32_t>(big < 0 ? 0 : big);
  s->real = real;
  s->single = static_cast<float>(real);
  s->label = std::move(label);
  return s;
}

// The set holds pointers to the base class, so the vector is converted element by element; the
// objects themselves stay shared with the caller.
ZXUResultSet setOf(std::vector<std::shared_ptr<Sample>> samples) {
  return ZXUResultSet(std::vector<std::shared_ptr<ZXUObject>>(samples.begin(), samples.end()));
}

// Reduces a set to its big values in order, so a test can check content and sequence in one
// comparison.
std::vector<std::int64_t> bigs(const ZXUResultSet& set) {
  std::vector<std::int64_t> out;
  for (std::size_t i = 0; i < set.count(); ++i)
    out.push_back(set.objectAt<Sample>(i)->big);
  return out;
}

// Without objects there is nothing to take a kind from, so sums and averages are null and not 0.
// Even index 0 is answered with null.
TEST(ZXUResultSet, EmptySetAnswersNothing) {
  const ZXUResultSet empty;
  EXPECT_EQ(empty.count(), 0u);
  EXPECT_EQ(empty.objectClassName(), std::nullopt);
  EXPECT_EQ(empty.firstObject(), nullptr);
  EXPECT_EQ(empty.lastObject(), nullptr);
  EXPECT_EQ(empty[0], nullptr);
  EXPECT_EQ(empty.minOfProperty("big"), nullptr);
  EXPECT_EQ(empty.maxOfProperty("big"), nullptr);
  EXPECT_TRUE(empty.sumOfProperty("big").isNull());
  EXPECT_TRUE(empty.averageOfProperty("big").isNull());
  EXPECT_EQ(empty.indexOfObjectWhere("big > 0"), ZXUNotFound);
  // The marker is the largest signed 64-bit value, not the largest size_t, so results must be
  // compared with the constant and not with -1.
  EXPECT_EQ(ZXUNotFound, static_cast<std::size_t>(INT64_MAX));
}

TEST(ZXUResultSet, AggregatesInTheKindOfTheFirstValue) {
  const auto set = setOf({sample(-4, 1.5), sample(2, 2.0), sample(5, 0.25)});
  EXPECT_EQ(set.minOfProperty("big"), set[0]);
  EXPECT_EQ(set.maxOfProperty("big"), set[2]);
  // For big the sum is -4 + 2 + 5 = 3. For small it is 0 + 2 + 5 = 7, and the average 7 / 3 is cut
  // to 2 because the kind is an integer. Floating kinds keep their fraction: 3.75 / 3 = 1.25. A
  // flag or a text is no number here and gives null for both.
  const struct {
    const char* property;
    plat::Value sum;
    plat::Value average;
  } cases[] = {
      {"big", plat::Value(3), plat::Value(1)},  // truncated
      {"small", plat::Value(7), plat::Value(2)},        {"real", plat::Value(3.75), plat::Value(1.25)},
      {"single", plat::Value(3.75), plat::Value(1.25)}, {"flag", plat::Value(), plat::Value()},
      {"label", plat::Value(), plat::Value()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(set.sumOfProperty(c.property), c.sum) << c.property;
    EXPECT_EQ(set.averageOfProperty(c.property), c.average) << c.property;
  }
  EXPECT_EQ(ZXUResultSet::numberKindOfObject(*set[0], "small"), ZXUResultSet::UInt32);
  EXPECT_EQ(ZXUResultSet::numberKindOfObject(*set[0], "single"), ZXUResultSet::Float);

  // Ties keep the earliest object; a boxed number sums in its own kind, a missing one as 0.
  const auto ties = setOf({sample(1, 0), sample(1, 0), sample(0, 0)});
  // The first box holds 2.5, so the sum is a floating one: 2.5 + 1 + 0 for the object without a
  // box.
  ties.objectAt<Sample>(0)->boxed = plat::Value(2.5);
  ties.objectAt<Sample>(1)->boxed = plat::Value(1);
  EXPECT_EQ(ties.maxOfProperty("big"), ties[0]);
  EXPECT_EQ(ties.sumOfProperty("boxed"), plat::Value(3.5));
}

TEST(ZXUResultSet, FiltersAndSortsIntoNewSets) {
  const auto set = setOf({sample(3, 0, "c"), sample(1, 0, "a"), sample(2, 0, "b"), sample(9, 0, "a")});
  EXPECT_EQ(bigs(set.sortedResultsUsingProperty("big", false)), (std::vector<std::int64_t>{9, 3, 2, 1}));
  // Sorting returned a new set; the order of the original is unchanged.
  EXPECT_EQ(bigs(set), (std::vector<std::int64_t>{3, 1, 2, 9}));
  // The second descriptor decides only among equal labels: the two objects labelled "a" come out
  // as 9 before 1, then "b" and "c" follow.
  EXPECT_EQ(bigs(set.sortedResultsUsingDescriptors({{"label", true}, {"big", false}})),
            (std::vector<std::int64_t>{9, 1, 2, 3}));
  EXPECT_EQ(bigs(set.objectsWhere("big > 1")), (std::vector<std::int64_t>{3, 2, 9}));
  EXPECT_EQ(set.indexOfObjectWhere("label == 'a'"), 1u);
  EXPECT_EQ(set.indexOfObjectWhere("label == 'z'"), ZXUNotFound);
  EXPECT_EQ(set.indexOfObject(*set[2]), 2u);
  EXPECT_EQ(set.indexOfObject(*sample(2, 0, "b")), ZXUNotFound);  // equal values, another object
  EXPECT_EQ(set.objectClassName(), "Sample");
  // A format that does not parse yields an empty set, not the unfiltered one.
  EXPECT_TRUE(set.objectsWhere("not a predicate (").empty());
}

}  // namespace
