/*
 * Declares the service that implements the post protocol on top of the base service's request
 * sending. Callers choose between callback methods and sync ones that return an optional and
 * report through a plat::Error slot. Publishing and reposting change the info object they are
 * given, while the other calls leave their arguments alone. The organisation-scoped methods are
 * overrides of the protocol; the view count methods belong to this class alone.
 */
#pragma once
// The post service (MicroblogConventionProtocol), and the view counts of posts, which carry no
// organisation scope and record no time cost.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "social/microblog/service/MicroblogBaseService.h"
#include "social/microblog/service/MicroblogConventionProtocol.h"

// The base supplies Request, sendAsync, sendSync and failLater; the protocol supplies the
// interface. An override hides the inherited overloads of the same name, so the using-declarations
// below are needed to keep those overloads callable on this class. A new override of an overloaded
// name needs its own line there.
class MicroblogConventionService : public MicroblogBaseService, public MicroblogConventionProtocol {
 public:
  // These keys go into Request::timeKey and label the time cost of a call. The callback and sync
  // forms of one operation share a key, so their timings are recorded under the same name.
  static constexpr const char* kCreateKey = "微博-创建微博接口";
  static constexpr const char* kDetailKey = "微博-获取微博详情接口";
  static constexpr const char* kDeleteKey = "微博-删除微博接口";
  // Used by both overloads of repostsMicroblogWithRepostsInfo.
  static constexpr const char* kRepostKey = "微博-转发微博接口";
  static constexpr const char* kRepostListKey = "微博-请求微博转发列表接口";
  static constexpr const char* kDetailListKey = "微博-批量获取微博详情接口";
  static constexpr const char* kReportKey = "微博-举报微博接口";
  // Set in getHotTopics, so the topic list with a scope and the one without are timed together.
  static constexpr const char* kHotTopicKey = "微博-获取热门话题列表接口";
  // Fills a blank source on a new post and a blank clientType on a repost; a name given by the
  // caller wins.
  static constexpr const char* kDefaultClient = "iOS";

  using MicroblogConventionProtocol::createMicroblogSync;
  using MicroblogConventionProtocol::createSquareMicroBlog;
  using MicroblogConventionProtocol::deleteMicroBlog;
  using MicroblogConventionProtocol::getHotTopicList;
  using MicroblogConventionProtocol::getHotTopicListWithIsNeedCount;
  using MicroblogConventionProtocol::getMicroBlogDetail;
  using MicroblogConventionProtocol::getMicroblogDetailList;
  using MicroblogConventionProtocol::getMicroblogDetailSync;
  using MicroblogConventionProtocol::getMicroblogRepostList;
  using MicroblogConventionProtocol::reportMicroblog;
  using MicroblogConventionProtocol::repostsMicroblogWithRepostsInfo;

  // Writes defaults into info when source, scopeID or scopeType is blank, so a reused info keeps
  // them for the next call.
  void createSquareMicroBlog(MicroblogPublishInfo& info, std::uint64_t orgId, std::uint64_t vOrgId,
                             MicroblogSuccess<MicroblogInfo> success, MicroblogFailure failure) override;
  // Completes info in the same way. Without a post the result is empty and the failure goes to
  // error.
  std::optional<MicroblogInfo> createMicroblogSync(MicroblogPublishInfo& info, std::uint64_t orgId,
                                                   std::uint64_t vOrgId, plat::Error* error) override;
  // A blank id ends in failure with an argument error, and no request is made.
  void getMicroBlogDetail(const std::string& microblogId, std::uint64_t orgId, std::uint64_t vOrgId,
                          MicroblogSuccess<MicroblogInfo> success, MicroblogFailure failure) override;
  // Also logs a failed request or an unusable answer before handing the failure to error.
  std::optional<MicroblogInfo> getMicroblogDetailSync(const std::string& microblogId, std::uint64_t orgId,
                                                      std::uint64_t vOrgId, plat::Error* error) override;
  // Success may receive no post: a deletion that is answered without a body is still a success. A
  // blank id is refused.
  void deleteMicroBlog(const std::string& microblogId, std::uint64_t orgId, std::uint64_t vOrgId,
                       MicroblogSuccess<std::optional<MicroblogInfo>> success,
                       MicroblogFailure failure) override;
  // Defaults clientType, scopeID and scopeType in info before sending.
  void repostsMicroblogWithRepostsInfo(MicroblogRepostsInfo& info, std::uint64_t orgId, std::uint64_t vOrgId,
                                       MicroblogSuccess<MicroblogInfo> success,
                                       MicroblogFailure failure) override;
  // Told apart from the callback form only by its parameters; it waits and returns the new post.
  std::optional<MicroblogInfo> repostsMicroblogWithRepostsInfo(MicroblogRepostsInfo& info,
                                                               std::uint64_t orgId, std::uint64_t vOrgId,
                                                               plat::Error* error) override;
  // A maxid of 0 leaves the upper bound out of the request. isneedcount is sent as the text "true"
  // or "false".
  void getMicroblogRepostList(const std::string& microblogId, bool isneedcount, std::uint64_t maxid,
                              std::uint64_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                              MicroblogSuccess<MicroblogDetailList> success,
                              MicroblogFailure failure) override;
  // Success gets just the items of the answered list. The result should be matched by post and not
  // by position, as nothing here reorders it to follow microblogIds.
  void getMicroblogDetailList(const std::vector<std::string>& microblogIds, std::uint64_t orgId,
                              std::uint64_t vOrgId, MicroblogSuccess<std::vector<MicroblogInfo>> success,
                              MicroblogFailure failure) override;
  // Both the id and content must be non-blank, or failure gets an argument error; type is passed
  // on unchecked.
  void reportMicroblog(const std::string& microblogId, std::uint64_t type, const std::string& content,
                       std::uint64_t orgId, std::uint64_t vOrgId,
                       MicroblogSuccess<MicroblogReportInfo> success, MicroblogFailure failure) override;
  void getHotTopicList(bool isNeedCount, std::uint64_t page, std::uint64_t size, std::uint64_t orgId,
                       std::uint64_t vOrgId, MicroblogSuccess<MicroblogTopicList> success,
                       MicroblogFailure failure) override;
  // A blank scopeType or scopeID is replaced by "0", each on its own.
  void getHotTopicListWithIsNeedCount(bool isNeedCount, const std::string& scopeType,
                                      const std::string& scopeID, std::uint64_t page, std::uint64_t size,
                                      std::uint64_t orgId, std::uint64_t vOrgId,
                                      MicroblogSuccess<MicroblogTopicList> success,
                                      MicroblogFailure failure) override;

  // View counts. A blank id fails with an argument error and sends nothing.
  void getGlanceInfoWithMicroblogID(const std::string& microblogId,
                                    MicroblogSuccess<MircoblogGlanceInfo> success, MicroblogFailure failure);
  // Success gets the count the server answered with, when it sent one.
  virtual void addGlanceNumWithMicroblogID(const std::string& microblogId,
                                           MicroblogSuccess<std::optional<MircoblogGlanceInfo>> success,
                                           MicroblogFailure failure);
  // Takes all ids in one request, and success gets the records as a list. Unlike the single form,
  // it does not test the ids for blanks.
  void addBatchGlanceNumWithMicrobloIDs(const std::vector<std::string>& microblogIds,
                                        MicroblogSuccess<std::vector<MircoblogGlanceInfo>> success,
                                        MicroblogFailure failure);

 private:
  // Takes request by value because it completes the key, path and paging in it. Callers set the
  // organisation ids, and bind any scope, before the call.
  void getHotTopics(Request request, bool isNeedCount, std::uint64_t page, std::uint64_t size,
                    MicroblogSuccess<MicroblogTopicList> success, MicroblogFailure failure);
};
