#pragma once
// The object of most microblog change notifications (MicroblogNotificationNames.h): the post
// concerned and what changed about it. Each maker sets only its own fields; the others stay
// empty or zero and may be set afterwards.
//
//   auto change = MicroblogNotificationObject::initWithMID(post.microBlogID);
//   plat::NotificationCenter::defaultCenter()->post(mb_notification::kAddPraise, plat::Value(change));

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "social/microblog/service/MicroblogFavorite.h"
#include "social/microblog/service/MicroblogInfo.h"
#include "social/microblog/service/MicroblogVoteInfo.h"

// A comment of the interaction service; observers keep the very object.
struct CmtIrtComment;

class MicroblogNotificationObject : public plat::Object {
 public:
  using Ptr = std::shared_ptr<MicroblogNotificationObject>;

  std::string className() const override { return "MicroblogNotificationObject"; }

  static Ptr initWithMID(std::string microblogID);
  static Ptr initWithMicroblog(MicroblogInfo microblogInfo);
  static Ptr initWithMID(std::string microblogID, std::shared_ptr<CmtIrtComment> commentInfo);
  // initWithMID:cid: (the removed comment's uuid)
  static Ptr initWithMIDAndCid(std::string microblogID, std::string commentID);
  static Ptr initWithMID(std::string microblogID, MicroblogInfo microblogInfo);
  static Ptr initWithVoteID(std::string voteID, std::vector<MicroblogVoteResult> voteResults);
  static Ptr initWithMID(std::string microblogID, std::shared_ptr<MicroblogFavorite> microblogFavorite);

  std::string microblogID;
  std::optional<MicroblogInfo> microblogInfo;
  std::uint32_t commentNumber = 0;  // the post's comment count after the change
  std::string commentID;
  std::shared_ptr<CmtIrtComment> commentInfo;
  std::string voteID;
  std::vector<MicroblogVoteResult> voteResults;
  // The vote's voters as the service counts them after the cast; none when unknown.
  std::optional<std::int64_t> voterCount;
  // The very object the post's UI model holds.
  std::shared_ptr<MicroblogFavorite> microblogFavorite;
};
