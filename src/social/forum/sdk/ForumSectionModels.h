#pragma once
// The section records of the forum server: sections, their tags and categories, the short form
// of a section inside a post, and the members of a section.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "social/forum/sdk/ForumBaseModel.h"

// The signed-in user's role in a section.
enum ForumSectionRole : std::int64_t {
  ForumSectionRoleNoMember = 0,
  ForumSectionRoleOwner = 1,
  ForumSectionRoleManager = 2,
  ForumSectionRoleMember = 3,
  ForumSectionRoleWaiting = 4,
};

struct ForumTagInfo : ForumRecord<ForumTagInfo> {
  std::optional<std::string> uuid;  // "id"
  std::uint64_t tid = 0;
  std::uint32_t heat = 0;
  std::optional<std::string> name;
  std::optional<std::string> addTime;
  std::optional<std::string> addition;

  static const ZXUFieldTable<ForumTagInfo>& fields();
};

// A node of the category tree. Server trees are cut at kMaxCategoryDepth levels: the node at
// the bound is kept without its children.
struct ForumCategoryInfo : ForumRecord<ForumCategoryInfo> {
  static constexpr int kMaxCategoryDepth = 32;

  std::optional<std::string> uuid;  // "uuid", not "id"
  std::optional<std::string> categoryName;
  std::vector<ForumCategoryInfo> forumCategoryList;  // "children"

  static const ZXUFieldTable<ForumCategoryInfo>& fields();
};

struct ForumSectionInfo : ForumRecord<ForumSectionInfo> {
  std::optional<std::string> uuid;  // "id"
  std::uint64_t fid = 0;
  std::uint64_t uid = 0;
  std::optional<std::string> imageID;
  std::optional<std::string> name;
  std::optional<std::string> addTime;
  std::optional<std::string> intro;
  std::uint32_t memberNum = 0;
  std::uint32_t postNum = 0;
  std::uint32_t grade = 0;
  std::uint32_t heat = 0;
  std::optional<std::string> cerMark;
  std::optional<std::string> tagList;  // names joined by ","
  std::vector<ForumTagInfo> tagInfoList;
  std::optional<std::string> category;
  std::optional<ForumCategoryInfo> categoryInfo;
  std::uint32_t status = 0;
  std::optional<std::string> addition;
  std::int64_t role = ForumSectionRoleNoMember;  // 0 for anything but 0 to 4
  std::uint32_t check = 0;                       // "chk": 1 when joining needs approval
  std::vector<std::string> forbidOperArray;      // "forbid_oper": "post_add", "thread_del", ...

  static const ZXUFieldTable<ForumSectionInfo>& fields();
};

struct ForumSectionSummary : ForumRecord<ForumSectionSummary> {
  std::optional<std::string> uuid;  // "id"
  std::optional<std::string> imageID;
  std::optional<std::string> name;
  std::optional<std::string> cerMark;
  std::optional<std::string> category;

  static const ZXUFieldTable<ForumSectionSummary>& fields();
};

struct ForumSectionUserInfo : ForumRecord<ForumSectionUserInfo> {
  std::optional<std::string> forumid;  // "forum_id"
  std::uint64_t uid = 0;
  std::optional<std::string> joinTime;
  std::uint32_t grade = 0;
  std::uint32_t role = 0;  // the number as the server sends it
  std::uint32_t status = 0;
  std::optional<std::string> addition;

  static const ZXUFieldTable<ForumSectionUserInfo>& fields();
};
