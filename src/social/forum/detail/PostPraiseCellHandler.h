#pragma once
// Section 2 of the post detail page: the praise strip, 35 high, whose tap opens the whole praise
// list when someone praised the post. Its button praises or withdraws at once on screen (state,
// count and the strip's names, "PraiseOrCancel" posted for the other pages) and then asks the
// interaction service, one request per post at a time: when the server confirms, the container
// hears the confirmed state ("forum_praise_post" / "forum_cancelPraise_post"), and when the
// reader tapped again meanwhile one follow-up request asks for the state shown then. A failure
// puts the strip back to the state the server holds, without a message. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "social/forum/common/ForumPostPraise.h"
#include "social/forum/common/ForumRowActions.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/forum/detail/PostBaseCellHandler.h"
#include "social/forum/detail/PostPraiseCell.h"

class PostPraiseCellHandler : public PostBaseCellHandler, public PostPraiseCellDelegate {
 public:
  static constexpr const char* kIdentifier = "praisePostCell";
  static constexpr const char* kSelectedColorKey = "forum_postpraisecellhandle_background";
  static constexpr const char* kPraiseOrCancel = "PraiseOrCancel";
  static constexpr const char* kPraiseEvent = forum_praise::kPraiseEvent;
  static constexpr const char* kCancelPraiseEvent = forum_praise::kCancelPraiseEvent;
  static constexpr const char* kCallerPageKey = forum_row::kCallerPageKey;
  static constexpr const char* kPraiseListClass = "PostPraiseListViewController";

  using PostBaseCellHandler::PostBaseCellHandler;
  std::string className() const override { return "PostPraiseCellHandler"; }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

  void postPraise(PostPraiseCell& cell) override;
  // Check and mark in one step: NO (and the id is now in flight) for the first caller, YES while
  // a request for the id is in flight.
  bool isThisPostInPraiseSendingArray(const std::string& postID);
  // The container event of the post's state now.
  void triggerPraiseActionToStar(const std::shared_ptr<UIForumPostInfo>& post);

  const std::vector<std::string>& postIDArray() const { return postIDArray_; }

 private:
  // Shows `praised` on the post and the page's list copy.
  void show(const std::shared_ptr<UIForumPostInfo>& post, bool praised);
  void sendPraise(const std::shared_ptr<UIForumPostInfo>& post, bool praised);
  void sendEvent(const std::shared_ptr<UIForumPostInfo>& post, bool praised);

  std::vector<std::string> postIDArray_;
};
