/*
 * Checks percent-decoding against good and malformed text: each escape becomes one byte in a
 * single pass, a plus sign stays, and a broken escape yields no value.
 */
#include "platform/net/URLEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(URLEncodingTest, PercentDecodingResolvesEveryEscapeAndRefusesMalformedOnes) {
  EXPECT_EQ(plat::percentDecode("http://a/%41%e4%b8%ad"), "http://a/A\xe4\xb8\xad");
  EXPECT_EQ(plat::percentDecode("plain+text"), "plain+text");
  EXPECT_EQ(plat::percentDecode("%2541"), "%41");  // once only
  EXPECT_EQ(plat::percentDecode(""), "");
  for (const char* malformed : {"%", "%4", "a%zz", "100%", "%4g"})
    EXPECT_FALSE(plat::percentDecode(malformed)) << malformed;
}

}  // namespace
