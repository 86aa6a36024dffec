/*
 * Checks how the records are read from JSON, written back, copied, compared, described and
 * archived, with no server involved. Test texts pass through `json` and then a record's
 * fromJSONDictionary, which returns an optional: empty means the record was refused. The cases
 * mark where tolerance ends. Nulls and unknown codes fall back to empty values, a wrong type in an
 * ordinary member refuses the record, and one refused item refuses its whole page, while a post's
 * unreadable place or root is dropped and the post kept.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "platform/files/KeyedArchive.h"
#include "social/microblog/service/MicroblogHotInfo.h"
#include "social/microblog/service/MicroblogInfo.h"
#include "social/microblog/service/MicroblogPublishInfo.h"
#include "social/microblog/service/MicroblogServiceInfo.h"
#include "social/microblog/service/MicroblogTopic.h"
#include "social/microblog/service/MicroblogUserRecords.h"
#include "social/microblog/service/MicroblogVoteInfo.h"
#include "support/TempSandbox.h"

namespace {

using plat::Value;

// Parses a literal and reports a typo in it together with the text. It uses EXPECT because gtest's
// ASSERT macros return without a value and do not compile in a function that returns one.
Value json(const std::string& text) {
  plat::Error error;
  Value value = Value::fromJSON(text, &error);
  EXPECT_FALSE(error) << text;
  return value;
}

// One row of the decoding table. `check` is called only when `decodes` is true; a refused row may
// leave it null, while a decoding row needs a function, since calling an empty std::function
// throws.
struct PostCase {
  const char* name;
  const char* json;
  bool decodes;
  std::function<void(const MicroblogInfo&)> check;
};

TEST(MicroblogRecords, PostsDecodeByTheirMemberRules) {
  const std::vector<PostCase> cases = {
      {"a truncated post with nothing else", R"({"id": "t", "truncated": 1})", true,
       [](const MicroblogInfo& post) {
         // Compared with a freshly built record, so every member the text does not mention must
         // have kept its default. The number 1 reads as true for a flag.
         MicroblogInfo expected;
         expected.microBlogID = "t";
         expected.isTruncated = true;
         EXPECT_EQ(post, expected) << post.description();
       }},
      {"null numbers keep 0", R"({"mid": null, "retweet_num": null, "praised": null, "id": "a"})", true,
       [](const MicroblogInfo& post) {
         EXPECT_EQ(post.microBlogMID, 0u);
         EXPECT_EQ(post.retweetNumber, 0u);
         EXPECT_FALSE(post.isPraised);
         EXPECT_EQ(post.microBlogID, "a");
       }},
      {"every kind of member", R"({"id": "p1", "mid": 18446744073709551615, "uid": 7, "favorited": true,
          "glance_num": 3, "root_status": 1, "vcr_id": "v", "unknown": [1]})",
       true,
       [](const MicroblogInfo& post) {
         // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit value. It would not
         // survive a detour through a signed integer or a double.
         EXPECT_EQ(post.microBlogMID, 18446744073709551615ULL);
         EXPECT_EQ(post.userID, 7u);
         EXPECT_TRUE(post.isFavorited);
         EXPECT_EQ(post.glanceNumber, 3u);
         EXPECT_EQ(post.rootMicroBlogStatus, 1u);
         EXPECT_EQ(post.videoId, "v");
       }},
      {"a text where a number belongs", R"({"id": "a", "mid": "12"})", false, nullptr},
      {"no id: a record of another model", R"({"mid": 12, "content": "x"})", false, nullptr},
      {"a number where a text belongs", R"({"id": 12})", false, nullptr},
      {"a geo text that is no JSON is dropped", R"({"id": "p", "geo": "{not json"})", true,
       [](const MicroblogInfo& post) {
         // Only the place is lost: a geo that cannot be read leaves the rest of the post intact,
         // here its id.
         EXPECT_FALSE(post.geoInfo);
         EXPECT_EQ(post.microBlogID, "p");
       }},
      {"a geo of the wrong shape is dropped", R"({"id": "g", "geo": {"city": 5}})", true,
       [](const MicroblogInfo& post) { EXPECT_FALSE(post.geoInfo); }},
      {"a root that does not read is dropped",
       R"({"id": "r", "root_microblog": "{\"mid\": \"x\"}", "root_status": 1})", true,
       [](const MicroblogInfo& post) {
         // The root is valid JSON, but its "mid" is a text, so it is refused as a post. The outer
         // post stays, and so does the root_status beside it.
         EXPECT_FALSE(post.rootMicroBlog);
         EXPECT_EQ(post.rootMicroBlogStatus, 1u);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop, so an error from one row cannot leak into the next one's check.
    plat::Error error;
    const auto post = MicroblogInfo::fromJSONDictionary(json(c.json), &error);
    // ASSERT, because the check below dereferences the post. A mismatch therefore ends the whole
    // test, and the trace above names the row.
    ASSERT_EQ(post.has_value(), c.decodes) << error;
    if (c.decodes) {
      EXPECT_FALSE(error);
      c.check(*post);
    } else {
      EXPECT_EQ(error.domain, "ModelJSONAdapterErrorDomain");
    }
  }
}

TEST(MicroblogRecords, AGeoTextAndAGeoObjectGiveTheSamePlace) {
  // Here geo is JSON inside a JSON string: the first parse leaves it a text, and reading the post
  // has to parse it a second time.
  const auto fromText = MicroblogInfo::fromJSONDictionary(
      json(R"({"id": "f", "geo": "{\"city\": \"Fuzhou\", \"latitude\": \"26.1\"}"})"));
  const auto fromObject = MicroblogInfo::fromJSONDictionary(
      json(R"({"id": "f", "geo": {"city": "Fuzhou", "latitude": "26.1"}})"));
  ASSERT_TRUE(fromText && fromObject);
  ASSERT_TRUE(fromText->geoInfo);
  EXPECT_EQ(fromText->geoInfo->city, "Fuzhou");
  EXPECT_EQ(*fromText, *fromObject);
}

TEST(MicroblogRecords, AForwardedRootIsReadOneLevelDeep) {
  // The root comes as JSON text holding its own place and its own root, which holds a third.
  Value third = json(R"({"id": "third"})");
  // The posts are built from the inside out. `second` must receive `third` before it is itself
  // turned into text for `first`, because the text no longer changes afterwards.
  Value second = json(R"({"id": "second", "geo": {"city": "Xiamen"}})");
  second.set("root_microblog", third.toJSON());
  Value first = json(R"({"id": "first", "root_status": 1})");
  first.set("root_microblog", second.toJSON());

  const auto post = MicroblogInfo::fromJSONDictionary(first);
  ASSERT_TRUE(post);
  ASSERT_TRUE(post->rootMicroBlog);
  EXPECT_EQ(post->rootMicroBlog->microBlogID, "second");
  // The limit of one level concerns roots only. The root keeps its own place, while its root,
  // "third", is left out.
  ASSERT_TRUE(post->rootMicroBlog->geoInfo);
  EXPECT_EQ(post->rootMicroBlog->geoInfo->city, "Xiamen");
  EXPECT_FALSE(post->rootMicroBlog->rootMicroBlog);
}

TEST(MicroblogRecords, OneBadPostFailsThePageAndAnEmptyPageReads) {
  plat::Error error;
  // The first item is fine, the second has a text for "mid". The good one is not handed on alone:
  // the whole page is refused.
  EXPECT_FALSE(
      MicroblogDetailList::fromJSONDictionary(json(R"({"items": [{"id": "a"}, {"mid": "12"}]})"), &error));
  // The error has to name the member that failed, so a log shows where in the answer the trouble
  // lies.
  EXPECT_NE(error.localizedDescription().find("items"), std::string::npos) << error;

  const auto empty = MicroblogDetailList::fromJSONDictionary(json(R"({"count": null, "items": []})"));
  // An empty list and a null count are both acceptable; the null reads as 0.
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->count, 0u);
  EXPECT_TRUE(empty->items.empty());

  const auto page = MicroblogDetailList::fromJSONDictionary(
      json(R"({"count": 2, "finished": 1, "oper_right": -1, "items": [{"id": "a"}, {"id": "b"}]})"));
  ASSERT_TRUE(page);
  ASSERT_EQ(page->items.size(), 2u);
  EXPECT_EQ(page->items[1].microBlogID, "b");
  EXPECT_TRUE(page->isFinished);
  // The value is signed, so -1 has to come through unchanged.
  EXPECT_EQ(page->optionRight, -1);
}

TEST(MicroblogRecords, NullsAndValuesOutsideATableNeverFailARecord) {
  // A code outside the table, a null or no relation at all is no relation; a relation that is no
  // number is no answer of the relation.
  for (const char* text : {R"({"relation": 7})", R"({"relation": null})", "{}"}) {
    const auto none = MicroblogRelation::fromJSONDictionary(json(text));
    ASSERT_TRUE(none) << text;
    // For example, 7 is a number but no known relation, so the record is accepted and holds 0.
    EXPECT_EQ(none->microblogRelationType, 0u) << text;
  }
  // A quoted "2" is not converted, and true does not pass as a number either, although the number
  // 1 is taken for a flag elsewhere. Both refuse the record.
  for (const char* text : {R"({"relation": "2"})", R"({"relation": true})"})
    EXPECT_FALSE(MicroblogRelation::fromJSONDictionary(json(text))) << text;
  EXPECT_EQ(MicroblogRelation::fromJSONDictionary(json(R"({"relation": 3})"))->microblogRelationType, 3u);

  // A null list reads as an empty list and a null text as an empty text. The filled "images"
  // between them shows that the nulls do not disturb their neighbours.
  const auto hot = MicroblogHotInfo::fromJSONDictionary(
      json(R"({"top_id": "t1", "uids": null, "urls": null, "url": null, "images": ["i1"], "top_type": 1})"));
  ASSERT_TRUE(hot);
  EXPECT_TRUE(hot->uids.empty());
  EXPECT_TRUE(hot->urls.empty());
  EXPECT_EQ(hot->url, "");
  EXPECT_EQ(hot->images, std::vector<std::string>{"i1"});

  const auto item = MicroblogVoteItem::fromJSONDictionary(json(R"({"it_id": 4, "dentry_id": null})"));
  ASSERT_TRUE(item);
  // The two optionals keep null and absent apart: "dentry_id" is there as null and becomes a set
  // but empty text, while "item_text" is not there at all and stays unset.
  EXPECT_EQ(item->dentry_id, std::optional<std::string>(""));
  EXPECT_FALSE(item->item_text);
}

TEST(MicroblogRecords, OrdinaryNestedRecordsFailTheRecordThatHoldsThem) {
  // Unlike a post's root, a report's post and a hot post's post are ordinary members.
  EXPECT_FALSE(MicroblogReportInfo::fromJSONDictionary(json(R"({"id": 1, "microblog_info": {"mid": "x"}})")));
  // "value" is the text "{}" where a post belongs. It is not skipped like an unreadable root but
  // refuses the item and with it the list.
  EXPECT_FALSE(
      MicroblogHotWeiboList::fromJSONDictionary(json(R"({"items": [{"score": 1.5, "value": "{}"}]})")));
  const auto hot =
      MicroblogHotWeiboList::fromJSONDictionary(json(R"({"items": [{"score": 1.5, "value": {"id": "h"}}]})"));
  ASSERT_TRUE(hot);
  EXPECT_FLOAT_EQ(hot->items.at(0).score, 1.5f);
  EXPECT_EQ(hot->items.at(0).microblogInfo->microBlogID, "h");
}

TEST(MicroblogRecords, ADraftHasAKeyMapOfItsOwn) {
  MicroblogDraftInfo draft;
  draft.content = "draft";
  // Set on purpose, to show that writing leaves it out: the key list below has no "source".
  draft.source = "kept out";
  draft.draftTime = 17;
  const Value written = draft.JSONDictionary();
  // Vectors compare in order, so the keys are expected alphabetically. Members that were not set
  // here, such as "address", still have their key.
  EXPECT_EQ(written.keys(), (std::vector<std::string>{"address", "content", "draftTime", "image_list",
                                                      "latitude", "longtitude", "scope_id", "scope_type"}));
  EXPECT_EQ(written["draftTime"], Value(17));
  const auto read = MicroblogDraftInfo::fromJSONDictionary(written);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->content, std::optional<std::string>("draft"));
  EXPECT_FALSE(read->source);  // outside the draft's map
}

TEST(MicroblogRecords, TheCreateVoteBodyHoldsEveryMember) {
  MicroblogVoteInfo vote;
  vote.title = "Lunch";
  vote.vote_type = 1;
  // This constant equals 9223372036854775807, the largest signed 64-bit value, as the expected
  // body shows.
  vote.dead_line = MicroblogVoteInfo::kNoDeadLine;
  for (const char* text : {"Noodles", "Rice"}) {
    MicroblogVoteItem option;
    option.item_text = text;
    vote.items.push_back(option);
  }
  // No member is left out: unset texts go out as null, unset numbers as 0. A body with only the
  // filled members would not match.
  const Value expected = json(R"({"id": null, "title": "Lunch", "content": null, "uid": 0, "created_at": 0,
      "dead_line": 9223372036854775807, "join_num": 0, "votes": 0, "vote_type": 1, "item_type": 0,
      "vote_items": [{"it_id": 0, "dentry_id": null, "item_text": "Noodles"},
                     {"it_id": 0, "dentry_id": null, "item_text": "Rice"}],
      "status": 0})");
  // Both sides are written out by toJSON, so the spacing and line breaks of the literal above play
  // no part.
  EXPECT_EQ(vote.JSONDictionary().toJSON(), expected.toJSON());
}

TEST(MicroblogRecords, ANeverClosingDeadLineRoundTrips) {
  const auto vote =
      MicroblogVoteInfo::fromJSONDictionary(json(R"({"id": "v1", "dead_line": 9223372036854775807})"));
  ASSERT_TRUE(vote);
  EXPECT_EQ(vote->dead_line, MicroblogVoteInfo::kNoDeadLine);
  // The digits are compared as text because a double cannot hold this number: it would round to
  // 9223372036854775808.
  EXPECT_EQ(vote->JSONDictionary()["dead_line"].toJSON(), "9223372036854775807");
  // Two optionals are compared, so a second read that failed would be empty and not equal to
  // `vote`.
  EXPECT_EQ(MicroblogVoteInfo::fromJSONDictionary(vote->JSONDictionary()), vote);
}

TEST(MicroblogRecords, CopiesAreIndependentAndCompareByValue) {
  auto post = MicroblogInfo::fromJSONDictionary(json(R"({"id": "a", "root_microblog": {"id": "root"}})"));
  ASSERT_TRUE(post && post->rootMicroBlog);
  MicroblogInfo copy = *post;
  EXPECT_EQ(copy, *post);
  // Writes through the copy into its root. If the copy shared that root with the original, the
  // next check would see "changed" there.
  copy.rootMicroBlog->content = "changed";
  EXPECT_EQ(post->rootMicroBlog->content, "");
  EXPECT_NE(copy, *post);
}

TEST(MicroblogRecords, TheUploadSessionIsNeverDescribed) {
  const auto session =
      MicroblogImageSession::fromJSONDictionary(json(R"({"uid": 9, "session": "s3cr3t", "path": "/mb"})"));
  ASSERT_TRUE(session);
  // The secret stays readable for the code that needs it; only the description, which may end up
  // in a log, must leave it out.
  EXPECT_EQ(session->session, "s3cr3t");
  EXPECT_EQ(session->description().find("s3cr3t"), std::string::npos) << session->description();
}

TEST(MicroblogRecords, ACircleListArchivedAndReadBackKeepsItsMembers) {
  TempSandbox sandbox;
  // The first id is 2^63, one more than a signed 64-bit integer can hold, so it tests that ids
  // stay unsigned through writing and reading. The second circle has a name outside ASCII.
  auto list = MicroblogServiceInfoList::fromJSONDictionary(json(R"({"count": 2, "items": [
      {"id": 9223372036854775808, "scope_type": "2", "scope_id": "c-1", "scope_name": "Chess"},
      {"id": 5, "scope_type": "2", "scope_id": "c-2", "scope_name": "数学"}]})"));
  ASSERT_TRUE(list);
  // The JSON above carries no time, so it is set by hand. The archive keeps it under the key
  // "time".
  list->passTime = "2026-01-06 08:00:00";

  const Value archive = list->archive();
  EXPECT_EQ(archive.keys(), (std::vector<std::string>{"count", "items", "time"}));
  EXPECT_EQ(archive["items"][0].keys(),
            (std::vector<std::string>{"id", "scope_id", "scope_name", "scope_type"}));

  const std::string path = sandbox.path("Documents/circles.plist");
  plat::Error error;
  // 0600 lets only the owner read and write the file. The mode is then read back from disk, not
  // taken on trust from the return value.
  ASSERT_TRUE(plat::KeyedArchiver::archiveRootObject(archive, path, 0600, &error)) << error;
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // st_mode also holds the file type; the mask 0777 leaves just the permission bits.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const auto stored = plat::KeyedArchiver::unarchiveObjectWithFile(path);
  ASSERT_TRUE(stored);
  // Returns a list directly and no optional, so reading an archive cannot refuse: what is absent
  // turns up as an empty value, as the partial archive below shows.
  const auto read = MicroblogServiceInfoList::unarchive(*stored);
  EXPECT_EQ(read, *list) << read.description();
  EXPECT_EQ(read.passTime, "2026-01-06 08:00:00");
  EXPECT_EQ(read.items[0].serviceId, 9223372036854775808ULL);

  // An archive with keys missing reads them empty.
  const auto partial = MicroblogServiceInfoList::unarchive(json(R"({"items": [{"scope_name": "x"}]})"));
  EXPECT_EQ(partial.count, 0);
  ASSERT_EQ(partial.items.size(), 1u);
  // One known key is enough for an item to be kept; it does not need an id to count.
  EXPECT_EQ(partial.items[0].serviceName, "x");
  EXPECT_EQ(partial.passTime, "");
}

}  // namespace
