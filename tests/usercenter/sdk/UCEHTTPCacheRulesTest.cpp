// Which kept responses the image cache may use without asking the server again.
#include <gtest/gtest.h>

#include "usercenter/sdk/UCEHTTPCacheRules.h"

namespace {

constexpr double kReceived = 1'700'000'000;  // "Tue, 14 Nov 2023 22:13:20 GMT"

// Builds a stored 200 response from headers alone, without a body. A name given twice keeps the
// last value, so a case with two directives writes them in one value.
plat::CachedURLResponse kept(std::initializer_list<std::pair<const char*, std::string>> headers) {
  plat::CachedURLResponse stored;
  stored.response.statusCode = 200;
  for (const auto& [name, value] : headers)
    stored.response.headers[name] = value;
  return stored;
}

TEST(UCEHTTPCacheRules, DatesReadAsHTTPWritesThemAndNothingElse) {
  EXPECT_EQ(UCEHTTPCacheRules::httpDate(kReceived), "Tue, 14 Nov 2023 22:13:20 GMT");
  EXPECT_EQ(UCEHTTPCacheRules::parseHTTPDate("Tue, 14 Nov 2023 22:13:20 GMT"), kReceived);
  // The bad dates are an empty text, a missing comma, an unknown month, a zone other than GMT, an
  // unknown weekday and a bare number of seconds. A result of exactly zero would not pass as a
  // failure, since the parser must return no value.
  for (const char* bad : {"", "Tue 14 Nov 2023 22:13:20 GMT", "Tue, 14 Nox 2023 22:13:20 GMT",
                          "Tue, 14 Nov 2023 22:13:20 CET", "Xyz, 14 Nov 2023 22:13:20 GMT", "1700000000"})
    EXPECT_FALSE(UCEHTTPCacheRules::parseHTTPDate(bad)) << bad;
}

TEST(UCEHTTPCacheRules, FreshnessFollowsMaxAgeThenExpiresAndIsNeverGuessed) {
  const std::string date = UCEHTTPCacheRules::httpDate(kReceived);
  const std::string later = UCEHTTPCacheRules::httpDate(kReceived + 30);
  struct Case {
    plat::CachedURLResponse stored;
    double age;
    bool fresh;
  };
  // Age is in seconds after kReceived, and the limit itself is already stale: with max-age=60, 59
  // is fresh and 60 is not. Directive names match in any letter case. An unreadable or repeated
  // max-age makes the response stale instead of letting one value win.
  const Case cases[] = {
      {kept({{"Date", date}, {"Cache-Control", "max-age=60"}}), 59, true},
      {kept({{"Date", date}, {"Cache-Control", "public, MAX-AGE=60"}}), 59, true},
      {kept({{"Date", date}, {"Cache-Control", "max-age=60"}}), 60, false},
      {kept({{"Date", date}, {"Cache-Control", "max-age=0"}}), 0, false},
      {kept({{"Date", date}, {"Cache-Control", "no-cache, max-age=60"}}), 1, false},
      {kept({{"Date", date}, {"Cache-Control", "max-age=ten"}}), 1, false},
      {kept({{"Date", date}, {"Cache-Control", "max-age=60, max-age=600"}}), 1, false},
      // A date ahead tells nothing of the response's age.
      {kept({{"Date", later}, {"Cache-Control", "max-age=60"}}), 1, false},
      // max-age outweighs Expires.
      {kept({{"Date", date}, {"Cache-Control", "max-age=1"}, {"Expires", later}}), 10, false},
      {kept({{"Date", date}, {"Expires", later}}), 10, true},
      {kept({{"Date", date}, {"Expires", later}}), 30, false},
      {kept({{"Date", date}, {"Expires", "0"}}), 0, false},
      // No rule, or no date to count from: asked again every time.
      {kept({{"Date", date}, {"ETag", "\"a\""}}), 0, false},
      {kept({{"Cache-Control", "max-age=60"}}), 0, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(UCEHTTPCacheRules::isFresh(cases[i].stored, kReceived + cases[i].age), cases[i].fresh) << i;
}

TEST(UCEHTTPCacheRules, AResponseIsKeptWithItsDateAndA304RenewsIt) {
  plat::HTTPURLResponse answer;
  answer.statusCode = 200;
  answer.headers["Cache-Control"] = "max-age=10";
  answer.headers["ETag"] = "\"one\"";
  answer.headers["Last-Modified"] = "Mon, 13 Nov 2023 08:00:00 GMT";
  auto stored = UCEHTTPCacheRules::toStore(answer, {1, 2, 3}, kReceived);
  // The answer came without a Date, so the time of receipt is stored as one. Without it there
  // would be no start to count the age from.
  EXPECT_EQ(stored.response.valueForHTTPHeaderField("Date"), UCEHTTPCacheRules::httpDate(kReceived));
  EXPECT_TRUE(UCEHTTPCacheRules::isFresh(stored, kReceived + 5));

  plat::URLRequest request("http://127.0.0.1/a.png");
  ASSERT_TRUE(UCEHTTPCacheRules::addConditionalHeaders(request, stored));
  EXPECT_EQ(request.headers["If-None-Match"], "\"one\"");
  EXPECT_EQ(request.headers["If-Modified-Since"], "Mon, 13 Nov 2023 08:00:00 GMT");
  plat::URLRequest bare("http://127.0.0.1/b.png");
  // A stored response with neither ETag nor Last-Modified gives nothing to ask conditionally with,
  // and the result is false.
  EXPECT_FALSE(UCEHTTPCacheRules::addConditionalHeaders(bare, kept({{"Date", "x"}})));

  // This 304 carries no Cache-Control, so the stored max-age=10 has to survive the renewal.
  plat::HTTPURLResponse notModified;
  notModified.statusCode = 304;
  notModified.headers["ETag"] = "\"one\"";
  const auto renewed = UCEHTTPCacheRules::renewed(stored, notModified, kReceived + 100);
  // The age restarts at the renewal: 105 - 100 = 5, below 10. Counted from the first receipt it
  // would be 105 and stale.
  EXPECT_TRUE(UCEHTTPCacheRules::isFresh(renewed, kReceived + 105));
  // Body and status stay those of the stored response, so the renewed entry can still be used as a
  // complete 200 answer.
  EXPECT_EQ(renewed.data, stored.data);
  EXPECT_EQ(renewed.response.statusCode, 200);
}

}  // namespace
