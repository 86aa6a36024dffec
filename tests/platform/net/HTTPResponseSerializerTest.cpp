#include <gtest/gtest.h>

#include "platform/net/HTTPResponseSerializer.h"

namespace {

plat::HTTPURLResponse answer(int status, const std::string& contentType) {
  plat::HTTPURLResponse response;
  response.url = "http://127.0.0.1/items";
  response.statusCode = status;
  response.headers.emplace("Content-Type", contentType);
  return response;
}

plat::Data bytes(const std::string& text) {
  return plat::Data(text.begin(), text.end());
}

TEST(HTTPResponseSerializerTest, JSONAnswersAreValidatedThenRead) {
  const struct {
    int status;
    std::string contentType;
    std::string body;
    long long errorCode;  // 0: no error
    plat::Value object;
  } cases[] = {
      {200, "application/json; charset=utf-8", R"({"id": 1})", 0, plat::Value::dictionary({{"id", 1}})},
      {299, "text/javascript", "[1]", 0, plat::Value::array({1})},
      {204, "text/html", "", 0, plat::Value()},  // no body: any type
      {300, "application/json", "{}", -1011, plat::Value()},
      {404, "application/json", "{}", -1011, plat::Value()},
      {200, "text/html", "<p>", -1016, plat::Value()},
      // The media type is read without case, blanks and parameters.
      {200, " Application/JSON ;charset=utf-8", "[2]", 0, plat::Value::array({2})},
      {200, "\ttext/json", "[3]", 0, plat::Value::array({3})},
      {200, "application/json-seq", "[4]", -1016, plat::Value()},
      {200, "", "[5]", -1016, plat::Value()},
  };
  for (const auto& c : cases) {
    plat::JSONResponseSerializer serializer;
    const auto response = answer(c.status, c.contentType);
    plat::Error error;
    const plat::Value object = serializer.responseObjectForResponse(&response, bytes(c.body), &error);
    EXPECT_EQ(error.code, c.errorCode) << c.status << " " << c.contentType;
    if (c.errorCode != 0) {
      EXPECT_EQ(error.domain, plat::kURLResponseSerializationErrorDomain);
    }
    EXPECT_EQ(object, c.object) << c.status << " " << c.contentType;
  }
}

TEST(HTTPResponseSerializerTest, ChangingOneSerializerLeavesTheOthersAlone) {
  plat::JSONResponseSerializer changed;
  changed.setAcceptableStatusCodes(std::set<int>{404});
  changed.setAcceptableContentTypes(std::set<std::string>{"text/html"});
  plat::JSONResponseSerializer fresh;
  const plat::HTTPResponseSerializer plain;

  EXPECT_EQ(changed.acceptableStatusCodes(), std::set<int>{404});
  ASSERT_TRUE(fresh.acceptableStatusCodes());
  EXPECT_EQ(fresh.acceptableStatusCodes()->size(), 100u);
  EXPECT_EQ(fresh.acceptableContentTypes(),
            (std::set<std::string>{"application/json", "text/json", "text/javascript"}));
  EXPECT_FALSE(plain.acceptableContentTypes());

  const auto missing = answer(404, "text/html");
  EXPECT_TRUE(changed.validateResponse(&missing, bytes("<p>"), nullptr));
  EXPECT_FALSE(fresh.validateResponse(&missing, bytes("<p>"), nullptr));

  plat::JSONResponseSerializer copy = changed;
  copy.setAcceptableStatusCodes(std::nullopt);
  EXPECT_EQ(changed.acceptableStatusCodes(), std::set<int>{404});
  EXPECT_FALSE(copy.acceptableStatusCodes());
}

}  // namespace
