// Data-source definitions: what the data layer receives for what a feature gives.
#include <gtest/gtest.h>

#include "rest/VXRDataSourceDefine.h"

namespace {

using plat::Value;

Value written(const Value& given) {
  const auto define = VXRDataSourceDefine::fromDictionary(given);
  EXPECT_TRUE(define) << given;
  return define ? define->toDictionary() : Value();
}

TEST(VXRDataSourceDefine, WhatTheDataLayerReceives) {
  const Value defaultField = Value::dictionary(
      {{"key_field", "id"}, {"sort_field", "id"}, {"addittionalProperties", Value::dictionary()}});
  const Value requestField = Value::dictionary({{"last_seq", "seq"}, {"page", "p"}, {"page_size", "n"}});
  const struct {
    const char* what;
    Value given;
    const char* key;
    Value expected;  // null: absent
  } cases[] = {
      {"default response field", Value::dictionary({{"type", "cacheProxy"}}), "response_field", defaultField},
      {"a key field alone keeps the sort field",
       Value::dictionary({{"response_field", Value::dictionary({{"key_field", "uid"}})}}), "response_field",
       Value::dictionary(
           {{"key_field", "uid"}, {"sort_field", "id"}, {"addittionalProperties", Value::dictionary()}})},
      {"api dictionary",
       Value::dictionary(
           {{"api", Value::dictionary({{"url", "u"}, {"param", Value::dictionary({{"a", 1}})}})}}),
       "api", Value("u")},
      {"api text", Value::dictionary({{"api", "${BaseUrl}/c/items?x=${x}"}}), "api",
       Value("${BaseUrl}/c/items?x=${x}")},
      {"no api", Value::dictionary(), "api", Value()},
      {"default expire", Value::dictionary(), "expire", Value(600)},
      {"default page size", Value::dictionary(), "pagesize", Value(50)},
      {"default increment", Value::dictionary(), "increment", Value(0)},
      {"page size given", Value::dictionary({{"pagesize", 15}}), "pagesize", Value(15)},
      {"request field unchanged", Value::dictionary({{"request_field", requestField}}), "request_field",
       requestField},
      {"unknown keys dropped",
       Value::dictionary({{"lastPageCondition", 2}, {"header_field", Value::dictionary()}}),
       "lastPageCondition", Value()},
      {"another type is still read", Value::dictionary({{"type", "db"}}), "type", Value("db")},
      {"api id",
       Value::dictionary({{"apiId", Value::dictionary({{"ns", "ActivitySDK"}, {"name", "ActivityArea"}})}}),
       "apiId", Value::dictionary({{"ns", "ActivitySDK"}, {"name", "ActivityArea"}})},
      {"no mode", Value::dictionary(), "mode", Value()},
  };
  for (const auto& c : cases) {
    const Value dictionary = written(c.given);
    if (c.expected.isNull()) {
      EXPECT_FALSE(dictionary.contains(c.key)) << c.what;
    } else {
      EXPECT_EQ(dictionary[c.key], c.expected) << c.what;
    }
  }
}

TEST(VXRDataSourceDefine, MembersOfTheWrongKindLeaveNoDefinition) {
  for (const Value& given :
       {Value("text"), Value::dictionary({{"expire", "soon"}}), Value::dictionary({{"apiId", "ns.name"}}),
        Value::dictionary({{"type", 3}}), Value::dictionary({{"response_field", Value::array()}})}) {
    plat::Error error;
    EXPECT_FALSE(VXRDataSourceDefine::fromDictionary(given, &error)) << given;
    EXPECT_EQ(error.domain, VXRDataSourceDefine::kErrorDomain) << given;
  }
}

TEST(VXRDataSourceDefine, BuildersChain) {
  const Value dictionary = VXRDataSourceDefine()
                               .withType("cacheProxy")
                               .withApiId(VXRApi("SendFlowerSDK", "SFThankMessage"))
                               .withMode("detail")
                               .withExpire(86400)
                               .withPageSize(20)
                               .withIncrement(1)
                               .withApi("${BaseUrl}/thanks")
                               .withReponseField(VXRResponseField().withKeyField("uid").withSortField("time"))
                               .withAdditonalProperty("extra", 1)
                               .toDictionary();
  EXPECT_EQ(dictionary,
            Value::dictionary({
                {"type", "cacheProxy"},
                {"apiId", Value::dictionary({{"ns", "SendFlowerSDK"}, {"name", "SFThankMessage"}})},
                {"mode", "detail"},
                {"increment", 1},
                {"expire", 86400},
                {"pagesize", 20},
                {"response_field", Value::dictionary({{"key_field", "uid"},
                                                      {"sort_field", "time"},
                                                      {"addittionalProperties", Value::dictionary()}})},
                {"api", "${BaseUrl}/thanks"},
                {"additionalProperties", Value::dictionary({{"extra", 1}})},
            }));
  EXPECT_EQ(VXRDataSourceDefine::fromDictionary(dictionary)->toDictionary(), dictionary)
      << "reads back the same";
}

}  // namespace
