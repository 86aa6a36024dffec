/*
 * Declares the follow calls of the microblog service: follow one user or several, unfollow, list
 * whom a user follows or is followed by, ask the relation with another user, and fetch recommended
 * users. Each public call takes the two scope ids and a success and a failure callback. The two
 * list calls have the same parameters, which getUserList repeats behind a path and a key.
 */
#pragma once
// The follow-relation service (MicroblogFriendshipProtocol); no state of its own.

#include <string>

#include "social/microblog/service/MicroblogBaseService.h"
#include "social/microblog/service/MicroblogFriendshipProtocol.h"

class MicroblogFriendshipService : public MicroblogBaseService, public MicroblogFriendshipProtocol {
 public:
  static constexpr const char* kFollowKey = "微博-关注某用户接口";
  static constexpr const char* kFollowUsersKey = "微博-批量关注用户接口";
  static constexpr const char* kUnfollowKey = "微博-取消关注某用户接口";
  static constexpr const char* kFollowingKey = "微博-获取某用户的关注列表接口";
  static constexpr const char* kFansKey = "微博-获取某用户的粉丝列表接口";
  static constexpr const char* kRelationKey = "微博-获取与其他用户的关注关系接口";
  static constexpr const char* kRecommendKey = "微博-获取推荐人列表接口";

  using MicroblogFriendshipProtocol::followUser;
  using MicroblogFriendshipProtocol::followUsers;
  using MicroblogFriendshipProtocol::getFansList;
  using MicroblogFriendshipProtocol::getFollowingList;
  using MicroblogFriendshipProtocol::getRelationShipWithOther;
  using MicroblogFriendshipProtocol::unFollowUser;

  // An override hides the base overloads of the same name, so the using-declarations above keep
  // the protocol's reachable through this class. success receives an optional, so a caller must
  // handle a follow that brings no record.
  void followUser(std::uint64_t uid, std::uint64_t orgId, std::uint64_t vOrgId,
                  MicroblogSuccess<std::optional<MicroblogIdol>> success, MicroblogFailure failure) override;
  void followUsers(const std::vector<std::uint64_t>& uids, std::uint64_t orgId, std::uint64_t vOrgId,
                   Idols success, MicroblogFailure failure) override;
  void unFollowUser(std::uint64_t uid, std::uint64_t orgId, std::uint64_t vOrgId, Idols success,
                    MicroblogFailure failure) override;
  // uid, maxid, size and the scope ids share one type, and a bool converts to a number, so
  // arguments in the wrong order still compile.
  void getFollowingList(std::uint64_t uid, bool isneedcount, std::uint64_t maxid, std::uint64_t size,
                        std::uint64_t orgId, std::uint64_t vOrgId, Rows success,
                        MicroblogFailure failure) override;
  void getRelationShipWithOther(std::uint64_t otherUid, std::uint64_t orgId, std::uint64_t vOrgId,
                                MicroblogSuccess<MicroblogRelation> success,
                                MicroblogFailure failure) override;
  void getRecommentListWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId, Idols success,
                                 MicroblogFailure failure) override;
  void getFansList(std::uint64_t uid, bool isneedcount, std::uint64_t maxid, std::uint64_t size,
                   std::uint64_t orgId, std::uint64_t vOrgId, Rows success,
                   MicroblogFailure failure) override;

 private:
  void getUserList(std::string path, const char* key, std::uint64_t uid, bool isneedcount,
                   std::uint64_t maxid, std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                   Rows success, MicroblogFailure failure);
};
