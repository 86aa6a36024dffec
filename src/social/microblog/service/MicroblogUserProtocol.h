#pragma once
// The user service: a user's counters, an upload session of the content service for
// attachments, and the signed-in user's circles (the scopes a post can be published to).
// Scoped forms take orgId and vOrgId (0 for none), plain forms pass 0 and 0. Asynchronous
// answers arrive on the main queue; the synchronous twins block (never call them on the main
// thread) and answer none on failure, with the error in the slot when one is given.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "social/microblog/service/MicroblogServiceInfo.h"
#include "social/microblog/service/MicroblogServiceTypes.h"
#include "social/microblog/service/MicroblogUserRecords.h"

class MicroblogUserProtocol {
 public:
  virtual ~MicroblogUserProtocol() = default;

  // Posts, followed users, followers, favourites and the follow flags with the current user.
  virtual void getUserPageInfo(std::uint64_t uid, std::uint64_t orgId, std::uint64_t vOrgId,
                               MicroblogSuccess<MicroblogUserCounterInfo> success,
                               MicroblogFailure failure) = 0;
  void getUserPageInfo(std::uint64_t uid, MicroblogSuccess<MicroblogUserCounterInfo> success,
                       MicroblogFailure failure) {
    getUserPageInfo(uid, 0, 0, std::move(success), std::move(failure));
  }

  // A new upload session. A failed synchronous fetch is always logged (the session is not).
  virtual void getImageSessionWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId,
                                        MicroblogSuccess<MicroblogImageSession> success,
                                        MicroblogFailure failure) = 0;
  void getImageSession(MicroblogSuccess<MicroblogImageSession> success, MicroblogFailure failure) {
    getImageSessionWithOrgId(0, 0, std::move(success), std::move(failure));
  }
  virtual std::optional<MicroblogImageSession> getImageSessionSyncWithOrgId(std::uint64_t orgId,
                                                                            std::uint64_t vOrgId,
                                                                            plat::Error* error) = 0;
  std::optional<MicroblogImageSession> getImageSessionSync(plat::Error* error = nullptr) {
    return getImageSessionSyncWithOrgId(0, 0, error);
  }

  // The circles, from the configured address itself (no base address, no scope). The four
  // arguments reach the request only through its "${$count}", "${$offset}", "${$limit}" and
  // "${direction}" placeholders; no direction means "DESC". An answer that does not read fails.
  virtual void getUserCircleListWithHostNew(const std::string& host, bool isNeedCount, std::int64_t offset,
                                            std::int64_t limit, const std::optional<std::string>& direction,
                                            MicroblogSuccess<MicroblogServiceInfoList> success,
                                            MicroblogFailure failure) = 0;
  // The same, synchronously. Failures are logged only for a caller that gave an error slot.
  virtual std::optional<MicroblogServiceInfoList> getUserCircleListWithHostSync(
      const std::string& host, bool isNeedCount, std::int64_t offset, std::int64_t limit,
      const std::optional<std::string>& direction, plat::Error* error) = 0;
};
