/*
 * Checks the CSDentry record and the content service's error helpers in memory, without a server.
 * The record tests parse JSON, compare members, write the record out and parse it again, so
 * reading and writing have to agree with each other. The error tests build plat::Error values by
 * hand and check what the helpers add and what they leave alone.
 */
#include <gtest/gtest.h>

#include "contentservice/CSDentry.h"
#include "contentservice/CSErrorCode.h"
#include "platform/net/DownloadRequestOperation.h"
#include "platform/net/HTTPResponseSerializer.h"
#include "rest/VXRExtraErrorInfo.h"

using plat::Value;

namespace {

// The uid is 2^64 - 1, above the signed 64-bit maximum, so it survives only if it is kept unsigned
// all the way from the parser to the member.
const char* kEntry = R"({
  "dentry_id": "d1", "service_id": "s1", "parent_id": "p1", "path": "/a/b.png", "type": 1,
  "inode_id": "i1", "name": "b.png", "other_name": "B", "info": {"k": "v"}, "scope": 1,
  "uid": 18446744073709551615, "hits": 3, "create_at": 1, "update_at": 2, "expire_at": 3, "flag": 4,
  "inode": {"inode_id": "i1", "md5": "abc", "size": 10, "mime": "image/png", "ext": "png",
            "meta": {"width": 2}, "links": 5, "ip": "1.2.3.4", "create_at": 6}
})";

TEST(CSDentryModel, ReadsEveryMemberAndWritesItBack) {
  Value json = Value::fromJSON(kEntry);
  plat::Error error;
  auto entry = CSDentry::fromJSONDictionary(json, &error);
  ASSERT_TRUE(entry) << error;
  EXPECT_EQ(entry->dentryId, "d1");
  // The JSON number 1 is held as the text "1", because a type may also be a word such as "dir".
  EXPECT_EQ(entry->type, "1");
  EXPECT_EQ(entry->uid, UINT64_MAX);
  EXPECT_EQ(entry->info["k"], Value("v"));
  ASSERT_TRUE(entry->inode);
  EXPECT_EQ(entry->inode->md5, "abc");
  EXPECT_EQ(entry->inode->size, 10u);
  EXPECT_EQ(entry->inode->meta["width"], Value(2));
  EXPECT_EQ(entry->inode->links, 5u);
  EXPECT_EQ(entry->inode->createAt, 6u);

  const Value written = entry->JSONDictionary();
  // Text made of digits goes out as an integer again, so "1" becomes 1 and not a JSON string.
  EXPECT_TRUE(written["type"].isInteger());
  EXPECT_EQ(written["type"], Value(1));
  auto again = CSDentry::fromJSONDictionary(written);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *entry);
  EXPECT_EQ(*entry->copy(), *entry);

  auto changed = entry->copy();
  // The inode is held by pointer. If copy() shared it, this write would change both records and
  // they would still compare equal.
  changed->inode->md5 = "other";
  EXPECT_FALSE(*changed == *entry);
}

TEST(CSDentryModel, TextTypeAndMissingInodePassThrough) {
  auto entry = CSDentry::fromJSONDictionary(Value::fromJSON(R"({"dentry_id": "d", "type": "dir"})"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->type, "dir");
  EXPECT_FALSE(entry->inode);
  EXPECT_EQ(entry->JSONDictionary()["type"], Value("dir"));
  // A record read without an inode is written without one, not with an empty object in its place.
  EXPECT_TRUE(entry->JSONDictionary()["inode"].isNull());
}

TEST(CSDentryModel, MemberOfTheWrongKindFailsTheRecord) {
  // One wrong member is enough to refuse the whole record, also inside the inode. A negative hits
  // fails because the count is unsigned, and the last text is valid JSON but an array, not an
  // object.
  const char* bad[] = {
      R"({"dentry_id": 5})",           R"({"scope": "one"})", R"({"hits": -1})", R"({"info": [1]})",
      R"({"inode": {"size": "big"}})", R"({"inode": 3})",     R"([])",
  };
  for (const char* text : bad) {
    plat::Error error;
    EXPECT_EQ(CSDentry::fromJSONDictionary(Value::fromJSON(text), &error), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(CSDentryModel, ImageExtensionTable) {
  // The known types run from 0 to 4. The values just outside, 5 and -1, and the largest integer
  // give empty text, so an index taken from the type needs a check at both ends.
  const std::pair<std::int64_t, std::string> cases[] = {{0, "jpg"}, {1, "png"}, {2, "bmp"}, {3, "jpeg"},
                                                        {4, "gif"}, {5, ""},    {-1, ""},   {INT64_MAX, ""}};
  for (const auto& [type, text] : cases)
    EXPECT_EQ(CSDentry::getExtStringFromType(type), text) << type;
}

TEST(CSErrorCode, ArgumentErrorFillsOnlyAGivenSlot) {
  plat::Error error;
  cs_requireArgumentError(&error);
  EXPECT_EQ(error.domain, "ContentServiceErrorDomain");
  EXPECT_EQ(error.code, 0);
  EXPECT_EQ(error.localizedDescription(), "参数错误！");
  // Without a slot to fill, the same error still comes back as the return value.
  EXPECT_EQ(cs_requireArgumentError(nullptr), error);
}

TEST(CSErrorCode, DownloadErrorGainsTheServerBodyAndKeepsItsDomain) {
  plat::Error failed(plat::kURLResponseSerializationErrorDomain, -1011, Value::dictionary({{"x", 1}}));

  plat::Error withBody = failed;
  const std::string body = R"({"code": "CS/DENTRY_NOT_FOUND", "message": "gone"})";
  // The server's body travels as raw bytes in userInfo; the conversion parses them and makes code
  // and message available through VXRExtraErrorInfo.
  withBody.userInfo[plat::kDownloadErrorResponseDataKey] = Value(plat::Data(body.begin(), body.end()));
  const plat::Error converted = CSErrorCode::getVXRErrorWithZXUDownloadError(withBody);
  EXPECT_EQ(converted.domain, plat::kURLResponseSerializationErrorDomain);
  EXPECT_EQ(converted.code, -1011);
  EXPECT_EQ(converted.userInfo["x"], Value(1));
  auto info = VXRExtraErrorInfo::fromError(converted);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->code, "CS/DENTRY_NOT_FOUND");

  // Not JSON, JSON that is no object, and an empty body: none can give a code, so the error has to
  // come back equal to what went in.
  for (const std::string& text : {std::string("<html>"), std::string("[1]"), std::string()}) {
    plat::Error other = failed;
    other.userInfo[plat::kDownloadErrorResponseDataKey] = Value(plat::Data(text.begin(), text.end()));
    EXPECT_EQ(CSErrorCode::getVXRErrorWithZXUDownloadError(other), other) << text;
  }
  // The same holds when the error carries no body at all.
  EXPECT_EQ(CSErrorCode::getVXRErrorWithZXUDownloadError(failed), failed);
}

}  // namespace
