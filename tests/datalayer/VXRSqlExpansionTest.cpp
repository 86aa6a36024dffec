// Expanding SQL templates: bound values only ever become parameters.
#include "datalayer/VXRSqlExpansion.h"

#include <gtest/gtest.h>

namespace {

using plat::Value;

TEST(VXRSqlExpansionTest, ExpandsPlaceholdersAndConditionalFragments) {
  struct Case {
    const char* name;
    const char* sqlTemplate;
    Value params;
    std::string sql;
    std::vector<std::string> values;
  };
  const Case cases[] = {
      {"nothing bound: unchanged",
       "select * from t where a = ${a} <delif:${a}= and b = ${a}/>",
       Value(),
       "select * from t where a = ${a} <delif:${a}= and b = ${a}/>",
       {}},
      {"empty value drops the fragment",
       "select * from t where <delif:${a}= a = ${a}/>",
       Value::dictionary({{"${a}", ""}}),
       "select * from t where  1=1 ",
       {}},
      {"value keeps the fragment as a marker",
       "select * from t where <delif:${a}= a = ${a}/>",
       Value::dictionary({{"${a}", "x"}}),
       "select * from t where a = ?",
       {"x"}},
      {"quotes and semicolons stay values",
       "select * from t where a = ${a} and b = ${b}",
       Value::dictionary({{"${a}", "x'; drop table t; --"}, {"${b}", 5}}),
       "select * from t where a = ? and b = ?",
       {"x'; drop table t; --", "5"}},
      {"unbound placeholder stays literal",
       "select * from t where a = ${a} and b = ${b}",
       Value::dictionary({{"${a}", "1"}}),
       "select * from t where a = ? and b = ${b}",
       {"1"}},
      {"condition without = stays",
       "select * from t where <delif:${a} a = 1/>",
       Value::dictionary({{"${a}", "1"}}),
       "select * from t where <delif:? a = 1/>",
       {"1"}},
      {"equal sides after binding drop the fragment",
       "select * from t where <delif:${a}=x a = ${a}/>",
       Value::dictionary({{"${a}", "x"}}),
       "select * from t where  1=1 ",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto e = VXRSqlExpansion::expand(c.sqlTemplate, c.params);
    EXPECT_EQ(e.sql, c.sql);
    std::vector<std::string> values;
    for (const auto& v : e.values)
      values.push_back(v.stringValue());
    EXPECT_EQ(values, c.values);
    ASSERT_EQ(e.markers.size(), e.values.size());
    for (auto at : e.markers)
      EXPECT_EQ(e.sql.at(at), '?');
  }
}

TEST(VXRSqlExpansionTest, PagesAndCounts) {
  const auto e = VXRSqlExpansion::expand(
      "select a, ${x} from t where b = ${y} order by a, (select 1 order by 1) ORDER BY c",
      Value::dictionary({{"${x}", "1"}, {"${y}", "2"}}));
  EXPECT_EQ(e.page(2, 20).sql, e.sql + " limit 40, 20");
  EXPECT_EQ(e.page(2, 0).sql, e.sql);

  const auto count = e.countStatement();
  ASSERT_TRUE(count);
  EXPECT_EQ(count->sql, "select count(*)  from t where b = ? order by a, (select 1 order by 1)  ");
  ASSERT_EQ(count->values.size(), 1u);
  EXPECT_EQ(count->values[0].stringValue(), "2");
  EXPECT_EQ(count->sql.at(count->markers[0]), '?');

  EXPECT_FALSE(VXRSqlExpansion::expand("select 1", Value()).countStatement());
}

}  // namespace
