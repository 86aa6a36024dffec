#pragma once
// The UI model of one post, built once when the post arrives: the server record with the parsed
// document of the text to show, the forwarded root as a model of its own (or a placeholder that
// only carries a text), the post kind and its share card, the voice, video and favourite
// attachments, the vote with the user's current choice, the sending state of a post written on
// this device and the scope it was loaded in.
//
//   auto post = UIMicroblogInfo::initWithMicroBlogInfoInListPage(record, orgId, vOrgId);
//
// A model whose record forwards a root (root status 1) looks up the root author's display name,
// which may wait for the network: build those on a background queue and hand them to the main
// thread, where display and the change notifications touch them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "social/microblog/common/MicroblogAudio.h"
#include "social/microblog/common/MicroblogVideo.h"
#include "social/microblog/service/MicroblogFavorite.h"
#include "social/microblog/service/MicroblogInfo.h"
#include "social/microblog/service/MicroblogVoteInfo.h"

class QYVDocument;

// One attachment picked in the composer: a picture, a voice clip or a video.
using MicroblogLocalAttachment =
    std::variant<plat::Image, std::shared_ptr<MicroblogAudio>, std::shared_ptr<MicroblogVideo>>;

class UIMicroblogInfo : public plat::Object {
 public:
  using Ptr = std::shared_ptr<UIMicroblogInfo>;

  static constexpr const char* kForwardTipKey = "Microblog_Forward_Tip";
  static constexpr const char* kRootLoadingKey = "AtMyReplyViewController.loadData";
  static constexpr const char* kRootGoneKey = "AtMyReplyViewController.uiRootMicroblog1";
  static constexpr const char* kShareTipKey = "Microblog_ShareWeibo_TipText";
  // "<M uid>@name</M>:text": the root's text opens with a mention of its author.
  static constexpr const char* kRootTextFormat = "<M %llu>@%@</M>:%@";

  std::string className() const override { return "UIMicroblogInfo"; }

  // init: every field empty.
  static Ptr create() { return std::make_shared<UIMicroblogInfo>(); }
  // A post as lists show it. A deleted post (status 2) shows the forward tip as its content; a
  // cut ordinary post ends with the long-article element. Root status 1 builds the root model,
  // 2 and 3 a placeholder of their tips, anything else none.
  static Ptr initWithMicroBlogInfoInListPage(MicroblogInfo record, std::uint64_t orgId, std::uint64_t vOrgId);
  // The post at the top of the detail page: the whole article, never the long-article element;
  // a deleted post shows the forward tip as content and article.
  static Ptr initWithMicroBlogInfoInDetailPage(MicroblogInfo record, std::uint64_t orgId,
                                               std::uint64_t vOrgId);
  // A forwarded root: "<M uid>@name</M>:text" with the author's display name (the uid when none
  // is known). Looks the name up: never on the main thread.
  static Ptr initWithRootMicroBlogInfo(MicroblogInfo root, std::uint64_t orgId, std::uint64_t vOrgId);
  // A placeholder that only carries a text.
  static Ptr initWithContent(const std::string& content, std::uint64_t orgId, std::uint64_t vOrgId);

  // Whether the addition holds a "share" object (a share post); fills the share card from it.
  // An absent, empty or malformed addition is an ordinary post.
  bool getMicroblogTypeWithAddition(const std::string& addition);

  // Built on the first read that finds a voice entry id (video entry id) in the record; none
  // until then.
  std::shared_ptr<MicroblogAudio> audio();
  void setAudio(std::shared_ptr<MicroblogAudio> audio) { audio_ = std::move(audio); }
  std::shared_ptr<MicroblogVideo> microblogVideo();
  void setMicroblogVideo(std::shared_ptr<MicroblogVideo> video) { microblogVideo_ = std::move(video); }

  MicroblogInfo microblog;
  Ptr uiRootMicroblog;
  std::string userName;  // no operation fills it
  std::shared_ptr<QYVDocument> document;
  // A post written here: the composer's attachments in its order, shown while `type` is not 0.
  std::vector<MicroblogLocalAttachment> localAttachArray;
  plat::Value attachArray = plat::Value::array();  // no operation fills it
  std::optional<MicroblogVoteInfoAndResult> voteInfoAndResult;
  // A post written here: when it was queued or last re-sent ("%f" seconds since 1970).
  std::string postTime;
  std::int64_t type = 0;  // 0 from the server, 1 sending, 2 failed
  // A post written here: the uid of the person who wrote it, whose session alone lists and
  // sends it (0 for posts from the server).
  std::uint64_t senderUid = 0;
  std::string shareContent;
  std::string shareURL;            // "cmp_url"
  std::string shareWebURL;         // "url"
  std::string iconString;          // "icon"
  std::string shareFrom;           // "from"
  std::string shareInputContent;   // the user's own words, or the share tip
  std::int64_t microblogType = 0;  // 0 ordinary, 1 share
  std::string scopeName;
  std::int64_t hotValue = 0;  // no operation fills it
  // Never null: the one object the post's favourite notifications carry.
  std::shared_ptr<MicroblogFavorite> microblogFavorite = std::make_shared<MicroblogFavorite>();
  std::int64_t optionRight = 0;  // no operation fills it
  // The option ids ticked on the vote card and not yet sent; the card edits this very list.
  std::vector<std::string> voteSelectedIdArray;
  std::uint64_t orgId = 0;
  std::uint64_t vOrgId = 0;

 private:
  static Ptr build(MicroblogInfo record, std::uint64_t orgId, std::uint64_t vOrgId, bool detail);
  void setRootFromRecord();

  std::shared_ptr<MicroblogAudio> audio_;
  std::shared_ptr<MicroblogVideo> microblogVideo_;
};
