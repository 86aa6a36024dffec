/*
 * Maps the section records between server JSON and C++ members, one table per record, each built
 * on first use and shared from then on. Plain members use the common text and number converters.
 * Two converters are local: SectionRole limits the role to the known values, and CategoryChildren
 * reads the category tree recursively with a per-thread level count that stops it at a fixed
 * depth. ForumSectionInfo brings these together, since it holds a role, a list of tags and a
 * category node.
 */
#include "social/forum/sdk/ForumSectionModels.h"

namespace {

using forum_model::number;
using forum_model::text;

// The section role by its value table: 0 to 4 as they are, anything else 0 (never a failure).
struct SectionRole {
  const char* read(const plat::Value& member, std::int64_t& out) const {
    // The fallback is written first, so each early return leaves a valid role. Returning nullptr
    // means no error, which is why an odd role does not cost the caller the whole section.
    out = ForumSectionRoleNoMember;
    // The separate bool test keeps a JSON true from being taken as 1, the owner.
    if (!member.isInteger() || member.isBool()) return nullptr;
    const std::int64_t value = member.integerValue();
    // 3 is kept, while 5 and -1 stay 0; so does a value whose type is UInt, whatever its size.
    if (member.type() != plat::Value::Type::UInt && value >= ForumSectionRoleNoMember &&
        value <= ForumSectionRoleWaiting)
      out = value;
    return nullptr;
  }
  // Writing does not clamp: a member set to 7 in code goes out as 7.
  plat::Value write(std::int64_t value) const { return plat::Value(static_cast<long long>(value)); }
};

// The children of a category node, read to the tree's depth bound. The count of nodes being
// read on this thread is the level of the node whose children these are.
thread_local int gCategoryLevel = 0;

// Reading recurses: list.read maps each child through the table of ForumCategoryInfo, whose
// "children" field leads back to this read one level further down.
struct CategoryChildren {
  zxu_field::ModelList<ForumCategoryInfo> list{};
  const char* read(const plat::Value& member, std::vector<ForumCategoryInfo>& out) const {
    // The root's children are read at count 0. At count 31 the node being read is on level 32, the
    // last one kept, and 31 + 1 >= 32 empties its list. The cut returns nullptr, so a tree that is
    // too deep still reads as a success.
    if (gCategoryLevel + 1 >= ForumCategoryInfo::kMaxCategoryDepth) {
      out.clear();
      return nullptr;
    }
    ++gCategoryLevel;
    const char* wrong = list.read(member, out);
    // The count goes back down before the result is looked at, so a child list that fails to map
    // does not shorten the next tree read on this thread.
    --gCategoryLevel;
    return wrong;
  }
  // Only reading counts levels; writing and comparing follow the tree as deep as it is in memory.
  plat::Value write(const std::vector<ForumCategoryInfo>& value) const { return list.write(value); }
  bool same(const std::vector<ForumCategoryInfo>& a, const std::vector<ForumCategoryInfo>& b) const {
    return list.same(a, b);
  }
};

}  // namespace

const ZXUFieldTable<ForumTagInfo>& ForumTagInfo::fields() {
  using M = ForumTagInfo;
  // required() comes after "name" here, so it is the name a tag must have, not its id as in the
  // section tables.
  static const auto table = ZXUFieldTable<M>("ForumTagInfo")
                                .field("id", &M::uuid, text())
                                .field("tid", &M::tid, number())
                                .field("heat", &M::heat, number())
                                .field("name", &M::name, text())
                                .required()
                                .field("add_time", &M::addTime, text())
                                .field("addition", &M::addition, text());
  return table;
}

const ZXUFieldTable<ForumCategoryInfo>& ForumCategoryInfo::fields() {
  using M = ForumCategoryInfo;
  static const auto table = ZXUFieldTable<M>("ForumCategoryInfo")
                                .field("uuid", &M::uuid, text())
                                .required()
                                .field("name", &M::categoryName, text())
                                .field("children", &M::forumCategoryList, CategoryChildren{});
  return table;
}

const ZXUFieldTable<ForumSectionInfo>& ForumSectionInfo::fields() {
  using M = ForumSectionInfo;
  // "tag_info", "category_info" and "forbid_oper" are the nested values. The cache returns them as
  // text, and asServerSent in ForumSectionService.cpp turns them back by these same keys, so a
  // further nested field needs its key added there too.
  static const auto table =
      ZXUFieldTable<M>("ForumSectionInfo")
          .field("id", &M::uuid, text())
          .required()
          .field("fid", &M::fid, number())
          .field("uid", &M::uid, number())
          .field("image_id", &M::imageID, text())
          .field("name", &M::name, text())
          .field("add_time", &M::addTime, text())
          .field("intro", &M::intro, text())
          .field("member_num", &M::memberNum, number())
          .field("post_num", &M::postNum, number())
          .field("grade", &M::grade, number())
          .field("heat", &M::heat, number())
          .field("cer_mark", &M::cerMark, text())
          .field("tag_list", &M::tagList, text())
          .field("tag_info", &M::tagInfoList, zxu_field::ModelList<ForumTagInfo>{})
          .field("category", &M::category, text())
          .field("category_info", &M::categoryInfo, zxu_field::Model<ForumCategoryInfo>{})
          .field("status", &M::status, number())
          .field("addition", &M::addition, text())
          .field("role", &M::role, SectionRole{})
          .field("chk", &M::check, number())
          .field("forbid_oper", &M::forbidOperArray, zxu_field::listOf(zxu_field::Text{}));
  return table;
}

const ZXUFieldTable<ForumSectionSummary>& ForumSectionSummary::fields() {
  using M = ForumSectionSummary;
  // A subset of the ForumSectionInfo keys with the same spelling, so the JSON of a full section
  // can supply these members too.
  static const auto table = ZXUFieldTable<M>("ForumSectionSummary")
                                .field("id", &M::uuid, text())
                                .required()
                                .field("image_id", &M::imageID, text())
                                .field("name", &M::name, text())
                                .field("cer_mark", &M::cerMark, text())
                                .field("category", &M::category, text());
  return table;
}

const ZXUFieldTable<ForumSectionUserInfo>& ForumSectionUserInfo::fields() {
  using M = ForumSectionUserInfo;
  // A member row is identified by uid, the required field, while "forum_id" may be missing. The
  // role uses number() rather than SectionRole, so a value above 4 is kept instead of becoming 0.
  static const auto table = ZXUFieldTable<M>("ForumSectionUserInfo")
                                .field("forum_id", &M::forumid, text())
                                .field("uid", &M::uid, number())
                                .required()
                                .field("join_time", &M::joinTime, text())
                                .field("grade", &M::grade, number())
                                .field("role", &M::role, number())
                                .field("status", &M::status, number())
                                .field("addition", &M::addition, text());
  return table;
}
