#pragma once
// The publishing pipeline of one organisation scope: builds the local post the lists show while
// it travels, keeps it in an in-memory send queue, uploads its attachments and creates its vote
// once, creates one post (or forward) per chosen circle on the microblog server and announces
// every step ("MicroBlogAddNewMicroBlog", "MicroBlogAddNewForward", "MicroBlogDeleteMicroBlog").
//
//   auto manager = MicroblogSendManager::sendMangerWithOrgId(orgId, vOrgId);
//   manager->sendWeiboWithEditorState(0, text, geo, attaches, vote, "", 0, circles, nullptr);
//
// Every operation is entered on the main thread; the send queue and the queued posts change
// only there. Network steps run on the global queue and hand their results back to the main
// queue. The queue lives in memory only: posts still queued when the process ends are lost.
//
// A queued post is its writer's: it is listed, resent and announced only while she is signed in,
// and a step still to come when she has signed out is not taken (nothing goes out under the next
// person's session); the post waits for her, failed, and is listed with its resend when she signs
// in again within the process.
//
// One manager per (organisation, virtual organisation) pair: a post written in a virtual
// organisation is created there, whichever pair asked first. What a post has already achieved
// (its uploaded attachments, its created vote) is kept while it stays queued, so a resend runs
// only the steps still missing.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/microblog/common/MicroblogSendQueue.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/service/MicroblogInfo.h"
#include "social/microblog/service/MicroblogPublishInfo.h"
#include "social/microblog/service/MicroblogServiceInfo.h"
#include "social/microblog/service/MicroblogVoteInfo.h"

class MicroblogSendManager : public MicroblogSendQueue,
                             public std::enable_shared_from_this<MicroblogSendManager> {
 public:
  static constexpr const char* kSendingKey = "MicroBlogEditDecorator.preSendMicroBlog";
  static constexpr const char* kPublishedKey = "MicroBlogEditDecorator.sendMicroBlog2";
  static constexpr const char* kForwardedKey = "MicroBlogEditDecorator.forwardMicroBlog";
  static constexpr const char* kFailedKey = "MicroblogSendManager.SendWeiboFailed";
  static constexpr const char* kAttachFailedKey = "MicroBlogEditDecorator.sendAttaches";
  static constexpr const char* kShareDefaultKey = "MicroBlogShareEditViewController.inputContentDefaut";
  static constexpr const char* kForwardTimeKey = "微博-转发微博";
  static constexpr std::int64_t kForwardTimeThreshold = 2000;
  // Longer texts keep their first kContentUnits UTF-16 units as the post's content.
  static constexpr std::size_t kContentUnits = 190;
  static constexpr const char* kPublicScope = "0";

  using SendResult = std::function<void(bool, const plat::Value&)>;
  // Ids {"video", "audio", "images"} and meta (the post's addition); both null for no attachments.
  using AttachSuccess = std::function<void(const plat::Value& ids, const plat::Value& meta)>;
  using Failure = std::function<void(const std::string& message)>;
  using VoteSuccess = std::function<void(const std::optional<MicroblogVoteInfo>& created)>;

  // The manager of the pair, made on first use and kept until reset(); the first call also
  // makes it the provider of MicroblogSendQueue, which the lists and cells reach it through.
  static std::shared_ptr<MicroblogSendManager> sendMangerWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId);
  // Installs the registry as the MicroblogSendQueue provider (start-up).
  static void install();
  // Tests: every manager dropped.
  static void resetRegistry();

  MicroblogSendManager() = default;
  MicroblogSendManager(std::uint64_t orgId, std::uint64_t vOrgId) : orgId_(orgId), vOrgId_(vOrgId) {}

  // ---- sending
  // State 0 (new post) or 4 (topic post): one post per circle, or one for the public square;
  // state 1: a forward of `rootBlog` per circle, or one for the square. Any other state sends
  // nothing. The author name and uid are accepted and not used.
  void sendWeiboWithEditorState(std::uint64_t editorState, const std::string& content,
                                const std::optional<MicroblogGeographyInfo>& geoInfo,
                                const std::vector<MicroblogLocalAttachment>& attaches,
                                const std::optional<MicroblogVoteInfo>& voteInfo,
                                const std::string& rootUserName, std::uint64_t rootUserID,
                                const std::vector<MicroblogServiceInfo>& selectCircleList,
                                const std::shared_ptr<UIMicroblogInfo>& rootBlog);
  // A share: source label, title, icon, web address, in-app page address, the user's comment.
  void sendWeiboWithShareType(const std::string& shareType, const std::string& content,
                              const std::string& imageId, const std::string& webUrl,
                              const std::string& cmpUrl, const std::string& inputContent,
                              const std::vector<MicroblogServiceInfo>& selectCircleList,
                              const std::optional<MicroblogGeographyInfo>& geoInfo);
  // A failed post goes to the end of the queue with a new post time and is sent again; a
  // forward is sent again as a forward of the post it forwarded.
  void resendWeiboWithUIMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) override;
  // Only the posts of the person signed in: her queue is hers alone (the two above do nothing to
  // another person's post).
  void removeMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) override;
  std::vector<std::shared_ptr<UIMicroblogInfo>> sendArray() const override;

  // A local post in the scope (circle posts get their scopeName from the caller).
  std::shared_ptr<UIMicroblogInfo> newMicroblogWithContent(
      const std::string& content, const std::optional<MicroblogGeographyInfo>& geoInfo,
      const std::vector<MicroblogLocalAttachment>& attaches, const std::optional<MicroblogVoteInfo>& voteInfo,
      bool isForward, const std::string& rootUserName, std::uint64_t rootUserId, const std::string& scopeType,
      const std::string& scopeId, const std::shared_ptr<UIMicroblogInfo>& rootMicroblog);

  void addNewMicroblog(const std::shared_ptr<UIMicroblogInfo>& post);
  void uploadMicroblogWithImage(const std::shared_ptr<UIMicroblogInfo>& post);
  // The posts are already queued; the circle list is accepted and not used.
  void addNewMicroblogWithMicroblogArray(const std::vector<std::shared_ptr<UIMicroblogInfo>>& posts,
                                         const std::vector<MicroblogServiceInfo>& selectCircleList);
  void uploadMicroblogWithMicroblogArray(const std::vector<std::shared_ptr<UIMicroblogInfo>>& posts);
  // `rootBlogId`: the forwarded post's id.
  void addForwardMicroblog(const std::shared_ptr<UIMicroblogInfo>& forward, const std::string& rootBlogId);
  // The forwards are already queued.
  void addForwardMicroblogWithArray(const std::vector<std::shared_ptr<UIMicroblogInfo>>& forwards,
                                    const std::string& rootBlogId);
  // The "share" entry of the post's addition; null unless it has a web address.
  static plat::Value getShareAddtionDic(const UIMicroblogInfo& post);

  // ---- uploads
  // Stores the attachments one after another through one upload session; success and failure
  // come on the main queue (an empty list succeeds at once with nulls, fetching no session).
  void sendAttaches(const std::vector<MicroblogLocalAttachment>& attaches, AttachSuccess success,
                    Failure failure);
  // Creates the vote after uploading the pictures its options still lack; no draft, or a draft
  // already created (it has a vote id), succeeds at once.
  void sendVoteInfo(const std::optional<MicroblogVoteInfo>& voteInfo, VoteSuccess success, Failure failure);
  // Uploads the option pictures still missing, in parallel; success once all are filled,
  // failure once per failing picture.
  void uploadImage(std::shared_ptr<std::vector<MicroblogVoteItem>> items, std::function<void()> success,
                   Failure failure);
  static bool cheakImageUpload(const std::vector<MicroblogVoteItem>& items);

  // ---- properties
  const SendResult& sendResult() const { return sendResult_; }
  void setSendResult(SendResult block) { sendResult_ = std::move(block); }
  std::uint64_t orgId() const { return orgId_; }
  void setOrgId(std::uint64_t orgId) { orgId_ = orgId; }
  std::uint64_t vOrgId() const { return vOrgId_; }
  void setVOrgId(std::uint64_t vOrgId) { vOrgId_ = vOrgId; }
  const std::shared_ptr<VXRExtraErrorInfo>& errorInfo() const { return errorInfo_; }
  void setErrorInfo(std::shared_ptr<VXRExtraErrorInfo> info) { errorInfo_ = std::move(info); }
  const std::optional<MicroblogInfo>& microblogInfo() const { return microblogInfo_; }
  void setMicroblogInfo(std::optional<MicroblogInfo> info) { microblogInfo_ = std::move(info); }
  std::uint64_t editType() const { return editType_; }
  void setEditType(std::uint64_t type) { editType_ = type; }

 private:
  // What a queued post already has: its uploaded attachments.
  struct Uploaded {
    plat::Value ids;
    plat::Value meta;
  };
  // The values a forward is built from, taken on the main thread.
  struct ForwardSource {
    std::string forwardedId;
    MicroblogInfo root;
    std::optional<MicroblogVoteInfoAndResult> vote;
  };

  void attachesThenVote(const std::shared_ptr<UIMicroblogInfo>& first,
                        std::function<void(const Uploaded&, const std::optional<MicroblogVoteInfo>&)> done,
                        std::function<void(bool attachmentStep, const std::string& message)> failed);
  MicroblogPublishInfo createBody(const UIMicroblogInfo& post, const Uploaded& uploaded,
                                  const std::optional<MicroblogVoteInfo>& vote) const;
  static MicroblogRepostsInfo repostBody(const UIMicroblogInfo& forward, const std::string& microBlogID);
  void published(const std::shared_ptr<UIMicroblogInfo>& post, const MicroblogInfo& server);
  void forwarded(const std::shared_ptr<UIMicroblogInfo>& forward, const MicroblogInfo& server);
  void failed(const std::shared_ptr<UIMicroblogInfo>& post);
  // Its writer signed out before its next step: failed and queued for her, told to nobody.
  void keepForWriter(const std::shared_ptr<UIMicroblogInfo>& post);
  void postForward(const std::shared_ptr<UIMicroblogInfo>& forward, const std::string& rootBlogId) const;
  std::shared_ptr<UIMicroblogInfo> buildForward(const ForwardSource& source, const std::string& scopeType,
                                                const std::string& scopeId, const std::string& content,
                                                const std::optional<MicroblogGeographyInfo>& geoInfo) const;
  std::shared_ptr<UIMicroblogInfo> buildPost(const std::string& content,
                                             const std::optional<MicroblogGeographyInfo>& geoInfo,
                                             const std::vector<MicroblogLocalAttachment>& attaches,
                                             const std::optional<MicroblogVoteInfo>& voteInfo, bool isForward,
                                             const std::string& scopeType, const std::string& scopeId) const;
  void append(const std::shared_ptr<UIMicroblogInfo>& post);
  void dropFromQueue(const std::shared_ptr<UIMicroblogInfo>& post);

  SendResult sendResult_;
  std::vector<std::shared_ptr<UIMicroblogInfo>> sendArray_;
  std::uint64_t orgId_ = 0;
  std::uint64_t vOrgId_ = 0;
  std::shared_ptr<VXRExtraErrorInfo> errorInfo_;
  std::optional<MicroblogInfo> microblogInfo_;
  std::uint64_t editType_ = 0;
  // Forwards of a batch: the post they forwarded, for a resend as a forward.
  std::map<std::shared_ptr<UIMicroblogInfo>, std::string> forwardedIds_;
  std::map<std::shared_ptr<UIMicroblogInfo>, Uploaded> uploaded_;
};
