#pragma once
// The post operations: create, read, delete, forward and report single posts, the forwards of a
// post, posts by ids and the hot topics. Each has a scoped form (orgId and vOrgId of the scope
// the calling screen works in, 0 for none) and a plain form that passes 0 and 0.
// Asynchronous answers arrive on the main queue; the synchronous twins block the calling thread
// (never the main thread), answer none on failure and fill the error slot when one is given.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "social/microblog/service/MicroblogInfo.h"
#include "social/microblog/service/MicroblogPublishInfo.h"
#include "social/microblog/service/MicroblogServiceTypes.h"
#include "social/microblog/service/MicroblogTopic.h"

class MicroblogConventionProtocol {
 public:
  virtual ~MicroblogConventionProtocol() = default;

  // A new post. Blank "source", "scope_id" and "scope_type" become "iOS", "0" and "0" in the
  // caller's record itself before it is sent.
  virtual void createSquareMicroBlog(MicroblogPublishInfo& info, std::uint64_t orgId, std::uint64_t vOrgId,
                                     MicroblogSuccess<MicroblogInfo> success, MicroblogFailure failure) = 0;
  void createSquareMicroBlog(MicroblogPublishInfo& info, MicroblogSuccess<MicroblogInfo> success,
                             MicroblogFailure failure) {
    createSquareMicroBlog(info, 0, 0, std::move(success), std::move(failure));
  }
  virtual std::optional<MicroblogInfo> createMicroblogSync(MicroblogPublishInfo& info, std::uint64_t orgId,
                                                           std::uint64_t vOrgId, plat::Error* error) = 0;
  std::optional<MicroblogInfo> createMicroblogSync(MicroblogPublishInfo& info, plat::Error* error = nullptr) {
    return createMicroblogSync(info, 0, 0, error);
  }

  // One post. A blank id fails with an argument error and sends nothing.
  virtual void getMicroBlogDetail(const std::string& microblogId, std::uint64_t orgId, std::uint64_t vOrgId,
                                  MicroblogSuccess<MicroblogInfo> success, MicroblogFailure failure) = 0;
  void getMicroBlogDetail(const std::string& microblogId, MicroblogSuccess<MicroblogInfo> success,
                          MicroblogFailure failure) {
    getMicroBlogDetail(microblogId, 0, 0, std::move(success), std::move(failure));
  }
  // A blank id answers none at once, with the error slot untouched; a failure is logged.
  virtual std::optional<MicroblogInfo> getMicroblogDetailSync(const std::string& microblogId,
                                                              std::uint64_t orgId, std::uint64_t vOrgId,
                                                              plat::Error* error) = 0;
  std::optional<MicroblogInfo> getMicroblogDetailSync(const std::string& microblogId,
                                                      plat::Error* error = nullptr) {
    return getMicroblogDetailSync(microblogId, 0, 0, error);
  }

  // Deletes a post; success gets the post the server answered with, when it sent one. A blank
  // id fails with an argument error and sends nothing.
  virtual void deleteMicroBlog(const std::string& microblogId, std::uint64_t orgId, std::uint64_t vOrgId,
                               MicroblogSuccess<std::optional<MicroblogInfo>> success,
                               MicroblogFailure failure) = 0;
  void deleteMicroBlog(const std::string& microblogId, MicroblogSuccess<std::optional<MicroblogInfo>> success,
                       MicroblogFailure failure) {
    deleteMicroBlog(microblogId, 0, 0, std::move(success), std::move(failure));
  }

  // A forward. Blank "source" becomes "iOS", blank "scope_id" and "scope_type" "0", in the
  // caller's record.
  virtual void repostsMicroblogWithRepostsInfo(MicroblogRepostsInfo& info, std::uint64_t orgId,
                                               std::uint64_t vOrgId, MicroblogSuccess<MicroblogInfo> success,
                                               MicroblogFailure failure) = 0;
  void repostsMicroblogWithRepostsInfo(MicroblogRepostsInfo& info, MicroblogSuccess<MicroblogInfo> success,
                                       MicroblogFailure failure) {
    repostsMicroblogWithRepostsInfo(info, 0, 0, std::move(success), std::move(failure));
  }
  virtual std::optional<MicroblogInfo> repostsMicroblogWithRepostsInfo(MicroblogRepostsInfo& info,
                                                                       std::uint64_t orgId,
                                                                       std::uint64_t vOrgId,
                                                                       plat::Error* error) = 0;
  std::optional<MicroblogInfo> repostsMicroblogWithRepostsInfo(MicroblogRepostsInfo& info,
                                                               plat::Error* error = nullptr) {
    return repostsMicroblogWithRepostsInfo(info, 0, 0, error);
  }

  // The forwards of a post, newest first, older than `maxid` when it is not 0. "$count" is
  // always sent ("true" or "false"). A blank id, or an answer that is no page, fails.
  virtual void getMicroblogRepostList(const std::string& microblogId, bool isneedcount, std::uint64_t maxid,
                                      std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                                      MicroblogSuccess<MicroblogDetailList> success,
                                      MicroblogFailure failure) = 0;
  void getMicroblogRepostList(const std::string& microblogId, bool isneedcount, std::uint64_t maxid,
                              std::uint64_t size, MicroblogSuccess<MicroblogDetailList> success,
                              MicroblogFailure failure) {
    getMicroblogRepostList(microblogId, isneedcount, maxid, size, 0, 0, std::move(success),
                           std::move(failure));
  }

  // Posts by ids: the items of the answered page (an answer that is no page fails).
  virtual void getMicroblogDetailList(const std::vector<std::string>& microblogIds, std::uint64_t orgId,
                                      std::uint64_t vOrgId,
                                      MicroblogSuccess<std::vector<MicroblogInfo>> success,
                                      MicroblogFailure failure) = 0;
  void getMicroblogDetailList(const std::vector<std::string>& microblogIds,
                              MicroblogSuccess<std::vector<MicroblogInfo>> success,
                              MicroblogFailure failure) {
    getMicroblogDetailList(microblogIds, 0, 0, std::move(success), std::move(failure));
  }

  // Reports a post: {"microblog_id", "type", "desc"}. A blank id or content fails with an
  // argument error and sends nothing.
  virtual void reportMicroblog(const std::string& microblogId, std::uint64_t type, const std::string& content,
                               std::uint64_t orgId, std::uint64_t vOrgId,
                               MicroblogSuccess<MicroblogReportInfo> success, MicroblogFailure failure) = 0;
  void reportMicroblog(const std::string& microblogId, std::uint64_t type, const std::string& content,
                       MicroblogSuccess<MicroblogReportInfo> success, MicroblogFailure failure) {
    reportMicroblog(microblogId, type, content, 0, 0, std::move(success), std::move(failure));
  }

  // A page of hot topics (an answer that is no topic page fails).
  virtual void getHotTopicList(bool isNeedCount, std::uint64_t page, std::uint64_t size, std::uint64_t orgId,
                               std::uint64_t vOrgId, MicroblogSuccess<MicroblogTopicList> success,
                               MicroblogFailure failure) = 0;
  void getHotTopicList(bool isNeedCount, std::uint64_t page, std::uint64_t size,
                       MicroblogSuccess<MicroblogTopicList> success, MicroblogFailure failure) {
    getHotTopicList(isNeedCount, page, size, 0, 0, std::move(success), std::move(failure));
  }
  // The same request: the scope type and id are bound ("0" when blank) but the address names
  // neither, so the server sees the unscoped list.
  virtual void getHotTopicListWithIsNeedCount(bool isNeedCount, const std::string& scopeType,
                                              const std::string& scopeID, std::uint64_t page,
                                              std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                                              MicroblogSuccess<MicroblogTopicList> success,
                                              MicroblogFailure failure) = 0;
  void getHotTopicListWithIsNeedCount(bool isNeedCount, const std::string& scopeType,
                                      const std::string& scopeID, std::uint64_t page, std::uint64_t size,
                                      MicroblogSuccess<MicroblogTopicList> success,
                                      MicroblogFailure failure) {
    getHotTopicListWithIsNeedCount(isNeedCount, scopeType, scopeID, page, size, 0, 0, std::move(success),
                                   std::move(failure));
  }
};
