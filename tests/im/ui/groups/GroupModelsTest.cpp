// The group detail and found-group models read from the JSON the IM SDK hands over.

#include <gtest/gtest.h>

#include "im/ui/groups/GroupDetailInfo.h"
#include "im/ui/groups/GroupListItem.h"
#include "im/ui/shell/ShellTestSupport.h"

namespace {

plat::Value json(const std::string& text) {
  return plat::Value::fromJSON(text);
}

// A group's detail as the SDK hands it over: with its group id (1 unless the text gives one).
plat::Value detail(const std::string& text) {
  // The id is added only to a dictionary that lacks one. An array passes through unchanged, so the
  // wrong-type test still hands the model a real array.
  plat::Value record = json(text);
  if (record.isDictionary() && !record.contains("gid")) record.set("gid", 1);
  return record;
}

class GroupModelsTest : public ShellTest {};

TEST_F(GroupModelsTest, DetailReadsItsKeysAndLeavesTheRestZero) {
  // The "unknown" key is ignored rather than refused, and keys missing from the text, such as the
  // creation time, leave their fields at zero.
  const auto info = GroupDetailInfo::fromJSON(
      json(R"({"gid":1001,"gname":"Chess","gno":"88","request_policy":2,"role":3,"cfg":1,)"
           R"("member_num":12,"member_limit":200,"unknown":"x"})"));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->gid, 1001u);
  EXPECT_EQ(info->name, "Chess");
  EXPECT_EQ(info->gNo, "88");
  EXPECT_EQ(info->joinPerm, 2);
  EXPECT_EQ(info->grade, 3);
  EXPECT_EQ(info->cfg, 1);
  EXPECT_EQ(info->memberNumber, 12u);
  EXPECT_EQ(info->memberMaxNumber, 200u);
  EXPECT_EQ(info->createTime, 0u);
  EXPECT_EQ(info->level, 0u);
  EXPECT_EQ(info->invitePolicy, 0);
}

TEST_F(GroupModelsTest, DetailNullsAbsencesAndPolicies) {
  struct Case {
    const char* json;
    std::int64_t joinPerm;
    std::int64_t cfg;
    std::int64_t grade;
  };
  // An absent key and a null one differ: without "request_policy" joinPerm is 0, but null gives 1,
  // as do 0 and 4, while 3 is kept. Likewise an absent "cfg" gives 0 and a null one 11.
  const Case cases[] = {
      {R"({"request_policy":4})", 1, 0, 0},
      {R"({"request_policy":null})", 1, 0, 0},
      {R"({})", 0, 0, 0},
      {R"({"request_policy":3})", 3, 0, 0},
      {R"({"cfg":null})", 0, 11, 0},
      {R"({"role":7})", 0, 0, 7},
      {R"({"request_policy":0,"cfg":5})", 1, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto info = GroupDetailInfo::fromJSON(detail(c.json));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->joinPerm, c.joinPerm);
    EXPECT_EQ(info->cfg, c.cfg);
    EXPECT_EQ(info->grade, c.grade);
  }
  // Null is tolerated for text and numbers and reads as empty or zero; a notice of the wrong type,
  // such as 3, gives no model at all, as the next test checks.
  const auto nullNotice = GroupDetailInfo::fromJSON(detail(R"({"notice":null,"member_num":null})"));
  ASSERT_TRUE(nullNotice);
  EXPECT_EQ(nullNotice->notice, "");
  EXPECT_EQ(nullNotice->memberNumber, 0u);
}

TEST_F(GroupModelsTest, DetailOfTheWrongTypeOrWithoutItsGroupGivesNoModel) {
  // `detail` supplies a valid group id wherever the text has none, so a refusal here comes from
  // the wrong type and not from a missing group.
  EXPECT_FALSE(GroupDetailInfo::fromJSON(detail(R"({"gid":1,"gno":88})")));
  EXPECT_FALSE(GroupDetailInfo::fromJSON(detail(R"({"gid":"1001"})")));
  EXPECT_FALSE(GroupDetailInfo::fromJSON(detail(R"({"notice":3})")));
  EXPECT_FALSE(GroupDetailInfo::fromJSON(detail(R"([1,2])")));
  // Nor without its group.
  for (const char* keyless : {"{}", R"({"gname":"Chess"})", R"({"gid":null,"gname":"Chess"})"}) {
    // Parsed with `json` and not `detail`, which would fill in group id 1 and hide the case being
    // tested.
    EXPECT_FALSE(GroupDetailInfo::fromJSON(json(keyless))) << keyless;
    EXPECT_FALSE(GroupListItem::fromJSON(json(keyless))) << keyless;
  }
}

TEST_F(GroupModelsTest, CreationTimeIsIsoTextWithMillisecondsAndAnOffset) {
  // 2026-12-20 10:00:00.750 at +08:00 is 02:00:00 UTC.
  const auto withMillis =
      GroupDetailInfo::fromJSON(detail(R"({"create_time":"2026-12-20T10:00:00.750+08:00"})"));
  ASSERT_TRUE(withMillis);
  // The expected value is a whole second, so the .750 is cut off; rounding would give one second
  // more.
  EXPECT_EQ(withMillis->createTime, static_cast<std::uint32_t>(date(2026, 12, 20, 10, 0).secondsSince1970));
  const auto utc = GroupDetailInfo::fromJSON(detail(R"({"create_time":"2026-12-20T02:00:00.000Z"})"));
  EXPECT_EQ(utc->createTime, withMillis->createTime);
  // Text without milliseconds, without an offset, empty or null does not fail the model; only the
  // time stays 0.
  for (const char* text : {R"({"create_time":"2026-12-20T10:00:00+08:00"})", R"({"create_time":""})",
                           R"({"create_time":null})", R"({"create_time":"2026-12-20T10:00:00.000"})"}) {
    SCOPED_TRACE(text);
    const auto info = GroupDetailInfo::fromJSON(detail(text));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->createTime, 0u);
  }
}

TEST_F(GroupModelsTest, DetailWritesBackWithTheSameKeysInTheDeviceZone) {
  GroupDetailInfo info;
  info.gid = 7;
  info.name = "Chess";
  info.joinPerm = 2;
  info.createTime = static_cast<std::uint32_t>(date(2026, 12, 20, 10, 0).secondsSince1970);
  const plat::Value out = info.toJSON();
  EXPECT_EQ(out["gid"].unsignedLongLongValue(), 7u);
  EXPECT_EQ(out["gname"].stringValue(), "Chess");
  EXPECT_EQ(out["request_policy"].integerValue(), 2);
  EXPECT_EQ(out["create_time"].stringValue(), "2026-12-20T10:00:00.000+08:00");
  // The round trip is exact because createTime holds whole seconds, so the ".000" written above
  // loses nothing.
  EXPECT_EQ(GroupDetailInfo::fromJSON(out), info);
}

TEST_F(GroupModelsTest, FoundGroupsMapTheirKeysAndFailWhole) {
  // Here "create_time" stays the text that was sent, so a bare date is kept, whereas
  // GroupDetailInfo parses it into seconds.
  const auto items = GroupListItem::listFromJSON(json(
      R"([{"gid":5,"gno":"12345","gname":"Go","tag":4,"convid":"c5","owner_uri":"1002",)"
      R"("create_time":"2026-01-01","member_num":12,"request_policy":2,"introduction":"hi"},{"gid":6}])"));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].gid, 5u);
  EXPECT_EQ(items[0].gNo, "12345");
  EXPECT_EQ(items[0].name, "Go");
  EXPECT_EQ(items[0].tag, 4);
  EXPECT_EQ(items[0].convId, "c5");
  EXPECT_EQ(items[0].createUri, "1002");
  EXPECT_EQ(items[0].createTime, "2026-01-01");
  EXPECT_EQ(items[0].memberNum, 12u);
  EXPECT_EQ(items[0].joinPerm, 2);
  EXPECT_EQ(items[0].introduction, "hi");
  EXPECT_EQ(items[1].joinPerm, 0);
  // The first entry is valid by itself, but the second has no group id and a numeric "gno", so the
  // whole list comes back empty instead of holding one group.
  EXPECT_TRUE(GroupListItem::listFromJSON(json(R"([{"gid":5},{"gno":5}])")).empty());
  EXPECT_EQ(GroupListItem::fromJSON(items[0].toJSON()), items[0]);
}

}  // namespace
