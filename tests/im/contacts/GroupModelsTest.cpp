/*
 * Pins how server JSON becomes the contact models, and how strict each model is about what it
 * accepts. Each case feeds JSON text, sometimes with a large id set afterwards, to a model's
 * reader and compares the fields; several then write the model out and read it back to show that
 * nothing is lost. Three outcomes matter throughout: a key that is absent, a key that is null and
 * a value of the wrong type can each give a different result. The last part checks one rule across
 * many models, that a record without its identity is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "im/sdk/contacts/model/EntityGroupModels.h"
#include "im/sdk/contacts/model/FriendModels.h"
#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/contacts/model/IMSEntityGroupSession.h"
#include "im/sdk/contacts/model/IMSEntityGroupSync.h"
#include "im/sdk/conversation/IMSAgentUser.h"
#include "platform/base/Value.h"

namespace {

plat::Value json(const std::string& text) {
  return plat::Value::fromJSON(text);
}

// 2^63 + 5, or 9223372036854775813, lies above the largest signed 64-bit number, so an id that
// passed through a signed type on its way in or out would come back negative and fail the
// comparisons.
constexpr std::uint64_t kBigId = (std::uint64_t{1} << 63) + 5;

}  // namespace

// An absent key leaves the zero value, while a null one gives a default: `{}` reads joinPerm 0 and
// cfg 0, but nulls read 1 and 11. A policy outside 1 to 3, or given as text, falls back to 1
// rather than failing the record.
TEST(GroupDetailMapping, RequestPolicyConfigurationAndNoticeDefaults) {
  struct Case {
    const char* json;
    std::int32_t joinPerm;
    std::int32_t cfg;
    const char* notice;
  };
  const Case cases[] = {
      {R"({"request_policy":1,"cfg":5,"notice":"n"})", 1, 5, "n"},
      {R"({"request_policy":2})", 2, 0, ""},
      {R"({"request_policy":3})", 3, 0, ""},
      {R"({"request_policy":5})", 1, 0, ""},
      {R"({"request_policy":0})", 1, 0, ""},
      {R"({"request_policy":"2"})", 1, 0, ""},
      {R"({"request_policy":null,"cfg":null,"notice":null})", 1, 11, ""},
      {R"({})", 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto detail = GroupDetail::fromJSON(json(c.json));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->joinPerm, c.joinPerm);
    EXPECT_EQ(detail->cfg, c.cfg);
    EXPECT_EQ(detail->notice, c.notice);
  }
}

// Several fields are named differently from their keys: owner_uri fills createUri, member_limit
// fills memberMaxNumber, role fills grade, membertime fills memberUpdateTime and uptime fills
// detailUpdateTime.
TEST(GroupDetailMapping, FieldsIdsAndCreationTime) {
  plat::Value answer = json(R"({"gno":"100200","gname":"Team","tag":2,"convid":"c1","owner_uri":"u1",
      "introduction":"i","invite_policy":1,"member_num":12,"full_sequencer":"team","simple_sequencer":"t",
      "member_limit":500,"create_time":"2016-05-01T10:00:00.000+08:00","role":3,"cfg":11,"membertime":40,
      "uptime":41,"level":2,"request_policy":2,"notice":"x"})");
  // Set as a number on the parsed value, so the check covers the mapping of a large id and not the
  // parsing of its digits.
  answer.set("gid", kBigId);
  const auto detail = GroupDetail::fromJSON(answer);
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->gid, kBigId);
  EXPECT_EQ(detail->gNo, "100200");
  EXPECT_EQ(detail->createUri, "u1");
  EXPECT_EQ(detail->memberMaxNumber, 500u);
  EXPECT_EQ(detail->grade, 3);
  EXPECT_EQ(detail->memberUpdateTime, 40u);
  EXPECT_EQ(detail->detailUpdateTime, 41u);
  // The offset in the text counts: 10:00 at +08:00 is 02:00 UTC on 2016-05-01, which is 1462068000
  // seconds. Ignoring the offset would give a time 28800 seconds later.
  EXPECT_EQ(detail->createTime(), 1462068000u);
  EXPECT_EQ(GroupDetail::fromJSON(detail->toJSON()), detail);

  // Zero stands for no creation time and yields no text. Any other time must survive seconds to
  // text to seconds, whichever zone the text is written in.
  GroupDetail bare;
  bare.setCreateTime(0);
  EXPECT_FALSE(bare.strTime());
  bare.setCreateTime(1462068000);
  ASSERT_TRUE(bare.strTime());
  GroupDetail fromText;
  fromText.setStrTime(*bare.strTime());
  EXPECT_EQ(fromText.createTime(), 1462068000u);
}

// Unlike the policy, these members have no fallback: text for a number, a negative id, a tag of
// 4294967296 (2^32, one past 32 bits) or an array in place of the object makes readJSON return
// false. The name set beforehand must still be there afterwards.
TEST(GroupDetailMapping, AMemberOfTheWrongTypeFailsTheWholeRecord) {
  GroupDetail detail;
  detail.name = "kept";
  for (const char* text :
       {R"({"gname":5})", R"({"gid":-1})", R"({"member_num":"12"})", R"({"tag":4294967296})", R"([1])"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(detail.readJSON(json(text)));
    EXPECT_EQ(detail.name, "kept");
  }
}

TEST(GroupMemberMapping, RoleNicknameAndAddTypeDefaults) {
  const auto member = IMSGroupMember::fromJSON(json(R"({"uri":"u","grade":2,"note":"n","add_type":4,"sex":1,
      "updatetime":9})"));
  ASSERT_TRUE(member);
  EXPECT_EQ(member->role, 2);
  EXPECT_EQ(member->nickName, "n");
  EXPECT_EQ(member->addType, 4);
  EXPECT_EQ(member->updateTime, 9u);

  // Reading into a filled copy shows that nulls overwrite: role 2 goes back to 1, the nickname to
  // empty and the add type from 4 to 0, so old values don't linger when a record is read again.
  IMSGroupMember reset = *member;
  ASSERT_TRUE(reset.readJSON(json(R"({"uri":"7","grade":null,"note":null,"add_type":null})")));
  EXPECT_EQ(reset.role, 1);
  EXPECT_EQ(reset.nickName, "");
  EXPECT_EQ(reset.uri, "7");
  EXPECT_EQ(reset.addType, 0);

  // The detail record uses other keys for the same ideas, uid for the uri for instance, and
  // carries no group id here, so gid stays 0 until a caller fills it in.
  const auto detail = GroupMemberDetail::fromJSON(json(R"({"uid":"u","grade":3,"nick":"k","allowadmin":1,
      "phone":"1","email":"e","notes":"o"})"));
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->uri, "u");
  EXPECT_TRUE(detail->allowAdmin);
  EXPECT_EQ(detail->gid, 0u);
}

// A grade that is out of range (7) or text ("2") becomes 1, while an absent one stays 0. The
// configuration is more lenient and takes digits as text or as a number: "12" gives 12, 5 gives 5
// and "abc" gives 0.
TEST(GroupMapping, GradesTagsAndConfiguration) {
  struct Case {
    const char* json;
    std::int64_t role;
    std::int64_t tag;
    std::int64_t messageConfig;
  };
  const Case cases[] = {
      {R"({"gid":1,"grade":3,"tag":2,"cfg_mobile":"12"})", 3, 2, 12},
      {R"({"gid":1,"grade":7,"tag":null,"cfg_mobile":"abc"})", 1, 0, 0},
      {R"({"gid":1,"grade":"2","cfg_mobile":5})", 1, 0, 5},
      {R"({"gid":1})", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto group = IMSGroup::fromJSON(json(c.json));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->role, c.role);
    EXPECT_EQ(group->tag, c.tag);
    EXPECT_EQ(group->messageConfig, c.messageConfig);
  }
  plat::Value big =
      json(R"({"gname":"G","convid":"c","full_sequencer":"g","simple_sequencer":"g","grade":2})");
  big.set("gid", kBigId);
  const auto group = IMSGroup::fromJSON(big);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->groupId, kBigId);
  EXPECT_EQ(IMSGroup::fromJSON(group->toJSON()), group);
}

TEST(GroupMapping, InvitationsNoticesAndJoinRequests) {
  const auto invitation =
      IMSGroupInvitation::fromJSON(json(R"({"gid":9999999999,"status":1,"inviter":"u","note":"n"})"));
  ASSERT_TRUE(invitation);
  // 9999999999 needs more than 32 bits, so a narrower id would be cut short here.
  EXPECT_EQ(invitation->groupId, 9999999999u);
  EXPECT_EQ(invitation->inviterUri, "u");

  const auto notice =
      IMSGroupNotice::fromJSON(json(R"({"id":4,"content":"c","poster_uri":"p","add_time":"t"})"));
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->noticeId, 4u);
  EXPECT_EQ(IMSGroupNotice::fromJSON(notice->toJSON()), notice);

  const auto request = IMSGroupJoinRequest::fromJSON(json(R"({"uri":"u","status":2,"note":"let me in"})"));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->status, 2u);
}

// The values beside group_info win over those inside it: member_grade 3 replaces grade 1. The
// revision 2^64 - 2 must be kept exactly, which neither a signed 64-bit number nor a double can
// do.
TEST(EntityGroupSyncMapping, GroupRecordsCarryRoleConfigurationActionAndRevision) {
  plat::Value items = json(R"([
      {"action":1,"rev":18446744073709551614,"info":{"group_info":{"gid":5,"gname":"A","grade":1},
       "member_grade":3,"cfg_mobile":"9"}},
      {"action":3,"rev":7,"info":{"group_info":{"gid":"bad"}}}])");
  const auto read = IMSEntityGroupSync<IMSGroup>::syncModelsFromItems(items);
  ASSERT_TRUE(read);
  const auto& records = *read;
  ASSERT_EQ(records.size(), 2u);
  ASSERT_TRUE(records[0].group);
  EXPECT_EQ(records[0].group->groupId, 5u);
  EXPECT_EQ(records[0].group->role, 3);
  EXPECT_EQ(records[0].group->messageConfig, 9);
  EXPECT_EQ(records[0].revision, 18446744073709551614u);
  EXPECT_EQ(records[1].action, IMSEntityGroupSync<IMSGroup>::kActionDelete);
  // An unreadable group does not cost the record its place: the deletion keeps its action, and
  // only its group is empty.
  EXPECT_FALSE(records[1].group);

  // With plat::Value as the model the info is handed over as it came, so even the id "bad" is
  // still readable.
  const auto raw = IMSEntityGroupSync<plat::Value>::syncModelsFromItems(items);
  ASSERT_TRUE(raw);
  EXPECT_EQ((*(*raw)[1].group)["group_info"]["gid"], plat::Value("bad"));
}

// One bad record refuses the whole page, even next to a good one as in `[good, 5]`. A caller
// therefore can't apply part of a page and move its revision past the record that was unreadable.
TEST(EntityGroupSyncMapping, APageWithARecordOutOfShapeIsNoPage) {
  const std::string good = R"({"action":1,"rev":7,"info":{}})";
  const struct {
    const char* name;
    std::string items;
  } cases[] = {
      {"no items", "null"},
      {"items that are an object", "{}"},
      {"a record that is a number", "[" + good + ", 5]"},
      {"a negative revision", R"([{"action":1,"rev":-1,"info":{}}])"},
      {"a revision past 64 bits", R"([{"action":1,"rev":184467440737095516160000,"info":{}}])"},
      {"a revision with a fraction", R"([{"action":1,"rev":7.5,"info":{}}])"},
      {"a revision as text", R"([{"action":1,"rev":"7","info":{}}])"},
      {"no action", R"([{"rev":7,"info":{}}])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(IMSEntityGroupSync<plat::Value>::syncModelsFromItems(json(c.items)));
  }
  const auto page = IMSEntityGroupSync<plat::Value>::syncModelsFromItems(json("[" + good + "]"));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->at(0).revision, 7u);
  // An empty list is still a page, which sets "no changes" apart from an answer that could not be
  // read.
  ASSERT_TRUE(IMSEntityGroupSync<plat::Value>::syncModelsFromItems(json("[]")));
}

TEST(EntityGroupSessionMapping, RoundTripsAndRefusesWrongTypes) {
  const IMSEntityGroupSession session{"/i", "/a", "/v", "/f", "s", 60, 9999999999};
  EXPECT_EQ(IMSEntityGroupSession::fromJSON(session.toJSON()), session);
  EXPECT_FALSE(IMSEntityGroupSession::fromJSON(json(R"({"expires":"60"})")));
}

TEST(FriendMapping, FriendsGroupsRequestsAndPoliciesMapTheirKeys) {
  const auto contact =
      IMSFriend::fromJSON(json(R"({"uri":"2002","tag_id":3,"description":"Bo","full_sequencer":"bo",
      "simple_sequencer":"b","conv_id":"c9"})"));
  ASSERT_TRUE(contact);
  EXPECT_EQ(*contact, (IMSFriend{"2002", "c9", 3, "Bo", "bo", "b"}));
  EXPECT_EQ(IMSFriend::fromJSON(contact->toJSON()), contact);
  EXPECT_FALSE(IMSFriend::fromJSON(json(R"({"tag_id":"3"})")));

  const auto group = IMSFriendGroup::fromJSON(json(R"({"tag_id":2,"title":"Work","friend_sum":7})"));
  ASSERT_TRUE(group);
  // The two empty strings are fields whose keys the answer does not hold; their absence doesn't
  // refuse the group.
  EXPECT_EQ(*group, (IMSFriendGroup{2, "Work", "", "", 7}));
  EXPECT_EQ(IMSFriendGroup::fromJSON(group->toJSON()), group);

  const auto request = IMSFriendRequest::fromJSON(json(R"({"tag_id":1,"uri":"3003","message":"hi"})"));
  ASSERT_TRUE(request);
  EXPECT_EQ(*request, (IMSFriendRequest{1, "3003", "hi"}));
  EXPECT_EQ(IMSOrgPolicy::fromJSON(json(R"({"policy":"p","policy_value":"v"})")), (IMSOrgPolicy{"p", "v"}));
}

namespace {

// A record of `M` reads `good`, and no record without its identity: not `{}`, not another
// model's record, not `good` with any required member null or gone.
template <class M>
void expectIdentityRequired(const std::string& good, const std::vector<std::string>& identity) {
  const plat::Value record = json(good);
  EXPECT_TRUE(M::fields().fromJSON(record)) << good;
  // Compared as an ordered list, so the keys passed in must follow the order in which the model
  // reports them.
  EXPECT_EQ(M::fields().requiredKeys(), identity);
  EXPECT_FALSE(M::fields().fromJSON(json("{}")));
  EXPECT_FALSE(M::fields().fromJSON(json(R"({"x":1})")));
  for (const auto& key : identity) {
    // Each round starts from a fresh copy of the good record, so just one key is spoiled at a time
    // and a refusal can be put down to that key.
    plat::Value nulled = record;
    nulled.set(key, plat::Value());
    EXPECT_FALSE(M::fields().fromJSON(nulled)) << key << " null";
    // Rebuilt from the other entries, because a key set to null is still present and would only
    // repeat the check above.
    plat::Value gone = plat::Value::dictionary();
    for (const auto& [k, v] : record.dictionaryItems())
      if (k != key) gone.set(k, v);
    EXPECT_FALSE(M::fields().fromJSON(gone)) << key << " gone";
  }
}

}  // namespace

// Each sample also holds a key that isn't part of the identity. IMSEntityGroup, for example, is
// known by convid although its sample has a gid too, while IMSP2PDetail needs both.
TEST(ContactRecords, EachRecordNeedsItsIdentity) {
  expectIdentityRequired<IMSFriend>(R"({"uri":"7","tag_id":1})", {"uri"});
  expectIdentityRequired<IMSFriendGroup>(R"({"tag_id":1,"title":"A"})", {"tag_id"});
  expectIdentityRequired<IMSFriendRequest>(R"({"uri":"7","message":"hi"})", {"uri"});
  expectIdentityRequired<IMSGroup>(R"({"gid":5,"gname":"G"})", {"gid"});
  expectIdentityRequired<IMSGroupMember>(R"({"uri":"7","note":"n"})", {"uri"});
  expectIdentityRequired<IMSGroupNotice>(R"({"id":4,"content":"c"})", {"id"});
  expectIdentityRequired<IMSGroupInvitation>(R"({"gid":5,"inviter":"u"})", {"gid"});
  expectIdentityRequired<IMSGroupJoinRequest>(R"({"uri":"7","status":2})", {"uri"});
  expectIdentityRequired<IMSEntityGroup>(R"({"convid":"c1","gid":5})", {"convid"});
  expectIdentityRequired<IMSP2PDetail>(R"({"gid":5,"convid":"9","member1":"1","member2":"2"})",
                                       {"gid", "convid"});
  expectIdentityRequired<IMSAgentUser>(R"({"uri":"7","agent":"PSP"})", {"uri"});
}
