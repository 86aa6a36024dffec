/*
 * Declares the timeline calls of the microblog service: cached reads, server pages, the hot lists
 * and the removal of a hot entry. A screen usually starts with a form that takes isForceRequest,
 * which has no maxid, and continues with the matching form that takes maxid. The two getPublic
 * calls are the general forms for named timelines, with the timeline, the scope id and the timing
 * text as arguments. Every request carries orgId and vOrgId and ends in a success or a failure
 * callback.
 */
#pragma once
// The timeline service (MicroblogTimeLineProtocol). It keeps nothing between requests: each
// cached read makes its own access object on a global queue and keeps it until the data layer
// has delivered that read's last callback, so reads running at once never share an answer.

#include <cstdint>
#include <string>

#include "social/microblog/service/MicroblogBaseService.h"
#include "social/microblog/service/MicroblogTimeLineProtocol.h"

// Callers can hold this class through MicroblogTimeLineProtocol, since the protocol's calls are
// overridden here, while the request plumbing comes from MicroblogBaseService. The two getPublic
// calls and cachedReadsInFlight are not marked override and are reached through this class itself.
class MicroblogTimeLineService : public MicroblogBaseService, public MicroblogTimeLineProtocol {
 public:
  // These texts are literals with static lifetime, so a callback that runs long after the call can
  // still use the pointer. They are runtime strings: changing one changes what its requests are
  // reported under.
  static constexpr const char* kSquareKey = "微博-获取公共微博接口";
  static constexpr const char* kFollowKey = "微博-请求我关注的微博接口";
  static constexpr const char* kUserKey = "微博-请求个人主页的微博接口";
  static constexpr const char* kCircleKey = "微博-获取圈子微博接口";
  static constexpr const char* kHandpickKey = "微博-请求精华榜微博接口";
  static constexpr const char* kTopicKey = "微博-请求话题微博接口";
  static constexpr const char* kCityKey = "微博-获取同城微博列表接口";
  static constexpr const char* kHotListKey = "微博-获取置顶的微博信息";
  static constexpr const char* kDeleteHotKey = "微博-删除置顶的微博信息";
  static constexpr const char* kHotRankingKey = "微博-获取指定日期和类型的热门微博信息列表";
  // Only the "${...}" parts are placeholders; "$count" and "$limit" before an equals sign are
  // literal query names that keep their dollar. Bound to user, 42, true, 900 and 20, the path
  // reads "timelines/user/42?$count=true&max_mid=900&$limit=20".
  static constexpr const char* kPagePath =
      "timelines/${timeline_name}/${id}?$count=${count}&max_mid=${max_mid}&$limit=${limit}";

  using MicroblogTimeLineProtocol::deleteMicroBlogHotInfo;
  using MicroblogTimeLineProtocol::getCircleMicroBlogList;
  using MicroblogTimeLineProtocol::getCircleMicroBlogListFromDBWithCircleId;
  using MicroblogTimeLineProtocol::getFollowUserMicroBlogList;
  using MicroblogTimeLineProtocol::getHandpickMicroBlogListFromDBCacheIsNeedCount;
  using MicroblogTimeLineProtocol::getHandpickMicroBlogListWithIsNeedCount;
  using MicroblogTimeLineProtocol::getHotMicroblogListWithlistType;
  using MicroblogTimeLineProtocol::getMicroBlogLatestListIsneedcount;
  using MicroblogTimeLineProtocol::getMyFollowMicroBlogListFromDBCacheIsNeedCount;
  using MicroblogTimeLineProtocol::getSameCityMicroblogList;
  using MicroblogTimeLineProtocol::getSquareMicroBlogList;
  using MicroblogTimeLineProtocol::getTopicMicroBlogListWithKeyword;
  using MicroblogTimeLineProtocol::getUserMicroBlogList;
  using MicroblogTimeLineProtocol::getUserMicroBlogListFromDBWithUID;

  // The cached named timeline `timeLineName` ("square", "rss", "user", "community") of the
  // scope id, timed under `log`.
  void getPublicMicroBlogListFromDBCacheIsneedcount(bool isneedcount, std::uint64_t size, bool isForceRequest,
                                                    const std::string& scopeId,
                                                    const std::string& timeLineName, std::uint64_t orgId,
                                                    std::uint64_t vOrgId, const std::string& log,
                                                    Page success, MicroblogFailure failure);
  // The server page of a named timeline below `maxid` (0: the newest).
  void getPublicMicroBlogListWithMaxId(std::uint64_t maxid, bool isneedcount, std::uint64_t size,
                                       const std::string& scopeId, const std::string& timeLineName,
                                       std::uint64_t orgId, std::uint64_t vOrgId, const std::string& log,
                                       Page success, MicroblogFailure failure);

  // Cached reads whose access object is still held (waiting for the data layer's last callback).
  static int cachedReadsInFlight();

  // Declaring a name here hides the protocol's other overloads of that name, and the using lines
  // above bring them back. Without its using line, a shorter form could be called through the
  // protocol but not through this class.
  void getMicroBlogLatestListIsneedcount(bool isneedcount, std::uint64_t size, bool isForceRequest,
                                         std::uint64_t orgId, std::uint64_t vOrgId, Page success,
                                         MicroblogFailure failure) override;
  void getMyFollowMicroBlogListFromDBCacheIsNeedCount(bool isNeedCount, std::uint64_t size,
                                                      bool isForceRequest, std::uint64_t orgId,
                                                      std::uint64_t vOrgId, Page success,
                                                      MicroblogFailure failure) override;
  // Same argument list as the followed-users read above, so the compiler cannot notice if the two
  // are swapped.
  void getHandpickMicroBlogListFromDBCacheIsNeedCount(bool isNeedCount, std::uint64_t size,
                                                      bool isForceRequest, std::uint64_t orgId,
                                                      std::uint64_t vOrgId, Page success,
                                                      MicroblogFailure failure) override;
  // Pages by offset, not by maxid: with a size of 20 the pages start at 0, 20 and 40. Passing a
  // post id here, as the maxid forms expect, would skip far past the list.
  void getHandpickMicroBlogListWithIsNeedCount(bool isNeedCount, std::uint64_t offset, std::uint64_t size,
                                               std::uint64_t orgId, std::uint64_t vOrgId, Page success,
                                               MicroblogFailure failure) override;
  void getUserMicroBlogListFromDBWithUID(std::uint64_t uid, bool isNeedCount, std::uint64_t size,
                                         bool isForceRequest, std::uint64_t orgId, std::uint64_t vOrgId,
                                         Page success, MicroblogFailure failure) override;
  // To go on below a page whose last post has id 900, pass 900 as maxid; 0 starts again at the
  // newest. The place of maxid differs between these calls, and bool and integer arguments convert
  // silently, so a wrong order still compiles.
  void getSquareMicroBlogList(std::uint64_t maxid, bool isneedcount, std::uint64_t size, std::uint64_t orgId,
                              std::uint64_t vOrgId, Page success, MicroblogFailure failure) override;
  void getFollowUserMicroBlogList(std::uint64_t maxid, bool isneedcount, std::uint64_t size,
                                  std::uint64_t orgId, std::uint64_t vOrgId, Page success,
                                  MicroblogFailure failure) override;
  // Here uid comes first and maxid third, after the count flag. In the square and followed-users
  // forms maxid is first.
  void getUserMicroBlogList(std::uint64_t uid, bool isneedcount, std::uint64_t maxid, std::uint64_t size,
                            std::uint64_t orgId, std::uint64_t vOrgId, Page success,
                            MicroblogFailure failure) override;
  // Both scope arguments are optional, so "no scope" is a different input from a scope with an
  // empty text. Keep that difference when forwarding them.
  void getTopicMicroBlogListWithKeyword(const std::string& keyword,
                                        const std::optional<std::string>& scopeType,
                                        const std::optional<std::string>& scopeId, bool isneedcount,
                                        std::uint64_t maxid, std::uint64_t size, std::uint64_t orgId,
                                        std::uint64_t vOrgId, Page success,
                                        MicroblogFailure failure) override;
  void getSameCityMicroblogList(const std::string& cityName, bool isneedcount, std::uint64_t maxid,
                                std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId, Page success,
                                MicroblogFailure failure) override;
  void getCircleMicroBlogListFromDBWithCircleId(const std::string& circleId, bool isneedcount,
                                                std::uint64_t size, bool isForceRequest, std::uint64_t orgId,
                                                std::uint64_t vOrgId, Page success,
                                                MicroblogFailure failure) override;
  // maxid stands before circleId here, while the city and topic forms put their text first.
  void getCircleMicroBlogList(std::uint64_t maxid, const std::string& circleId, bool isneedcount,
                              std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId, Page success,
                              MicroblogFailure failure) override;
  // Takes no size and no cursor: one answer hands over the whole vector. This name has no using
  // line above, so an overload added to the protocol under it would stay hidden here until one is
  // written.
  void getMicroBlogHotListWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId,
                                    MicroblogSuccess<std::vector<MicroblogHotInfo>> success,
                                    MicroblogFailure failure) override;
  // Success carries an optional record, so a deletion can succeed without one. Test it before
  // reading the entry.
  void deleteMicroBlogHotInfo(const std::string& topId, std::uint64_t orgId, std::uint64_t vOrgId,
                              MicroblogSuccess<std::optional<MicroblogHotInfo>> success,
                              MicroblogFailure failure) override;
  // Pages by page number and answers with its own list type instead of Page. The four leading
  // arguments are all signed 64-bit numbers, so only their order tells list type, start time, page
  // and size apart.
  void getHotMicroblogListWithlistType(std::int64_t listType, std::int64_t startTime, std::int64_t page,
                                       std::int64_t size, bool isNeedCount, std::uint64_t orgId,
                                       std::uint64_t vOrgId, MicroblogSuccess<MicroblogHotWeiboList> success,
                                       MicroblogFailure failure) override;

 private:
  // Shared form for lists that differ in path, bound values and log texts. The path and the values
  // are taken by value, so the caller's own may go away after the call; key and mappingLog are
  // bare pointers, for which literals such as the constants above are suitable.
  void getTaggedList(std::string path, plat::Value bind, const char* key, const char* mappingLog,
                     std::uint64_t orgId, std::uint64_t vOrgId, Page success, MicroblogFailure failure);
};
