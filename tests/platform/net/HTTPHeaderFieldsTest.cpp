#include "platform/net/HTTPHeaderFields.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(HTTPHeaderFieldsTest, AHeadAsItArrivedJoinsARepeatedNameInArrivalOrder) {
  // Past the short head's in-place sort too: the long one takes the other path.
  for (const int filler : {0, 40}) {
    Fields arrived = {{"Set-Cookie", "a=1"}, {"Content-Type", "text/plain"}, {"set-cookie", "b=2"}};
    for (int i = filler; i > 0; --i)
      arrived.emplace_back("X-" + std::to_string(100 + i), "f");
    arrived.emplace_back("SET-COOKIE", "c=3");
    const auto fields = plat::HTTPHeaderFields::joined(arrived);
    EXPECT_EQ(fields.size(), 2u + static_cast<std::size_t>(filler));
    const auto cookie = fields.find("set-cookie");
    ASSERT_NE(cookie, fields.end());
    EXPECT_EQ(cookie->first, "Set-Cookie") << filler;
    EXPECT_EQ(cookie->second, "a=1, b=2, c=3") << filler;
    EXPECT_TRUE(std::is_sorted(fields.begin(), fields.end(), [](const auto& a, const auto& b) {
      return plat::CaseInsensitiveLess()(a.first, b.first);
    }));
  }
}

TEST(HTTPHeaderFieldsTest, AFieldOfOneValueIsNeverJoined) {
  const struct {
    Fields arrived;
    std::string value;  // of the field named first
    std::string conflicting;
  } cases[] = {
      {{{"Location", "/a"}, {"location", "/a"}}, "/a", ""},
      {{{"Location", "/first"}, {"Location", "/second"}}, "/first", "Location"},
      {{{"Content-Length", "5"}, {"content-length", "7"}}, "5", "Content-Length"},
      {{{"Content-Type", "text/plain"}, {"Content-Type", "text/plain"}}, "text/plain", ""},
      {{{"Content-Type", "text/plain"}, {"Content-Type", "text/html"}}, "text/plain", "Content-Type"},
      // A parameter or the case of the media type does not make another type.
      {{{"Content-Type", "application/json"}, {"Content-Type", "application/json; charset=utf-8"}},
       "application/json",
       ""},
      {{{"Content-Type", "Application/JSON;charset=UTF-8"}, {"content-type", " application/json "}},
       "Application/JSON;charset=UTF-8",
       ""},
      {{{"Content-Type", "application/json; charset=utf-8"}, {"Content-Type", "text/html; charset=utf-8"}},
       "application/json; charset=utf-8",
       "Content-Type"},
      {{{"Content-Type", "text/plain"}, {"Content-Type", ""}}, "text/plain", "Content-Type"},
      {{{"Vary", "a"}, {"Vary", "b"}}, "a, b", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arrived.front().first + ": " + c.arrived.back().second);
    std::string conflicting;
    const auto fields = plat::HTTPHeaderFields::joined(c.arrived, &conflicting);
    EXPECT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields.at(c.arrived.front().first), c.value);
    EXPECT_EQ(conflicting, c.conflicting);
  }
}

}  // namespace
