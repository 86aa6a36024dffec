/*
 * Turns the section membership calls into requests under "subscribers". Following and role changes
 * are POSTs with the section id in the body, while unfollowing and the member list put it in the
 * path. Path ids are checked by sendAsync; body ids are checked here first, through a Request
 * built only for missingValue.
 */
#include "social/forum/sdk/ForumFollowService.h"

#include "social/forum/sdk/ForumListModels.h"

ForumSectionUserInfo ForumFollowService::roleBody(const std::string& sectionId, std::uint64_t uid,
                                                  std::uint32_t role) {
  // Members other than the three set below keep their defaults and are still written by
  // JSONDictionary, an unset text as null.
  ForumSectionUserInfo body;
  body.forumid = sectionId;
  body.uid = uid;
  body.role = role;
  return body;
}

void ForumFollowService::followSection(const std::string& sectionId, Member success, forum::Failure failure) {
  // The section id travels in the body; it is checked as a path value is.
  if (missingValue({"", "", plat::Value::dictionary({{"forum_id", sectionId}}), {"forum_id"}}))
    return failLater(failure, argumentError("forum_id"));
  // No required names are given, since the id was checked above and the path has no placeholder.
  // The reader gets a copy of failure because sendAsync needs it as well.
  sendAsync(Verb::Post, {"论坛SDK-订阅版块", "subscribers"},
            plat::Value::dictionary({{"forum_id", sectionId}}),
            one<ForumSectionUserInfo>(std::move(success), failure), failure);
}

void ForumFollowService::unFollowSection(const std::string& sectionId, forum::Success<plat::Value> success,
                                         forum::Failure failure) {
  sendAsync(Verb::Delete,
            {"论坛SDK-取消订阅版块",
             "subscribers/${forum_id}",
             plat::Value::dictionary({{"forum_id", sectionId}}),
             {"forum_id"}},
            {},
            // Nothing of the answer is read: no body is the service's "done" too.
            {ModelClass::notRead(),
             [success = std::move(success)](const plat::Value& json) {
               if (success) success(json);
             }},
            std::move(failure));
}

void ForumFollowService::editSectionMemberRole(const std::string& sectionId, std::uint64_t uid,
                                               std::uint32_t role, Member success, forum::Failure failure) {
  // The section id travels in the body; it is checked as a path value is.
  if (missingValue({"", "", plat::Value::dictionary({{"forum_id", sectionId}}), {"forum_id"}}))
    return failLater(failure, argumentError("forum_id"));
  // Only the section id is checked; uid and role go out as given, and role 0 is written as a
  // number, not left out.
  sendAsync(Verb::Post, {"论坛SDK-修改版块订阅者角色", "subscribers/role"},
            roleBody(sectionId, uid, role).JSONDictionary(),
            one<ForumSectionUserInfo>(std::move(success), failure), failure);
}

void ForumFollowService::getSectionMemberList(const std::string& sectionId, bool isneedcount,
                                              std::uint32_t page, std::uint32_t size, Members success,
                                              forum::Failure failure) {
  // Page 2, size 20 and isneedcount true make the query ?page=2&size=20&$count=true; the $ before
  // count is literal, as only ${name} marks a placeholder.
  plat::Value bind = pageBind(isneedcount, page, size);
  bind.set("forum_id", sectionId);
  sendAsync(Verb::Get,
            {"论坛SDK-获取版块成员列表",
             "subscribers/${forum_id}?page=${page}&size=${size}&$count=${count}",
             std::move(bind),
             {"forum_id"}},
            {},
            items<ForumUserInfoList>(
                [success = std::move(success)](const std::optional<std::vector<ForumSectionUserInfo>>& rows) {
                  // A list that arrives as nullopt becomes an empty one, so the caller cannot tell
                  // it from a page without members.
                  if (success) success(rows.value_or(std::vector<ForumSectionUserInfo>{}));
                }),
            std::move(failure));
}
