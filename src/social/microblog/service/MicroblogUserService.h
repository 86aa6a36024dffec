/*
 * Declares the requests behind a user's microblog page: counters, an image upload session and the
 * list of circles. The session and the circle list come in two forms, one answering through
 * success and failure callbacks and one returning an optional with an error slot. The counter and
 * session calls are scoped by orgId and vOrgId, while the circle calls take a host instead.
 */
#pragma once
// The user service (MicroblogUserProtocol); no state of its own.

#include "social/microblog/service/MicroblogBaseService.h"
#include "social/microblog/service/MicroblogUserProtocol.h"

class MicroblogUserService : public MicroblogBaseService, public MicroblogUserProtocol {
 public:
  // These three texts are run-time strings, so translating or retyping them changes the key
  // itself.
  static constexpr const char* kCounterKey = "微博-获取微博个人主页 统计信息接口";
  static constexpr const char* kImageSessionKey = "微博-获取微博的内容服务的上传授权接口";
  static constexpr const char* kCircleListKey = "微博-获取微博个人圈子列表接口";

  using MicroblogUserProtocol::getUserPageInfo;

  // Declaring this override hides the overloads of the same name inherited from the protocol; the
  // using line above keeps them callable on this class.
  void getUserPageInfo(std::uint64_t uid, std::uint64_t orgId, std::uint64_t vOrgId,
                       MicroblogSuccess<MicroblogUserCounterInfo> success, MicroblogFailure failure) override;
  void getImageSessionWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId,
                                MicroblogSuccess<MicroblogImageSession> success,
                                MicroblogFailure failure) override;
  std::optional<MicroblogImageSession> getImageSessionSyncWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId,
                                                                    plat::Error* error) override;
  void getUserCircleListWithHostNew(const std::string& host, bool isNeedCount, std::int64_t offset,
                                    std::int64_t limit, const std::optional<std::string>& direction,
                                    MicroblogSuccess<MicroblogServiceInfoList> success,
                                    MicroblogFailure failure) override;
  std::optional<MicroblogServiceInfoList> getUserCircleListWithHostSync(
      const std::string& host, bool isNeedCount, std::int64_t offset, std::int64_t limit,
      const std::optional<std::string>& direction, plat::Error* error) override;

 private:
  // The circle list's request: the caller's address as it is, no scope.
  static Request circleRequest(const std::string& host, bool isNeedCount, std::int64_t offset,
                               std::int64_t limit, const std::optional<std::string>& direction);
};
