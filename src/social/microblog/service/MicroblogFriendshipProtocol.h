#pragma once
// The follow relations of the signed-in user ("me"; uid 0 when nobody is signed in): follow one
// or several users, stop following, page the users someone follows and their followers, the
// relation with another user and the recommended users. Each has a scoped form (orgId and
// vOrgId, 0 for none) and a plain form that passes 0 and 0; callbacks run on the main queue.
//
// Lists page below `maxid` ("max_fid", the "fid" of the last row held; 0 for the first page)
// with `size` rows ("$limit"); `isneedcount` asks for the total ("$count" "true"/"false").

#include <cstdint>
#include <optional>
#include <vector>

#include "social/microblog/service/MicroblogServiceTypes.h"
#include "social/microblog/service/MicroblogUserRecords.h"

class MicroblogFriendshipProtocol {
 public:
  using Rows = MicroblogSuccess<std::vector<MicroblogFriendshipUserInfo>>;
  using Idols = MicroblogSuccess<std::vector<MicroblogIdol>>;

  virtual ~MicroblogFriendshipProtocol() = default;

  // The new relation, or none when the server answered no record.
  virtual void followUser(std::uint64_t uid, std::uint64_t orgId, std::uint64_t vOrgId,
                          MicroblogSuccess<std::optional<MicroblogIdol>> success,
                          MicroblogFailure failure) = 0;
  void followUser(std::uint64_t uid, MicroblogSuccess<std::optional<MicroblogIdol>> success,
                  MicroblogFailure failure) {
    followUser(uid, 0, 0, std::move(success), std::move(failure));
  }
  virtual void followUsers(const std::vector<std::uint64_t>& uids, std::uint64_t orgId, std::uint64_t vOrgId,
                           Idols success, MicroblogFailure failure) = 0;
  void followUsers(const std::vector<std::uint64_t>& uids, Idols success, MicroblogFailure failure) {
    followUsers(uids, 0, 0, std::move(success), std::move(failure));
  }
  // The removed relations as answered (none, one or several).
  virtual void unFollowUser(std::uint64_t uid, std::uint64_t orgId, std::uint64_t vOrgId, Idols success,
                            MicroblogFailure failure) = 0;
  void unFollowUser(std::uint64_t uid, Idols success, MicroblogFailure failure) {
    unFollowUser(uid, 0, 0, std::move(success), std::move(failure));
  }

  // The users `uid` follows.
  virtual void getFollowingList(std::uint64_t uid, bool isneedcount, std::uint64_t maxid, std::uint64_t size,
                                std::uint64_t orgId, std::uint64_t vOrgId, Rows success,
                                MicroblogFailure failure) = 0;
  void getFollowingList(std::uint64_t uid, bool isneedcount, std::uint64_t maxid, std::uint64_t size,
                        Rows success, MicroblogFailure failure) {
    getFollowingList(uid, isneedcount, maxid, size, 0, 0, std::move(success), std::move(failure));
  }

  virtual void getRelationShipWithOther(std::uint64_t otherUid, std::uint64_t orgId, std::uint64_t vOrgId,
                                        MicroblogSuccess<MicroblogRelation> success,
                                        MicroblogFailure failure) = 0;
  void getRelationShipWithOther(std::uint64_t otherUid, MicroblogSuccess<MicroblogRelation> success,
                                MicroblogFailure failure) {
    getRelationShipWithOther(otherUid, 0, 0, std::move(success), std::move(failure));
  }

  virtual void getRecommentListWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId, Idols success,
                                         MicroblogFailure failure) = 0;
  void getRecommentList(Idols success, MicroblogFailure failure) {
    getRecommentListWithOrgId(0, 0, std::move(success), std::move(failure));
  }

  // The users who follow `uid`.
  virtual void getFansList(std::uint64_t uid, bool isneedcount, std::uint64_t maxid, std::uint64_t size,
                           std::uint64_t orgId, std::uint64_t vOrgId, Rows success,
                           MicroblogFailure failure) = 0;
  void getFansList(std::uint64_t uid, bool isneedcount, std::uint64_t maxid, std::uint64_t size, Rows success,
                   MicroblogFailure failure) {
    getFansList(uid, isneedcount, maxid, size, 0, 0, std::move(success), std::move(failure));
  }
};
