#include "platform/net/HTTPHeaderFields.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

Fields listed(const plat::HTTPHeaderFields& fields) {
  return {fields.begin(), fields.end()};
}

TEST(HTTPHeaderFieldsTest, NamesMatchWithoutCaseKeepTheirFirstSpellingAndListInOrder) {
  plat::HTTPHeaderFields fields{{"X-Trace", "1"}, {"accept", "*/*"}, {"Content-Type", "text/plain"}};
  EXPECT_FALSE(fields.emplace("ACCEPT", "text/html").second);  // the first value stays
  fields["content-type"] = "application/json";
  fields.insert_or_assign("x-trace", "2");
  EXPECT_EQ(listed(fields),
            (Fields{{"accept", "*/*"}, {"Content-Type", "application/json"}, {"X-Trace", "2"}}));
  EXPECT_TRUE(fields.contains("CONTENT-TYPE"));
  EXPECT_EQ(fields.at("X-TRACE"), "2");
  EXPECT_THROW(static_cast<void>(fields.at("Host")), std::out_of_range);
  EXPECT_EQ(fields.find("Host"), fields.end());
}

TEST(HTTPHeaderFieldsTest, FieldsComeOutAsTheyWentInWhateverTheOrderOfAdding) {
  // Built in two orders, the same fields are the same set.
  plat::HTTPHeaderFields a;
  plat::HTTPHeaderFields b;
  const Fields added = {{"Date", "d"}, {"Age", "1"}, {"Content-Length", "3"}, {"ETag", "e"}, {"Vary", "v"}};
  for (const auto& [name, value] : added)
    a.emplace(name, value);
  for (auto it = added.rbegin(); it != added.rend(); ++it)
    b.try_emplace(it->first, it->second);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.size(), added.size());

  EXPECT_EQ(a.erase("etag"), 1u);
  EXPECT_EQ(a.erase("etag"), 0u);
  erase_if(a, [](const auto& field) { return field.first.starts_with("Content-"); });
  EXPECT_EQ(listed(a), (Fields{{"Age", "1"}, {"Date", "d"}, {"Vary", "v"}}));
}

}  // namespace
