/*
 * Turns text, attachments or a share into local posts, queues them and drives each one to the
 * server, announcing its state on the way. The public senders build posts with buildPost or
 * buildForward, put them in sendArray_ and hand them to a single-post or a batch path. New posts
 * pass through attachesThenVote first; forwards skip it. The outcome lands in the post's type: 1
 * under way, 0 accepted, 2 failed. Batch posts must be appended before the batch calls, while
 * addNewMicroblog and addForwardMicroblog append by themselves.
 */
#include "social/microblog/publish/MicroblogSendManager.h"

#include <cassert>
#include <cstdio>
#include <mutex>

#include "foundation/ZXUOperationManager.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Text.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogVersionLogic.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogConventionProtocol.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/service/MicroblogNotificationObject.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/richtext/QYVDocument.h"

namespace {

using Post = std::shared_ptr<UIMicroblogInfo>;
using plat::Value;

constexpr double kMessageSeconds = 1.5;

// The mutex guards the map alone; a manager's own queue and maps rely on the main-thread rule
// instead. The key is the whole pair, so (7, 0) and (7, 3) get two managers with separate queues.
struct Registry {
  std::mutex mutex;
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::shared_ptr<MicroblogSendManager>> managers;
};
// Constructed at the first call, and C++ runs that initialisation once even when two threads
// arrive together.
Registry& registry() {
  static Registry shared;
  return shared;
}

std::string text(const char* key) {
  return MicroBlogComponentHelper::localizedString(key);
}

// Seconds since 1970 with six decimals, for example "1700000000.250000". buildPost uses it as the
// post time and as the start of the local id; a resend renews only the post time.
std::string timeText() {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%f", plat::Date::now().secondsSince1970);
  return stamp;
}

void notify(const char* name, const Value& object) {
  plat::NotificationCenter::defaultCenter()->post(name, object);
}

// Whether the person who wrote the post is the one signed in now. A queued post is listed,
// sent, resent and announced only in her session: the next person on the device neither sees
// it nor sends it under his name.
bool inWritersSession(const UIMicroblogInfo& post) {
  // Uid 0 matches no post, so a post stamped while nobody was signed in stays out of lists and
  // announcements even if nobody is signed in now.
  const std::uint64_t uid = MicroBlogComponentHelper::currentUid();
  return uid != 0 && post.senderUid == uid;
}

// The same notification is sent for a post under way, accepted or failed, so a listener has to
// read the post's type to tell them apart. Set the type before calling this.
void announce(const Post& post) {
  if (inWritersSession(*post)) notify(mb_notification::kAddNewMicroBlog, post);
}

// Messages about a post are for its writer alone.
void showMessage(const Post& post, const std::string& key, double seconds = kMessageSeconds) {
  if (inWritersSession(*post)) QYVMessageHud::instance()->showMsg(text(key.c_str()), false, seconds);
}
void showDetail(const Post& post, const std::string& message) {
  if (inWritersSession(*post)) QYVMessageHud::instance()->showDetailMsg(message, kMessageSeconds);
}

std::shared_ptr<QYVDocument> documentOf(std::optional<MicroBlogCommonMethods::Elements> elements) {
  auto document = std::make_shared<QYVDocument>();
  document->childElements = std::move(elements);
  return document;
}

std::shared_ptr<MicroblogConventionProtocol> posts() {
  return MicroblogServiceManager::currentManager()->microblogService();
}

// The first `units` UTF-16 units, one shorter where the cut would split a surrogate pair.
std::string cutWhole(const std::string& content, std::size_t units) {
  // The text is converted first because the limit counts UTF-16 units, not bytes. With units = 190
  // and a high surrogate at index 189, its partner would fall outside the cut, so end drops to
  // 189. When the text fits, end equals all.size() and the surrogate test is skipped.
  const std::u16string all = plat::text::toUTF16(content);
  std::size_t end = std::min(units, all.size());
  if (end > 0 && end < all.size() && all[end - 1] >= 0xD800 && all[end - 1] <= 0xDBFF) --end;
  return plat::text::fromUTF16(std::u16string_view(all).substr(0, end));
}

bool blank(const std::string& value) {
  return plat::text::trimWhitespaceAndNewlines(value).empty();
}

}  // namespace

// ---- registry

namespace {

// The one manager of the organisation pair, made on first use.
std::shared_ptr<MicroblogSendManager> managerOf(std::uint64_t orgId, std::uint64_t vOrgId) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  // operator[] inserts a null entry for a new pair and the next line fills it. Both happen under
  // the lock, so two callers asking at once share one manager instead of splitting the queue.
  auto& manager = r.managers[{orgId, vOrgId}];
  if (!manager) manager = std::make_shared<MicroblogSendManager>(orgId, vOrgId);
  return manager;
}

}  // namespace

std::shared_ptr<MicroblogSendManager> MicroblogSendManager::sendMangerWithOrgId(std::uint64_t orgId,
                                                                                std::uint64_t vOrgId) {
  install();
  return managerOf(orgId, vOrgId);
}

// Runs again on each sendMangerWithOrgId call; the lambda holds no state, so setting it repeatedly
// does not change where lookups go. It calls managerOf directly and therefore does not come back
// through install.
void MicroblogSendManager::install() {
  plat::ResetRegistry::addOnce<&MicroblogSendManager::resetRegistry>();
  MicroblogSendQueue::setProvider(
      [](std::uint64_t orgId, std::uint64_t vOrgId) -> std::shared_ptr<MicroblogSendQueue> {
        return managerOf(orgId, vOrgId);
      });
}

void MicroblogSendManager::resetRegistry() {
  // Drops only the registry's references. A manager with a request in flight lives on through the
  // self its callbacks hold, while the next lookup of its pair makes a new one with an empty
  // queue.
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.managers.clear();
}

// ---- building

std::shared_ptr<UIMicroblogInfo> MicroblogSendManager::buildPost(
    const std::string& content, const std::optional<MicroblogGeographyInfo>& geoInfo,
    const std::vector<MicroblogLocalAttachment>& attaches, const std::optional<MicroblogVoteInfo>& voteInfo,
    bool isForward, const std::string& scopeType, const std::string& scopeId) const {
  auto post = UIMicroblogInfo::create();
  post->orgId = orgId_;
  post->vOrgId = vOrgId_;
  MicroblogInfo& local = post->microblog;
  // Content and article both start as the full text. Content may be cut below for display; article
  // stays whole and is what createBody and repostBody send.
  local.content = content;
  local.article = content;
  local.geoInfo = geoInfo;
  local.scopeType = scopeType;
  local.scopeID = scopeId;
  local.source = text(kSendingKey);
  // One stamp for both: the lists find the post by either.
  const std::string now = timeText();
  // The scope id keeps the posts of a batch apart when they get the same stamp:
  // "1700000000.250000" becomes "1700000000.25000012" for scope "12" and "1700000000.25000034" for
  // scope "34".
  local.microBlogID = now + scopeId;
  post->postTime = now;
  local.userID = MicroBlogComponentHelper::currentUid();
  // The writer is fixed here. published and forwarded later replace the whole microblog but leave
  // senderUid alone, so the session checks do not depend on what the server returns.
  post->senderUid = local.userID;
  // Each audio or video adds its own entry and other attachment kinds add none: one audio and a
  // vote give "text,audio,vote".
  std::string category = "text";
  for (const auto& attach : attaches) {
    if (std::holds_alternative<std::shared_ptr<MicroblogAudio>>(attach)) category += ",audio";
    if (std::holds_alternative<std::shared_ptr<MicroblogVideo>>(attach)) category += ",video";
  }
  if (voteInfo) category += ",vote";
  local.category = category;
  // Exactly kContentUnits units still count as whole; one more sets the flag and cuts content. The
  // flag must be set before the parse below, which receives both the cut text and the flag.
  local.isTruncated = plat::text::utf16Length(content) > kContentUnits;
  if (local.isTruncated) local.content = cutWhole(content, kContentUnits);
  local.rootMicroBlogStatus = isForward ? 1 : 0;
  post->document = documentOf(
      MicroBlogCommonMethods::parseWeiboTopicMessage(local.content, local.isTruncated, scopeType, scopeId));
  post->localAttachArray = attaches;
  MicroblogVoteInfoAndResult vote;
  // The draft travels inside the post: attachesThenVote reads it from here, and the created vote
  // later takes its place.
  vote.voteInfo = voteInfo;
  post->voteInfoAndResult = vote;
  post->type = 1;
  return post;
}

std::shared_ptr<UIMicroblogInfo> MicroblogSendManager::newMicroblogWithContent(
    const std::string& content, const std::optional<MicroblogGeographyInfo>& geoInfo,
    const std::vector<MicroblogLocalAttachment>& attaches, const std::optional<MicroblogVoteInfo>& voteInfo,
    bool isForward, const std::string&, std::uint64_t, const std::string& scopeType,
    const std::string& scopeId, const std::shared_ptr<UIMicroblogInfo>& rootMicroblog) {
  // With no post to quote there is no chain to follow, so the call builds from the arguments alone
  // and isForward only decides the status buildPost sets.
  if (!isForward || !rootMicroblog)
    return buildPost(content, geoInfo, attaches, voteInfo, isForward, scopeType, scopeId);
  ForwardSource source;
  source.forwardedId = rootMicroblog->microblog.microBlogID;
  auto root = rootMicroblog;
  // Follows the chain down to the post that started it. If B is a forward of A and B is forwarded
  // now, forwardedId is B's id while root becomes A. A forward without a uiRootMicroblog ends the
  // walk where it stands.
  while (root->microblog.rootMicroBlogStatus == 1 && root->uiRootMicroblog)
    root = root->uiRootMicroblog;
  source.root = root->microblog;
  source.vote = rootMicroblog->voteInfoAndResult;
  return buildForward(source, scopeType, scopeId, content, geoInfo);
}

std::shared_ptr<UIMicroblogInfo> MicroblogSendManager::buildForward(
    const ForwardSource& source, const std::string& scopeType, const std::string& scopeId,
    const std::string& content, const std::optional<MicroblogGeographyInfo>& geoInfo) const {
  // A forward carries no attachments or vote draft of its own. buildPost leaves an empty vote in
  // the post, which is replaced below by the vote of the forwarded post, so the order matters.
  auto forward = buildPost(content, geoInfo, {}, std::nullopt, true, scopeType, scopeId);
  // Looks the root author's name up, which may wait for the network: off the main thread.
  forward->uiRootMicroblog = UIMicroblogInfo::initWithRootMicroBlogInfo(source.root, orgId_, vOrgId_);
  forward->voteInfoAndResult = source.vote;
  return forward;
}

// ---- sending

void MicroblogSendManager::sendWeiboWithEditorState(std::uint64_t editorState, const std::string& content,
                                                    const std::optional<MicroblogGeographyInfo>& geoInfo,
                                                    const std::vector<MicroblogLocalAttachment>& attaches,
                                                    const std::optional<MicroblogVoteInfo>& voteInfo,
                                                    const std::string&, std::uint64_t,
                                                    const std::vector<MicroblogServiceInfo>& selectCircleList,
                                                    const std::shared_ptr<UIMicroblogInfo>& rootBlog) {
  // Recorded before any check, so editType() changes even for a call that then sends nothing.
  editType_ = editorState;
  if (editorState == 1) {
    if (!rootBlog) return;
    // The forwarded chain is read here, on the main thread; the job gets values only.
    ForwardSource source;
    source.forwardedId = rootBlog->microblog.microBlogID;
    auto root = rootBlog;
    while (root->microblog.rootMicroBlogStatus == 1 && root->uiRootMicroblog)
      root = root->uiRootMicroblog;
    source.root = root->microblog;
    source.vote = rootBlog->voteInfoAndResult;
    auto self = shared_from_this();
    const auto circles = selectCircleList;
    // The job holds self, so the manager stays alive until the forwards are built. It touches
    // neither the queue nor the maps; both wait for the main-queue block below.
    ZXUOperationQueues::dispatchAsyncGlobalQueue([self, source, circles, content, geoInfo] {
      std::vector<Post> built;
      if (circles.empty()) {
        built.push_back(self->buildForward(source, kPublicScope, kPublicScope, content, geoInfo));
      } else {
        for (const auto& circle : circles) {
          auto forward = self->buildForward(source, circle.serviceType, circle.serviceUUid, content, geoInfo);
          forward->scopeName = circle.serviceName;
          built.push_back(std::move(forward));
        }
      }
      ZXUOperationQueues::dispatchAsyncMainQueue([self, built, source, single = circles.empty()] {
        // addForwardMicroblog appends its forward itself, while addForwardMicroblogWithArray
        // expects its forwards in the queue already. Appending in the single case too would list
        // that forward twice.
        if (single) {
          self->addForwardMicroblog(built.front(), source.forwardedId);
          return;
        }
        for (const auto& forward : built)
          self->append(forward);
        self->addForwardMicroblogWithArray(built, source.forwardedId);
      });
    });
    return;
  }
  if (editorState != 0 && editorState != 4) return;
  if (selectCircleList.empty()) {
    addNewMicroblog(buildPost(content, geoInfo, attaches, voteInfo, false, kPublicScope, kPublicScope));
    return;
  }
  std::vector<Post> batch;
  for (const auto& circle : selectCircleList) {
    auto post =
        buildPost(content, geoInfo, attaches, voteInfo, false, circle.serviceType, circle.serviceUUid);
    post->scopeName = circle.serviceName;
    // The batch path does not append, so each post has to enter the queue here, before the call
    // that announces and uploads the batch.
    append(post);
    batch.push_back(std::move(post));
  }
  addNewMicroblogWithMicroblogArray(batch, selectCircleList);
}

void MicroblogSendManager::sendWeiboWithShareType(const std::string& shareType, const std::string& content,
                                                  const std::string& imageId, const std::string& webUrl,
                                                  const std::string& cmpUrl, const std::string& inputContent,
                                                  const std::vector<MicroblogServiceInfo>& selectCircleList,
                                                  const std::optional<MicroblogGeographyInfo>& geoInfo) {
  const std::string defaultText = text(kShareDefaultKey);
  const std::string comment = blank(inputContent) ? defaultText : inputContent;
  std::string body = blank(content) ? defaultText : content;
  // The in-app address wins over the web address, and a blank one counts as absent. Content
  // "News", web address W, no in-app address and label "Reader" give the body "News W Reader".
  const std::string address = !blank(cmpUrl) ? cmpUrl : (!blank(webUrl) ? webUrl : std::string());
  if (!address.empty()) body += " " + address;
  if (!blank(shareType)) body += " " + shareType;

  const auto share = [&](const std::string& scopeType, const std::string& scopeId) {
    auto post = buildPost(body, geoInfo, {}, std::nullopt, false, scopeType, scopeId);
    // The share fields keep the raw title and both addresses, not the assembled body, since
    // getShareAddtionDic sends them as separate values.
    post->shareContent = content;
    post->shareURL = cmpUrl;
    post->shareWebURL = webUrl;
    post->iconString = imageId;
    post->shareFrom = shareType;
    post->shareInputContent = comment;
    post->microblogType = 1;
    // Replaces the document buildPost made from the text alone. The call is given the whole post,
    // so it comes after the share fields and microblogType are set.
    post->document = documentOf(MicroBlogCommonMethods::turnWeiboListContentToRichText(*post));
    return post;
  };
  if (selectCircleList.empty()) {
    addNewMicroblog(share(kPublicScope, kPublicScope));
    return;
  }
  std::vector<Post> batch;
  for (const auto& circle : selectCircleList) {
    auto post = share(circle.serviceType, circle.serviceUUid);
    post->scopeName = circle.serviceName;
    append(post);
    batch.push_back(std::move(post));
  }
  addNewMicroblogWithMicroblogArray(batch, selectCircleList);
}

void MicroblogSendManager::append(const Post& post) {
  sendArray_.push_back(post);
}

// Compares pointers, so two posts with equal text are still distinct. The queue entry and both
// records go together; whoever needs a record afterwards must copy it first, as the resend does.
void MicroblogSendManager::dropFromQueue(const Post& post) {
  std::erase(sendArray_, post);
  uploaded_.erase(post);
  forwardedIds_.erase(post);
}

std::vector<std::shared_ptr<UIMicroblogInfo>> MicroblogSendManager::sendArray() const {
  std::vector<Post> own;
  for (const auto& post : sendArray_)
    if (inWritersSession(*post)) own.push_back(post);
  return own;
}

void MicroblogSendManager::removeMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) {
  if (post && inWritersSession(*post)) dropFromQueue(post);
}

void MicroblogSendManager::resendWeiboWithUIMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) {
  if (!post || !inWritersSession(*post)) return;
  // What the post achieved before survives its trip to the end of the queue.
  const auto uploaded = uploaded_.find(post);
  std::optional<Uploaded> kept;
  if (uploaded != uploaded_.end()) kept = uploaded->second;
  const auto forwarded = forwardedIds_.find(post);
  std::optional<std::string> forwardedId;
  if (forwarded != forwardedIds_.end()) forwardedId = forwarded->second;
  // Erases the records copied above as well as the queue entry, and so keeps the append further
  // down from queuing the post twice.
  dropFromQueue(post);
  post->type = 1;
  post->microblog.source = text(kSendingKey);
  post->postTime = timeText();
  if (post->microblog.rootMicroBlogStatus == 1) {
    // A forward stays a forward of the post it forwarded (the chain's root for a batch forward).
    std::string id = forwardedId.value_or("");
    // Without a recorded id, the quoted root stands in. If there is none either, the id stays
    // empty and is passed on as such.
    if (id.empty() && post->uiRootMicroblog) id = post->uiRootMicroblog->microblog.microBlogID;
    addForwardMicroblog(post, id);
    return;
  }
  // Must come before addNewMicroblog: attachesThenVote looks in uploaded_ and skips the upload
  // when it finds the post there.
  if (kept) uploaded_[post] = *kept;
  addNewMicroblog(post);
}

// ---- one post

void MicroblogSendManager::addNewMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) {
  // The post is queued before it is announced, so a listener that reads sendArray() already finds
  // it. sendResult_ below gets true once the work has been started; it does not tell whether the
  // server accepted the post.
  append(post);
  announce(post);
  uploadMicroblogWithImage(post);
  if (sendResult_) sendResult_(true, Value());
}

// Runs the two steps that need doing once for a post or a whole batch, then calls done with the
// attachment ids and the created vote. The flag given to failed is true for a failed upload and
// false for anything later, including a writer who signed out in between; that case has an empty
// message.
void MicroblogSendManager::attachesThenVote(
    const Post& first, std::function<void(const Uploaded&, const std::optional<MicroblogVoteInfo>&)> done,
    std::function<void(bool attachmentStep, const std::string& message)> failed) {
  auto self = shared_from_this();
  const auto withVote = [self, first, done, failed](const Uploaded& uploaded) {
    if (!inWritersSession(*first)) {
      failed(false, std::string());
      return;
    }
    const std::optional<MicroblogVoteInfo> draft =
        first->voteInfoAndResult ? first->voteInfoAndResult->voteInfo : std::nullopt;
    self->sendVoteInfo(
        draft, [uploaded, done](const std::optional<MicroblogVoteInfo>& created) { done(uploaded, created); },
        [failed](const std::string& message) { failed(false, message); });
  };
  // Attachments uploaded by an earlier try are reused, so a resend after a failed vote or server
  // call goes straight to the vote.
  const auto kept = uploaded_.find(first);
  if (kept != uploaded_.end()) {
    withVote(kept->second);
    return;
  }
  sendAttaches(
      first->localAttachArray,
      [self, first, withVote](const Value& ids, const Value& meta) {
        const Uploaded uploaded{ids, meta};
        // The post may have been removed while its upload ran. Recording it then would leave an
        // entry in uploaded_ that keeps a removed post alive.
        if (std::find(self->sendArray_.begin(), self->sendArray_.end(), first) != self->sendArray_.end())
          self->uploaded_[first] = uploaded;
        withVote(uploaded);
      },
      [failed](const std::string& message) { failed(true, message); });
}

void MicroblogSendManager::uploadMicroblogWithImage(const std::shared_ptr<UIMicroblogInfo>& post) {
  auto self = shared_from_this();
  attachesThenVote(
      post,
      [self, post](const Uploaded& uploaded, const std::optional<MicroblogVoteInfo>& created) {
        if (!post->voteInfoAndResult) post->voteInfoAndResult = MicroblogVoteInfoAndResult();
        // Stored before the session check and before the request, so the created vote survives
        // either ending. On a resend the draft already has its vote id and no second vote is made.
        post->voteInfoAndResult->voteInfo = created;
        if (!inWritersSession(*post)) {
          self->keepForWriter(post);
          return;
        }
        // Both callbacks hold the body, so the object passed by reference lives on for as long as
        // either callback is kept.
        auto body = std::make_shared<MicroblogPublishInfo>(self->createBody(*post, uploaded, created));
        posts()->createSquareMicroBlog(
            *body, self->orgId_, self->vOrgId_,
            [self, post, body](const MicroblogInfo& server) {
              self->published(post, server);
              showMessage(post, kPublishedKey);
            },
            [self, post, body](const plat::Error& error) {
              // The post stays in sendArray_ with its uploads recorded, ready for a resend.
              self->failed(post);
              showDetail(post, MicroBlogCommonMethods::showMicroblogError(error, nullptr));
            });
      },
      [self, post](bool attachmentStep, const std::string& message) {
        // She is not here to be told it is gone: it waits for her, failed.
        if (!inWritersSession(*post)) {
          self->keepForWriter(post);
          return;
        }
        self->failed(post);
        // After a failed upload the post leaves the queue once its failure is announced, with a
        // fixed message. After a failed vote it stays queued, and the message from that step is
        // shown.
        if (attachmentStep) {
          self->dropFromQueue(post);
          showMessage(post, kFailedKey);
        } else {
          showDetail(post, message);
        }
      });
}

void MicroblogSendManager::published(const Post& post, const MicroblogInfo& server) {
  // The server's version replaces the local one, including the local id and the "sending" source
  // text. The document is rebuilt after it because it is made from the post's new content.
  post->microblog = server;
  post->document = documentOf(MicroBlogCommonMethods::turnWeiboListContentToRichText(*post));
  post->type = 0;
  // Dropped before the announcement, so a listener that reads sendArray() no longer finds the post
  // among those still queued.
  dropFromQueue(post);
  announce(post);
}

void MicroblogSendManager::failed(const Post& post) {
  post->type = 2;
  announce(post);
}

void MicroblogSendManager::keepForWriter(const Post& post) {
  post->type = 2;
  // Most callers reach this with the post already queued; the search keeps it from being listed
  // twice. Nothing is announced, because the writer is not signed in.
  if (std::find(sendArray_.begin(), sendArray_.end(), post) == sendArray_.end()) append(post);
}

MicroblogPublishInfo MicroblogSendManager::createBody(const UIMicroblogInfo& post, const Uploaded& uploaded,
                                                      const std::optional<MicroblogVoteInfo>& vote) const {
  MicroblogPublishInfo body;
  body.content = post.microblog.article;
  body.scopeType = post.microblog.scopeType;
  body.scopeID = post.microblog.scopeID;
  const auto idOf = [&](const char* key) -> std::optional<std::string> {
    // An upload without attachments hands over null ids, and a post with only pictures has no
    // "video" entry. Both give an empty optional here instead of a lookup in a value that lacks
    // the key.
    if (!uploaded.ids.isDictionary() || !uploaded.ids.contains(key)) return std::nullopt;
    return uploaded.ids[key].stringValue();
  };
  body.imageList = idOf("images");
  body.source = MicroBlogVersionLogic::deviceVersion();
  body.category = post.microblog.category;
  body.videoId = idOf("video");
  body.audioId = idOf("audio");
  if (vote) body.voteId = vote->vote_id;
  if (const auto& geo = post.microblog.geoInfo) {
    body.latitude = geo->latitude;
    body.longtitude = geo->longtitude;
    body.city = geo->city;
    body.address = geo->address;
  }
  // The upload's meta is the base, and the share entry is added beside its keys. With neither, the
  // addition is still sent, as an empty dictionary.
  Value addition = uploaded.meta.isDictionary() ? uploaded.meta : Value::dictionary();
  const Value share = getShareAddtionDic(post);
  if (!share.isNull()) addition.set("share", share);
  body.addition = zxu_jsonRepresentation(addition);
  return body;
}

plat::Value MicroblogSendManager::getShareAddtionDic(const UIMicroblogInfo& post) {
  if (post.shareWebURL.empty()) return Value();
  return Value::dictionary({{"url", post.shareWebURL},
                            {"content", post.shareContent},
                            {"icon", post.iconString},
                            {"from", post.shareFrom},
                            {"input_content", post.shareInputContent},
                            {"cmp_url", post.shareURL}});
}

// ---- a batch of posts

void MicroblogSendManager::addNewMicroblogWithMicroblogArray(
    const std::vector<std::shared_ptr<UIMicroblogInfo>>& batch, const std::vector<MicroblogServiceInfo>&) {
  for (const auto& post : batch)
    announce(post);
  uploadMicroblogWithMicroblogArray(batch);
  if (sendResult_) sendResult_(true, Value());
}

// Uploads and creates the vote for the first post only, then reuses the results for the rest. This
// works because the senders build a batch from one set of attachments and one vote draft.
void MicroblogSendManager::uploadMicroblogWithMicroblogArray(
    const std::vector<std::shared_ptr<UIMicroblogInfo>>& batch) {
  if (batch.empty()) return;
  auto self = shared_from_this();
  attachesThenVote(
      batch.front(),
      [self, batch](const Uploaded& uploaded, const std::optional<MicroblogVoteInfo>& created) {
        // The bodies are built here, on the main thread; the job sends values only.
        std::vector<MicroblogPublishInfo> bodies;
        for (const auto& post : batch) {
          if (!post->voteInfoAndResult) post->voteInfoAndResult = MicroblogVoteInfoAndResult();
          post->voteInfoAndResult->voteInfo = created;
          // Recorded for each post, not just the first, so that one failed post can later be
          // resent alone without uploading again.
          self->uploaded_[post] = uploaded;
          bodies.push_back(self->createBody(*post, uploaded, created));
        }
        ZXUOperationQueues::dispatchAsyncGlobalQueue([self, batch, bodies]() mutable {
          // The posts go out one after another, since each call waits for its answer. The session
          // is checked before each, so a sign-out after the second of four leaves the third and
          // fourth with keepForWriter.
          for (std::size_t index = 0; index < bodies.size(); ++index) {
            if (!inWritersSession(*batch[index])) {
              ZXUOperationQueues::dispatchAsyncMainQueue([self, batch, index] {
                for (std::size_t rest = index; rest < batch.size(); ++rest)
                  self->keepForWriter(batch[rest]);
              });
              return;
            }
            plat::Error error;
            const auto server =
                posts()->createMicroblogSync(bodies[index], self->orgId_, self->vOrgId_, &error);
            const Post post = batch[index];
            if (server) {
              ZXUOperationQueues::dispatchAsyncMainQueue([self, post, server = *server] {
                self->published(post, server);
                showMessage(post, kPublishedKey);
              });
            } else if (index > 0) {
              // Only this post fails and the loop goes on: with three circles and a failure at the
              // second, the third is still tried.
              ZXUOperationQueues::dispatchAsyncMainQueue([self, post] {
                self->failed(post);
                showMessage(post, kFailedKey, 1);
              });
            } else {
              // A failure of the first post ends the batch. With three circles, all three are
              // marked failed after a single request, and one message is shown instead of three.
              ZXUOperationQueues::dispatchAsyncMainQueue([self, batch, error] {
                for (const auto& each : batch)
                  self->failed(each);
                showDetail(batch.front(), MicroBlogComponentHelper::parseError(error));
              });
              return;
            }
          }
        });
      },
      [self, batch](bool attachmentStep, const std::string&) {
        // The upload and vote were shared, so their failure is the failure of the whole batch. The
        // posts keep their places in the queue.
        for (const auto& post : batch)
          self->failed(post);
        showMessage(batch.front(), kFailedKey, attachmentStep ? kMessageSeconds : 1);
      });
}

// ---- forwards

void MicroblogSendManager::postForward(const Post& forward, const std::string& rootBlogId) const {
  // Used for a forward under way, accepted and failed alike; the forward's type tells which. The
  // id beside it names the post that was forwarded, so it must be the same one in each call for a
  // forward.
  if (!inWritersSession(*forward)) return;
  notify(mb_notification::kAddNewForward, Value::dictionary({{mb_notification::kForwardInfoKey, forward},
                                                             {mb_notification::kRootBlogIdKey, rootBlogId}}));
}

MicroblogRepostsInfo MicroblogSendManager::repostBody(const UIMicroblogInfo& forward,
                                                      const std::string& microBlogID) {
  MicroblogRepostsInfo info;
  info.microBlogID = microBlogID;
  info.scopeID = forward.microblog.scopeID;
  info.scopeType = forward.microblog.scopeType;
  info.clientType = MicroBlogVersionLogic::deviceVersion();
  info.content = forward.microblog.article;
  if (const auto& geo = forward.microblog.geoInfo) {
    info.longtitude = geo->longtitude;
    info.latitude = geo->latitude;
    info.address = geo->address;
    info.city = geo->city;
  }
  return info;
}

void MicroblogSendManager::forwarded(const Post& forward, const MicroblogInfo& server) {
  // Only the microblog, document and type change; uiRootMicroblog is left alone, so the quoted
  // post stays attached to the forward.
  forward->microblog = server;
  forward->document = documentOf(MicroBlogCommonMethods::parseWeiboTopicMessage(
      server.content, server.isTruncated, server.scopeType, server.scopeID));
  forward->type = 0;
}

void MicroblogSendManager::addForwardMicroblog(const std::shared_ptr<UIMicroblogInfo>& forward,
                                               const std::string& rootBlogId) {
  if (sendResult_) sendResult_(true, Value());
  append(forward);
  // Built off the main thread: its writer may have signed out meanwhile.
  if (!inWritersSession(*forward)) {
    // keepForWriter does not record what was forwarded, so the id is stored here for the resend to
    // find.
    forwardedIds_[forward] = rootBlogId;
    keepForWriter(forward);
    return;
  }
  postForward(forward, rootBlogId);
  auto info = std::make_shared<MicroblogRepostsInfo>(repostBody(*forward, rootBlogId));
  auto self = shared_from_this();
  // Copied before the request because the lists know the forward by its local id, and the delete
  // notification on failure has to name that one.
  const std::string localId = forward->microblog.microBlogID;
  posts()->repostsMicroblogWithRepostsInfo(
      *info, forward->orgId, forward->vOrgId,
      [self, forward, rootBlogId, info](const MicroblogInfo& server) {
        self->forwarded(forward, server);
        self->postForward(forward, rootBlogId);
        self->dropFromQueue(forward);
        showMessage(forward, kForwardedKey);
        MBTimeCostRecord::shareInstance()->endRecordTimeKey(kForwardTimeKey, std::nullopt,
                                                            kForwardTimeThreshold);
      },
      [self, forward, localId, info](const plat::Error& error) {
        forward->type = 2;
        // A failed single forward is taken off the lists and then out of the queue, unlike a new
        // post refused by the server, which stays queued. The message comes last and only reaches
        // its writer.
        if (inWritersSession(*forward))
          notify(mb_notification::kDeleteMicroBlog, MicroblogNotificationObject::initWithMID(localId));
        self->dropFromQueue(forward);
        showDetail(forward, MicroBlogCommonMethods::showMicroblogError(error, nullptr));
        MBTimeCostRecord::shareInstance()->endRecordTimeKey(kForwardTimeKey, std::nullopt,
                                                            kForwardTimeThreshold);
      });
}

void MicroblogSendManager::addForwardMicroblogWithArray(
    const std::vector<std::shared_ptr<UIMicroblogInfo>>& forwards, const std::string& rootBlogId) {
  if (sendResult_) sendResult_(true, Value());
  for (const auto& forward : forwards)
    postForward(forward, rootBlogId);
  std::vector<MicroblogRepostsInfo> bodies;
  for (const auto& forward : forwards) {
    // Each request names the quoted root, while the notifications keep naming rootBlogId.
    // Forwarding B, itself a forward of A, sends A's id to the server, records it for a resend and
    // announces B's.
    const std::string root =
        forward->uiRootMicroblog ? forward->uiRootMicroblog->microblog.microBlogID : rootBlogId;
    bodies.push_back(repostBody(*forward, root));
    forwardedIds_[forward] = root;
  }
  auto self = shared_from_this();
  ZXUOperationQueues::dispatchAsyncGlobalQueue([self, forwards, bodies, rootBlogId]() mutable {
    for (std::size_t index = 0; index < bodies.size(); ++index) {
      if (!inWritersSession(*forwards[index])) {
        // This forward and those after it wait for their writer. Earlier ones already have their
        // answers and are left as they are.
        ZXUOperationQueues::dispatchAsyncMainQueue([self, forwards, index] {
          for (std::size_t rest = index; rest < forwards.size(); ++rest)
            self->keepForWriter(forwards[rest]);
        });
        return;
      }
      plat::Error error;
      const auto server =
          posts()->repostsMicroblogWithRepostsInfo(bodies[index], self->orgId_, self->vOrgId_, &error);
      const Post forward = forwards[index];
      if (server) {
        ZXUOperationQueues::dispatchAsyncMainQueue([self, forward, rootBlogId, server = *server] {
          self->forwarded(forward, server);
          self->dropFromQueue(forward);
          self->postForward(forward, rootBlogId);
          showMessage(forward, kPublishedKey);
        });
      } else if (index > 0) {
        // As with a batch of new posts, a failure after the first concerns this forward alone and
        // the loop moves on to the next circle.
        ZXUOperationQueues::dispatchAsyncMainQueue([self, forward, rootBlogId, error] {
          forward->type = 2;
          self->postForward(forward, rootBlogId);
          showDetail(forward, MicroBlogComponentHelper::parseError(error));
          // Only the queue entry goes. The record in forwardedIds_ stays, unlike with
          // dropFromQueue, so a resend of this forward still finds the post it belongs to.
          std::erase(self->sendArray_, forward);
        });
      } else {
        // The first failure fails the batch: each forward is marked, announced and taken from the
        // queue, one message is shown, and the return below stops the remaining requests.
        ZXUOperationQueues::dispatchAsyncMainQueue([self, forwards, rootBlogId, error] {
          for (const auto& each : forwards) {
            each->type = 2;
            self->postForward(each, rootBlogId);
            std::erase(self->sendArray_, each);
          }
          showDetail(forwards.front(), MicroBlogComponentHelper::parseError(error));
        });
        return;
      }
    }
  });
}
