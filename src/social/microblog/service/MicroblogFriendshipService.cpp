/*
 * Sends the follow, unfollow, listing, relation and recommendation requests of the signed-in user.
 * Each method binds uids to a path template, sends through the base service and lets mb_deliver
 * turn the answer into models for the callbacks. The user's own uid comes from me(), except in the
 * two paged lists, which take the uid of whoever is being looked at and share getUserList. Bind
 * names must match the placeholders in the templates.
 */
#include "social/microblog/service/MicroblogFriendshipService.h"

#include "social/microblog/service/MicroblogAnswerDelivery.h"
#include "social/microblog/service/MicroblogModelFields.h"

namespace {

// Shared by following and unfollowing, which differ in verb and in whether idol_uid is bound. With
// my uid 5 and the other user 9, following posts to "friendships/5" with 9 in the body, and
// unfollowing deletes "friendships/5/9".
constexpr const char* kFriendshipPath = "friendships/${uid}/${idol_uid}";

// The cast settles on one integer type whatever std::uint64_t is on the platform, and keeps the
// full 64-bit range.
plat::Value number(std::uint64_t value) {
  return plat::Value(static_cast<unsigned long long>(value));
}

// Keeps order and duplicates; no values give an empty array.
plat::Value numberArray(const std::vector<std::uint64_t>& values) {
  plat::Value array = plat::Value::array();
  for (const auto value : values)
    array.push_back(number(value));
  return array;
}

// Reads the current uid at each call, so a request made after a change of user carries the new
// uid. The result is a fresh dictionary that callers may extend.
plat::Value me() {
  return plat::Value::dictionary({{"uid", number(MicroblogBaseService::currentUid())}});
}

}  // namespace

// Follows one user through the same list request as followUsers, then reduces the answered list to
// its first record.
void MicroblogFriendshipService::followUser(std::uint64_t uid, std::uint64_t orgId, std::uint64_t vOrgId,
                                            MicroblogSuccess<std::optional<MicroblogIdol>> success,
                                            MicroblogFailure failure) {
  // "idol_uid" stays unbound: the binding drops it with its "/", so the request goes to
  // "friendships/<my uid>".
  auto first = [success = std::move(success)](const std::vector<MicroblogIdol>& idols) {
    // The caller may pass no success callback; the test keeps an empty one from being called.
    if (!success) return;
    // front() on an empty vector is undefined, so an empty answer becomes nullopt. That is still
    // reported as success.
    success(idols.empty() ? std::nullopt : std::optional<MicroblogIdol>(idols.front()));
  };
  sendAsync(Verb::Post, {kFollowKey, kFriendshipPath, me(), orgId, vOrgId},
            plat::Value::dictionary({{"idol_uids", numberArray({uid})}}),
            mb_model::modelClass<MicroblogIdol>(), mb_deliver::list<MicroblogIdol>(std::move(first), failure),
            failure);
}

// Like followUser, leaves idol_uid unbound and names the users in the body, but passes the whole
// answered list on and records its time under a separate key.
void MicroblogFriendshipService::followUsers(const std::vector<std::uint64_t>& uids, std::uint64_t orgId,
                                             std::uint64_t vOrgId, Idols success, MicroblogFailure failure) {
  sendAsync(Verb::Post, {kFollowUsersKey, kFriendshipPath, me(), orgId, vOrgId},
            plat::Value::dictionary({{"idol_uids", numberArray(uids)}}),
            mb_model::modelClass<MicroblogIdol>(),
            mb_deliver::list<MicroblogIdol>(std::move(success), failure), failure);
}

void MicroblogFriendshipService::unFollowUser(std::uint64_t uid, std::uint64_t orgId, std::uint64_t vOrgId,
                                              Idols success, MicroblogFailure failure) {
  plat::Value bind = me();
  // Binding idol_uid is what narrows the path to one relation, so the delete needs no body.
  bind.set("idol_uid", number(uid));
  sendAsync(Verb::Delete, {kUnfollowKey, kFriendshipPath, std::move(bind), orgId, vOrgId}, {},
            mb_model::modelClass<MicroblogIdol>(),
            mb_deliver::list<MicroblogIdol>(std::move(success), failure), failure);
}

// Common part of the two paged lists. path must use the placeholders uid, count, max_fid and
// limit, because those are the names bound here.
void MicroblogFriendshipService::getUserList(std::string path, const char* key, std::uint64_t uid,
                                             bool isneedcount, std::uint64_t maxid, std::uint64_t size,
                                             std::uint64_t orgId, std::uint64_t vOrgId, Rows success,
                                             MicroblogFailure failure) {
  plat::Value bind = plat::Value::dictionary(
      {{"uid", number(uid)}, {"count", isneedcount ? "true" : "false"}, {"limit", number(size)}});
  // Bound only for a later page. To continue after a page whose last row has fid 300, pass 300;
  // with 0 the name stays unbound and the first page is requested.
  if (maxid != 0) bind.set("max_fid", number(maxid));
  sendAsync(Verb::Get, {key, std::move(path), std::move(bind), orgId, vOrgId}, {},
            mb_model::modelClass<MicroblogFriendshipUserInfo>(),
            mb_deliver::list<MicroblogFriendshipUserInfo>(std::move(success), failure), failure);
}

// The uid is the follower whose list is read, not necessarily the signed-in user.
void MicroblogFriendshipService::getFollowingList(std::uint64_t uid, bool isneedcount, std::uint64_t maxid,
                                                  std::uint64_t size, std::uint64_t orgId,
                                                  std::uint64_t vOrgId, Rows success,
                                                  MicroblogFailure failure) {
  getUserList("friendships/idols/${uid}?$count=${count}&max_fid=${max_fid}&$limit=${limit}", kFollowingKey,
              uid, isneedcount, maxid, size, orgId, vOrgId, std::move(success), std::move(failure));
}

// Differs from getFollowingList only in path and key, so a change to the paging belongs in
// getUserList.
void MicroblogFriendshipService::getFansList(std::uint64_t uid, bool isneedcount, std::uint64_t maxid,
                                             std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                                             Rows success, MicroblogFailure failure) {
  getUserList("friendships/followers/${uid}?$count=${count}&max_fid=${max_fid}&$limit=${limit}", kFansKey,
              uid, isneedcount, maxid, size, orgId, vOrgId, std::move(success), std::move(failure));
}

void MicroblogFriendshipService::getRelationShipWithOther(std::uint64_t otherUid, std::uint64_t orgId,
                                                          std::uint64_t vOrgId,
                                                          MicroblogSuccess<MicroblogRelation> success,
                                                          MicroblogFailure failure) {
  // My uid fills the first place in the path and the other user's the second; for 5 and 9 it is
  // "friendships/relation/5/9". The order states whose relation is asked for.
  plat::Value bind = me();
  bind.set("other_uid", number(otherUid));
  sendAsync(Verb::Get,
            {kRelationKey, "friendships/relation/${uid}/${other_uid}", std::move(bind), orgId, vOrgId}, {},
            mb_model::modelClass<MicroblogRelation>(),
            mb_deliver::one<MicroblogRelation>(std::move(success), failure), failure);
}

void MicroblogFriendshipService::getRecommentListWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId,
                                                           Idols success, MicroblogFailure failure) {
  // The answer is not paged: the request has no limit or max_fid, and success gets the list as
  // delivered.
  sendAsync(Verb::Get, {kRecommendKey, "friendships/recommend/${uid}", me(), orgId, vOrgId}, {},
            mb_model::modelClass<MicroblogIdol>(),
            mb_deliver::list<MicroblogIdol>(std::move(success), failure), failure);
}
