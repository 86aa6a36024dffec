#pragma once
// The timelines: the square, the posts of the users one follows, one user's posts, a circle's
// posts, the hand-picked list, a topic's and a city's posts, the pinned hot items and the
// hot-post rankings. Each has a scoped form (orgId and vOrgId, 0 for none) and a plain form
// that passes 0 and 0. Exactly one callback runs per answer, on the main queue.
//
// Cached reads ("...FromDBCache...", "...FromDB...", "...LatestList...") answer from the local
// cache first: a fresh cached page is the only answer; an expired one is followed by the
// server's page or its failure; with nothing cached, or forced, only the server answers. So a
// cached read may call success twice, or success then failure.
//
// `isneedcount` asks the server for the total ("$count" "true"/"false"); `size` is the page
// size ("$limit"); `maxid`, the oldest post the caller holds, pages below it ("max_mid"), 0 for
// the newest page. A blank circle id, topic keyword or city name fails with an argument error
// and sends nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "social/microblog/service/MicroblogHotInfo.h"
#include "social/microblog/service/MicroblogInfo.h"
#include "social/microblog/service/MicroblogServiceTypes.h"

class MicroblogTimeLineProtocol {
 public:
  using Page = MicroblogSuccess<MicroblogDetailList>;

  virtual ~MicroblogTimeLineProtocol() = default;

  // --- The square (cached)
  virtual void getMicroBlogLatestListIsneedcount(bool isneedcount, std::uint64_t size, bool isForceRequest,
                                                 std::uint64_t orgId, std::uint64_t vOrgId, Page success,
                                                 MicroblogFailure failure) = 0;
  void getMicroBlogLatestListIsneedcount(bool isneedcount, std::uint64_t size, bool isForceRequest,
                                         Page success, MicroblogFailure failure) {
    getMicroBlogLatestListIsneedcount(isneedcount, size, isForceRequest, 0, 0, std::move(success),
                                      std::move(failure));
  }

  // --- The posts of the users the signed-in user follows (cached); nobody signed in reads uid 0
  virtual void getMyFollowMicroBlogListFromDBCacheIsNeedCount(bool isNeedCount, std::uint64_t size,
                                                              bool isForceRequest, std::uint64_t orgId,
                                                              std::uint64_t vOrgId, Page success,
                                                              MicroblogFailure failure) = 0;
  void getMyFollowMicroBlogListFromDBCacheIsNeedCount(bool isNeedCount, std::uint64_t size,
                                                      bool isForceRequest, Page success,
                                                      MicroblogFailure failure) {
    getMyFollowMicroBlogListFromDBCacheIsNeedCount(isNeedCount, size, isForceRequest, 0, 0,
                                                   std::move(success), std::move(failure));
  }

  // --- The hand-picked list: cached (its first page), and by offset from the server
  virtual void getHandpickMicroBlogListFromDBCacheIsNeedCount(bool isNeedCount, std::uint64_t size,
                                                              bool isForceRequest, std::uint64_t orgId,
                                                              std::uint64_t vOrgId, Page success,
                                                              MicroblogFailure failure) = 0;
  void getHandpickMicroBlogListFromDBCacheIsNeedCount(bool isNeedCount, std::uint64_t size,
                                                      bool isForceRequest, Page success,
                                                      MicroblogFailure failure) {
    getHandpickMicroBlogListFromDBCacheIsNeedCount(isNeedCount, size, isForceRequest, 0, 0,
                                                   std::move(success), std::move(failure));
  }
  virtual void getHandpickMicroBlogListWithIsNeedCount(bool isNeedCount, std::uint64_t offset,
                                                       std::uint64_t size, std::uint64_t orgId,
                                                       std::uint64_t vOrgId, Page success,
                                                       MicroblogFailure failure) = 0;
  void getHandpickMicroBlogListWithIsNeedCount(bool isNeedCount, std::uint64_t offset, std::uint64_t size,
                                               Page success, MicroblogFailure failure) {
    getHandpickMicroBlogListWithIsNeedCount(isNeedCount, offset, size, 0, 0, std::move(success),
                                            std::move(failure));
  }

  // --- One user's posts (cached)
  virtual void getUserMicroBlogListFromDBWithUID(std::uint64_t uid, bool isNeedCount, std::uint64_t size,
                                                 bool isForceRequest, std::uint64_t orgId,
                                                 std::uint64_t vOrgId, Page success,
                                                 MicroblogFailure failure) = 0;
  void getUserMicroBlogListFromDBWithUID(std::uint64_t uid, bool isNeedCount, std::uint64_t size,
                                         bool isForceRequest, Page success, MicroblogFailure failure) {
    getUserMicroBlogListFromDBWithUID(uid, isNeedCount, size, isForceRequest, 0, 0, std::move(success),
                                      std::move(failure));
  }

  // --- Server pages of the square, the followed users and one user
  virtual void getSquareMicroBlogList(std::uint64_t maxid, bool isneedcount, std::uint64_t size,
                                      std::uint64_t orgId, std::uint64_t vOrgId, Page success,
                                      MicroblogFailure failure) = 0;
  void getSquareMicroBlogList(std::uint64_t maxid, bool isneedcount, std::uint64_t size, Page success,
                              MicroblogFailure failure) {
    getSquareMicroBlogList(maxid, isneedcount, size, 0, 0, std::move(success), std::move(failure));
  }
  virtual void getFollowUserMicroBlogList(std::uint64_t maxid, bool isneedcount, std::uint64_t size,
                                          std::uint64_t orgId, std::uint64_t vOrgId, Page success,
                                          MicroblogFailure failure) = 0;
  void getFollowUserMicroBlogList(std::uint64_t maxid, bool isneedcount, std::uint64_t size, Page success,
                                  MicroblogFailure failure) {
    getFollowUserMicroBlogList(maxid, isneedcount, size, 0, 0, std::move(success), std::move(failure));
  }
  virtual void getUserMicroBlogList(std::uint64_t uid, bool isneedcount, std::uint64_t maxid,
                                    std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                                    Page success, MicroblogFailure failure) = 0;
  void getUserMicroBlogList(std::uint64_t uid, bool isneedcount, std::uint64_t maxid, std::uint64_t size,
                            Page success, MicroblogFailure failure) {
    getUserMicroBlogList(uid, isneedcount, maxid, size, 0, 0, std::move(success), std::move(failure));
  }

  // --- A topic's posts. No scope type or "0": the whole square; any other type adds the
  // scope ("scope_id" left out when blank). The keyword goes out as one escaped path segment.
  virtual void getTopicMicroBlogListWithKeyword(const std::string& keyword,
                                                const std::optional<std::string>& scopeType,
                                                const std::optional<std::string>& scopeId, bool isneedcount,
                                                std::uint64_t maxid, std::uint64_t size, std::uint64_t orgId,
                                                std::uint64_t vOrgId, Page success,
                                                MicroblogFailure failure) = 0;
  void getTopicMicroBlogListWithKeyword(const std::string& keyword,
                                        const std::optional<std::string>& scopeType,
                                        const std::optional<std::string>& scopeId, bool isneedcount,
                                        std::uint64_t maxid, std::uint64_t size, Page success,
                                        MicroblogFailure failure) {
    getTopicMicroBlogListWithKeyword(keyword, scopeType, scopeId, isneedcount, maxid, size, 0, 0,
                                     std::move(success), std::move(failure));
  }

  // --- A city's posts; the city name goes out as one escaped path segment.
  virtual void getSameCityMicroblogList(const std::string& cityName, bool isneedcount, std::uint64_t maxid,
                                        std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                                        Page success, MicroblogFailure failure) = 0;
  void getSameCityMicroblogList(const std::string& cityName, bool isneedcount, std::uint64_t maxid,
                                std::uint64_t size, Page success, MicroblogFailure failure) {
    getSameCityMicroblogList(cityName, isneedcount, maxid, size, 0, 0, std::move(success),
                             std::move(failure));
  }

  // --- A circle's posts: cached, and from the server
  virtual void getCircleMicroBlogListFromDBWithCircleId(const std::string& circleId, bool isneedcount,
                                                        std::uint64_t size, bool isForceRequest,
                                                        std::uint64_t orgId, std::uint64_t vOrgId,
                                                        Page success, MicroblogFailure failure) = 0;
  void getCircleMicroBlogListFromDBWithCircleId(const std::string& circleId, bool isneedcount,
                                                std::uint64_t size, bool isForceRequest, Page success,
                                                MicroblogFailure failure) {
    getCircleMicroBlogListFromDBWithCircleId(circleId, isneedcount, size, isForceRequest, 0, 0,
                                             std::move(success), std::move(failure));
  }
  virtual void getCircleMicroBlogList(std::uint64_t maxid, const std::string& circleId, bool isneedcount,
                                      std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                                      Page success, MicroblogFailure failure) = 0;
  void getCircleMicroBlogList(std::uint64_t maxid, const std::string& circleId, bool isneedcount,
                              std::uint64_t size, Page success, MicroblogFailure failure) {
    getCircleMicroBlogList(maxid, circleId, isneedcount, size, 0, 0, std::move(success), std::move(failure));
  }

  // --- The pinned hot items of the square (at most 100)
  virtual void getMicroBlogHotListWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId,
                                            MicroblogSuccess<std::vector<MicroblogHotInfo>> success,
                                            MicroblogFailure failure) = 0;
  void getMicroBlogHotList(MicroblogSuccess<std::vector<MicroblogHotInfo>> success,
                           MicroblogFailure failure) {
    getMicroBlogHotListWithOrgId(0, 0, std::move(success), std::move(failure));
  }

  // --- Removes a pinned hot item; success gets the item the server answered with, when it
  // sent one. A blank id fails with an argument error and sends nothing.
  virtual void deleteMicroBlogHotInfo(const std::string& topId, std::uint64_t orgId, std::uint64_t vOrgId,
                                      MicroblogSuccess<std::optional<MicroblogHotInfo>> success,
                                      MicroblogFailure failure) = 0;
  void deleteMicroBlogHotInfo(const std::string& topId,
                              MicroblogSuccess<std::optional<MicroblogHotInfo>> success,
                              MicroblogFailure failure) {
    deleteMicroBlogHotInfo(topId, 0, 0, std::move(success), std::move(failure));
  }

  // --- A page of a hot-post ranking; a start time of 0 sends none.
  virtual void getHotMicroblogListWithlistType(std::int64_t listType, std::int64_t startTime,
                                               std::int64_t page, std::int64_t size, bool isNeedCount,
                                               std::uint64_t orgId, std::uint64_t vOrgId,
                                               MicroblogSuccess<MicroblogHotWeiboList> success,
                                               MicroblogFailure failure) = 0;
  void getHotMicroblogListWithlistType(std::int64_t listType, std::int64_t startTime, std::int64_t page,
                                       std::int64_t size, bool isNeedCount,
                                       MicroblogSuccess<MicroblogHotWeiboList> success,
                                       MicroblogFailure failure) {
    getHotMicroblogListWithlistType(listType, startTime, page, size, isNeedCount, 0, 0, std::move(success),
                                    std::move(failure));
  }
};
