// The forum records read from server JSON and the bodies written for it.

#include <gtest/gtest.h>

#include "social/forum/sdk/ForumListModels.h"
#include "social/forum/sdk/ForumPostModels.h"
#include "social/forum/sdk/ForumRequestBodies.h"
#include "social/forum/sdk/ForumSectionModels.h"
#include "social/forum/sdk/ForumUserModels.h"

namespace {

// Feeds literal JSON to the records' fromJSONDictionary and compares what JSONDictionary writes
// with expected JSON, with no server involved. Reading yields an optional record, so a test
// asserts that it is there before looking inside. The tests draw the line between input that is
// tolerated, such as unknown keys and null numbers, and a value of the wrong kind, which usually
// fails the whole record. This helper parses both the input and the expected bodies, so bodies are
// compared as values and spacing in the literals does not matter.
plat::Value json(const std::string& text) {
  return plat::Value::fromJSON(text);
}

TEST(ForumModelTest, RolesMapByTheSectionTableButAMemberKeepsAnyNumber) {
  struct Case {
    const char* role;
    std::int64_t section;
    std::uint32_t member;
  };
  // Role 7 shows the difference: the section's table has no entry for it and gives 0, while the
  // member keeps 7. A null role is 0 in both.
  for (const Case& c : {Case{"4", ForumSectionRoleWaiting, 4}, Case{"7", 0, 7},
                        Case{"1", ForumSectionRoleOwner, 1}, Case{"null", 0, 0}}) {
    // One text serves both records: the section takes its uuid from "id", the member is read from
    // the same object, and each ignores the keys it does not know.
    const std::string text = std::string(R"({"id": "s1", "uid": 9, "role": )") + c.role + "}";
    const auto section = ForumSectionInfo::fromJSONDictionary(json(text));
    ASSERT_TRUE(section) << text;
    EXPECT_EQ(section->role, c.section) << text;
    EXPECT_EQ(section->uuid, "s1");
    const auto member = ForumSectionUserInfo::fromJSONDictionary(json(text));
    ASSERT_TRUE(member) << text;
    EXPECT_EQ(member->role, c.member) << text;
  }
  // Any other JSON value in a section gives 0 too, without failing it.
  const auto odd = ForumSectionInfo::fromJSONDictionary(json(R"({"id": "s2", "role": "owner", "chk": 1})"));
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->role, 0);
  EXPECT_EQ(odd->check, 1u);
}

TEST(ForumModelTest, APostsGeoAndSectionComeAsObjectsOrJSONTextAndNeverFailThePost) {
  // Here "geo" is a string that itself holds JSON and "forum_summary" is a plain object; the loop
  // below swaps the forms for the section. Flag 3 makes the post both top and fine, flag 2 only
  // fine.
  const auto asText = ForumPostInfo::fromJSONDictionary(json(
      R"({"id": "p1", "title": "t", "geo": "{\"city\": \"Wuhan\", \"longtitude\": \"114.3\"}",
          "forum_summary": {"id": "s1", "name": "Maths"}, "flag": 3})"));
  ASSERT_TRUE(asText);
  ASSERT_TRUE(asText->geo);
  EXPECT_EQ(asText->geo->city, "Wuhan");
  EXPECT_EQ(asText->geo->longtitude, "114.3");
  ASSERT_TRUE(asText->forumSummary);
  EXPECT_EQ(asText->forumSummary->uuid, "s1");
  EXPECT_TRUE(asText->isTop());
  EXPECT_TRUE(asText->isFine());

  // Text that is not JSON, text that holds an array, a number, an object with a member of the
  // wrong kind, and null. Each leaves geo unset while the title and the section are still read.
  for (const char* geo : {R"("not json")", R"("[1, 2]")", "7", R"({"city": 5})", "null"}) {
    const std::string text = std::string(R"({"id": "p2", "title": "kept", "flag": 2, "geo": )") + geo +
                             R"(, "forum_summary": "{\"id\": \"s2\"}"})";
    const auto post = ForumPostInfo::fromJSONDictionary(json(text));
    ASSERT_TRUE(post) << text;
    EXPECT_FALSE(post->geo) << text;
    EXPECT_EQ(post->title, "kept");
    ASSERT_TRUE(post->forumSummary);
    EXPECT_EQ(post->forumSummary->uuid, "s2");
    EXPECT_FALSE(post->isTop());
    EXPECT_TRUE(post->isFine());
  }
}

TEST(ForumModelTest, UnknownKeysAndNullNumbersAreIgnoredButAWrongKindFailsTheRecord) {
  const auto post = ForumPostInfo::fromJSONDictionary(
      json(R"({"id": "p1", "unknown": {"x": 1}, "pid": null, "thread_num": null, "truncated": null})"));
  ASSERT_TRUE(post);
  EXPECT_EQ(post->pid, 0u);
  EXPECT_EQ(post->commentNum, 0u);
  EXPECT_FALSE(post->truncated);
  // A missing text stays unset, unlike a number, which becomes 0.
  EXPECT_FALSE(post->title);

  // The user's unread counter is hers by its "uid"; a count that is null or not there is 0.
  for (const char* none : {R"({"uid": 5})", R"({"uid": 5, "thread_num": null})"}) {
    const auto counter = ForumUnreadCounter::fromJSONDictionary(json(none));
    ASSERT_TRUE(counter) << none;
    EXPECT_EQ(counter->threadNum, 0u);
  }
  // The "uid" is required: without it the record fails even though its count is valid.
  EXPECT_FALSE(ForumUnreadCounter::fromJSONDictionary(json(R"({"thread_num": 3})")));

  plat::Error error;
  // A number for a text, an array for a text, a text for a number, and an array where the record
  // itself should be.
  for (const char* wrong : {R"({"id": 5})", R"({"title": ["a"]})", R"({"pid": "12"})", R"([{"id": "p1"}])"}) {
    EXPECT_FALSE(ForumPostInfo::fromJSONDictionary(json(wrong), &error)) << wrong;
    EXPECT_EQ(error.domain, forum_model::kErrorDomain);
  }
  // A member of the wrong kind inside a nested record fails the record that holds it.
  EXPECT_FALSE(ForumThreadInfo::fromJSONDictionary(json(R"({"id": "t1", "geo": {"city": 3}})")));
  // The first tag is fine, but the second has text for its heat, and that one member fails the
  // section along with its good tag.
  EXPECT_FALSE(ForumSectionInfo::fromJSONDictionary(json(R"({"tag_info": [{"id": "a"}, {"heat": "hot"}]})")));
}

TEST(ForumModelTest, ACategoryTreeMapsToItsDepthAndIsCutAtTheBound) {
  const auto three = ForumCategoryInfo::fromJSONDictionary(json(
      R"({"uuid": "a", "name": "A", "children": [{"uuid": "b", "children": [{"uuid": "c", "name": "C"}]}]})"));
  ASSERT_TRUE(three);
  ASSERT_EQ(three->forumCategoryList.size(), 1u);
  ASSERT_EQ(three->forumCategoryList[0].forumCategoryList.size(), 1u);
  EXPECT_EQ(three->forumCategoryList[0].forumCategoryList[0].categoryName, "C");
  EXPECT_TRUE(three->forumCategoryList[0].forumCategoryList[0].forumCategoryList.empty());

  std::string deep = R"({"uuid": "leaf"})";
  // Builds the tree from the inside out: the leaf is wrapped by n39 first and by n1 last, which
  // gives 40 levels with n1 as the root.
  for (int level = 39; level >= 1; --level)
    deep = R"({"uuid": "n)" + std::to_string(level) + R"(", "children": [)" + deep + "]}";
  const auto cut = ForumCategoryInfo::fromJSONDictionary(json(deep));
  ASSERT_TRUE(cut);
  // Starts at 1 to count the root. The pointer walks inside the parsed record, so that record must
  // stay alive and unchanged during the loop.
  int levels = 1;
  const ForumCategoryInfo* node = &*cut;
  while (!node->forumCategoryList.empty()) {
    node = &node->forumCategoryList[0];
    ++levels;
  }
  EXPECT_EQ(levels, ForumCategoryInfo::kMaxCategoryDepth);
  // n32 sits on level 32, so the bound is 32: levels 33 to 40 are dropped and the rest of the tree
  // is kept instead of being refused.
  EXPECT_EQ(node->uuid, "n32");
}

TEST(ForumModelTest, ListWrappersCarryTheirItemsAndANullCountIsZero) {
  const auto empty = ForumThreadList::fromJSONDictionary(json(R"({"items": []})"));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->count, 0u);
  EXPECT_TRUE(empty->items.empty());

  const auto counted =
      ForumSectionList::fromJSONDictionary(json(R"({"total": 9, "count": null, "items": [{"id": "s1"}]})"));
  ASSERT_TRUE(counted);
  EXPECT_EQ(counted->count, 0u);
  EXPECT_EQ(counted->total, 9u);
  ASSERT_EQ(counted->items.size(), 1u);
  EXPECT_EQ(counted->items[0].uuid, "s1");

  // The count is the server's number and is not worked out from the items: it stays 2 although one
  // item came.
  const auto members = ForumUserInfoList::fromJSONDictionary(json(R"({"count": 2, "items": [{"uid": 7}]})"));
  ASSERT_TRUE(members);
  EXPECT_EQ(members->count, 2u);
  EXPECT_EQ(members->items.at(0).uid, 7u);
  // One item that cannot be read fails the whole list; it is not skipped.
  EXPECT_FALSE(ForumTagList::fromJSONDictionary(json(R"({"items": [{"id": 1}]})")));
}

TEST(ForumModelTest, BodiesCarryEveryKeyUnderTheServersSpelling) {
  CreateSection section;
  section.name = "Maths";
  section.check = 1;
  // Members that were never set are written as null instead of being left out, and check goes out
  // under the key "chk".
  EXPECT_EQ(section.JSONDictionary(),
            json(R"({"image_id": null, "name": "Maths", "intro": null, "tag_list": null,
                                               "category": null, "addition": null, "chk": 1})"));

  ForumGeographyInfo geo;
  geo.longtitude = "114.3";
  // "longtitude" is the key's spelling in the JSON, both here and when a post is read. Changing it
  // on one side would lose the value.
  EXPECT_EQ(geo.JSONDictionary(),
            json(R"({"longtitude": "114.3", "latitude": null, "city": null, "address": null})"));

  // "geo" only once set.
  CreatePost post;
  // An unset geo leaves its key out altogether, whereas an unset "forum_id" still has its key in
  // the body.
  EXPECT_FALSE(post.JSONDictionary().contains("geo"));
  EXPECT_TRUE(post.JSONDictionary().contains("forum_id"));
  ForumSearchInfo search;
  search.tagName = "hot";
  EXPECT_EQ(search.JSONDictionary(), json(R"({"tag_name": "hot", "name": null})"));
}

}  // namespace
