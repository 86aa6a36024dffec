#include "net/ZXUMacAuthorization.h"

#include <gtest/gtest.h>

namespace {

// What decides whose session a refused request concerns, and which requests may share an answer:
// only a whole MAC value names anyone.
TEST(ZXUMacAuthorization, NamesTheAccessTokenOfAWholeMacValueOnly) {
  struct Case {
    const char* value;
    std::optional<std::string> id;
  } const cases[] = {
      {R"(MAC id="acc-1",nonce="1:abcdefgh",mac="c2ln")", "acc-1"},
      {R"(MAC id="",nonce="1:abcdefgh",mac="c2ln")", ""},
      {R"(MAC id="acc-1")", "acc-1"},
      {R"(MAC id="acc-1)", std::nullopt},
      {R"(MAC nonce="1:a")", std::nullopt},
      {R"(mac id="acc-1")", std::nullopt},
      {R"(Bearer acc-1)", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zxu_macAuthorizationId(c.value), c.id) << c.value;
}

}  // namespace
