/*
 * Checks that a cache content keeps its identity through comparison, hashing, copying and a round
 * trip by way of a property list. Two contents built separately from the same object, URL and
 * expiry serve as the reference for the checks.
 */
#include <gtest/gtest.h>

#include "foundation/ZXUCacheContent.h"
#include "platform/base/Error.h"

namespace {

TEST(ZXUCacheContent, EqualityHashCopyAndArchive) {
  const auto object = plat::Value::dictionary({{"n", 1}, {"list", plat::Value::array({"a", 2.5})}});
  const auto a = ZXUCacheContent::cacheContentWithObject(object, "http://host/a", plat::Date{1420139045});
  const auto b = ZXUCacheContent::cacheContentWithObject(object, "http://host/a", plat::Date{1420139045});
  EXPECT_EQ(*a, *b);
  EXPECT_EQ(a->hash(), b->hash());
  EXPECT_EQ(*a->copy(), *a);
  EXPECT_EQ(a->copy()->object(), a->object());

  // Each row departs from a in one part only, so a comparison that skipped that part would fail
  // under the row's name.
  const std::pair<const char*, std::shared_ptr<ZXUCacheContent>> different[] = {
      {"object", ZXUCacheContent::cacheContentWithObject(2, "http://host/a", plat::Date{1420139045})},
      {"url", ZXUCacheContent::cacheContentWithObject(object, "http://host/b", plat::Date{1420139045})},
      {"no url", ZXUCacheContent::cacheContentWithObject(object, std::nullopt, plat::Date{1420139045})},
      {"expiry", ZXUCacheContent::cacheContentWithObject(object, "http://host/a", plat::Date{1})},
  };
  for (const auto& [name, other] : different)
    EXPECT_FALSE(*a == *other) << name;
  // Numbers compare by value, so they hash by value too.
  EXPECT_EQ(ZXUCacheContent(1, std::nullopt, std::nullopt).hash(),
            ZXUCacheContent(1.0, std::nullopt, std::nullopt).hash());

  // One content has a URL, an expiry and nested values; the other has raw bytes and neither of the
  // two, so absent parts must survive the round trip as well.
  for (const auto& content : {a, ZXUCacheContent::cacheContentWithObject(plat::Data{1, 2, 3})}) {
    const auto archived = content->archive();
    plat::Error error;
    const auto restored =
        ZXUCacheContent::unarchive(plat::Value::fromPropertyList(archived.toPropertyList(&error)));
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(restored);
    EXPECT_EQ(*restored, *content);
  }
  EXPECT_EQ(a->archive()["url"], plat::Value("http://host/a"));
  // Malformed input gives no content at all: first a value that is not a dictionary, then an
  // expiry that is text and not a date.
  EXPECT_FALSE(ZXUCacheContent::unarchive(plat::Value("x")));
  EXPECT_FALSE(ZXUCacheContent::unarchive(plat::Value::dictionary({{"expires", "tomorrow"}})));
}

}  // namespace
