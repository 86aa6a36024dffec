#include <gtest/gtest.h>

#include "net/ZXUBindArgumentHTTPRequestSerializer.h"

namespace {

using Serializer = ZXUBindArgumentHTTPRequestSerializer;

TEST(BindArguments, TemplatesBecomeURLs) {
  const struct {
    const char* templ;
    plat::Value arguments;
    std::optional<std::string> url;
  } cases[] = {
      {"users/${uid}/items?$offset=${offset}&$limit=20", plat::Value::dictionary({{"uid", 7}, {"offset", 0}}),
       "users/7/items?%24limit=20&%24offset=0"},
      // Unbound placeholders at the end fall away; one inside the address would name another
      // resource and refuses the binding.
      {"a/${x}/b/${y}", {}, std::nullopt},
      {"a/${x}/b", plat::Value::dictionary({{"y", 1}}), std::nullopt},
      {"a/v${x}/b", {}, std::nullopt},
      {"a/b/${x}/${y}", {}, "a/b"},
      {"tokens/${access_token}?k=1", {}, "tokens?k=1"},
      // A bound value is one path segment.
      {"a/${x}", plat::Value::dictionary({{"x", "p q"}}), "a/p%20q"},
      {"files/${name}/raw", plat::Value::dictionary({{"name", "../admin?x=1#f"}}),
       "files/..%2Fadmin%3Fx%3D1%23f/raw"},
      {"files/${name}", plat::Value::dictionary({{"name", ".."}}), std::nullopt},
      // Query items: the last of a key wins, bare words go, empty and unbound values go.
      {"list?a=1&a=2&b", {}, "list?a=2"},
      {"q?v=${none}&w=v${none}&z= ", {}, "q?w=v"},
      {"s?q=${q}", plat::Value::dictionary({{"q", "a b&c=d"}}), "s?q=a%20b%26c%3Dd"},
      // What reads as a placeholder inside a bound query value goes too: "${" up to the first "}".
      {"s?q=${q}", plat::Value::dictionary({{"q", "x${y}z${a${b}c${open"}}), "s?q=xzc%24%7Bopen"},
      {"s?f[0].x=1&g=[1]", {}, "s?f[0].x=1&g=%5B1%5D"},
      // The template's query may come escaped: it is not escaped twice. A bound value is the
      // caller's plain text, so its "%" is escaped.
      {"s?q=a%20b&%24limit=20&r=%zz", {}, "s?%24limit=20&q=a%20b&r=%25zz"},
      {"s?q=${q}", plat::Value::dictionary({{"q", "100%20"}}), "s?q=100%2520"},
      // A second "?" parts query items as "&" does: nothing after it is lost.
      {"x?y=1?z=2", {}, "x?y=1&z=2"},
      // Arguments without a placeholder are dropped.
      {"a?b=1", plat::Value::dictionary({{"zzz", 1}}), "a?b=1"},
      {"a/?k=1", {}, "a?k=1"},
      {"a//", {}, "a"},
      {"", {}, std::nullopt},
      {"  \n", {}, std::nullopt},
      {"${only}", {}, std::nullopt},
  };
  Serializer serializer;
  for (const auto& c : cases) {
    EXPECT_EQ(serializer.serializerBindArguments(c.templ, c.arguments), c.url) << c.templ;
  }
}

// An argument comes from outside: a long one that opens a placeholder and never closes it binds
// like any other text.
TEST(BindArguments, ALongUnclosedPlaceholderInAnArgumentBinds) {
  Serializer serializer;
  const std::string text = "${" + std::string(200000, 'a');
  const auto url = serializer.serializerBindArguments("s?q=${q}", plat::Value::dictionary({{"q", text}}));
  ASSERT_TRUE(url);
  EXPECT_EQ(*url, "s?q=%24%7B" + std::string(200000, 'a'));
}

TEST(BindArguments, CallArgumentsWinOverGlobalOnes) {
  Serializer serializer;
  Serializer::bindGlobalArguments(plat::Value::dictionary({{"uid", 9}, {"org", "x y"}}));
  EXPECT_EQ(serializer.serializerBindArguments("u/${uid}/${org}", plat::Value::dictionary({{"uid", 7}})),
            "u/7/x%20y");
  EXPECT_EQ(serializer.serializerBindArguments("u/${uid}", {}), "u/9");
  Serializer::unBindGlobalArgument("uid");
  EXPECT_EQ(serializer.serializerBindArguments("u/${uid}", {}), "u");
  serializer.unBindAllGlobalArguments();
  EXPECT_EQ(serializer.serializerBindArguments("o/${org}", {}), "o");
}

TEST(BindArguments, QueryPairsFlattenNestedValues) {
  const auto pairs = ZXUQueryStringPairsFromKeyAndValue(
      "", plat::Value::dictionary(
              {{"b", plat::Value::array({1, 2})}, {"a", plat::Value::dictionary({{"k", "v"}})}}));
  std::vector<std::string> written;
  for (const auto& pair : pairs)
    written.push_back(pair.URLEncodedStringValueWithEncoding());
  EXPECT_EQ(written, (std::vector<std::string>{"a[k]=v", "b[]=1", "b[]=2"}));
  EXPECT_EQ(ZXUQueryStringPair(plat::Value("flag"), plat::Value()).URLEncodedStringValueWithEncoding(),
            "flag");
}

}  // namespace
