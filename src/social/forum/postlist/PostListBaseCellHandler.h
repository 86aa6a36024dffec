#pragma once
// The base of the handlers that show posts in a timeline. It adds no rows; it gives every post
// row its two bar actions:
// - praise: the row has already flipped its state and count; one request per post is in flight
//   at a time (its id is in `postIDArray`). When the server confirms, "forum_praise_post" or
//   "forum_cancelPraise_post" names the confirmed state; when the row was flipped again in the
//   meantime, one follow-up request asks for the row's state then. A failure puts the row back
//   to the state the server holds and reloads the table, without a message.
// - comment: opens the post's detail page with its reply input, told the section and whether
//   it was reached from the section.
// Main thread only: taps, answers (the interaction client answers on the main queue), events.

#include <memory>
#include <string>
#include <vector>

#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/forum/common/ForumPostPraise.h"
#include "social/forum/common/ForumRowActions.h"
#include "social/forum/common/UIForumPostInfo.h"

class PostListBaseCell;

class PostListBaseCellHandler : public ForumBaseCellHandler {
 public:
  static constexpr const char* kPraiseEvent = forum_praise::kPraiseEvent;
  static constexpr const char* kCancelPraiseEvent = forum_praise::kCancelPraiseEvent;
  static constexpr const char* kCallerPageKey = forum_row::kCallerPageKey;
  static constexpr const char* kDetailPageClass = "PostDetailViewController";

  // initWithController:nextHandler:
  PostListBaseCellHandler(const std::shared_ptr<ForumBaseViewController>& controller,
                          std::shared_ptr<ForumBaseCellHandler> nextHandler);
  std::string className() const override { return "PostListBaseCellHandler"; }

  // Sets the praise action of the row's bar; the action reads the post from the bar at the tap.
  void praiseButtonClickInCell(PostListBaseCell& cell);
  // Sets the comment action of the row's bar, bound to the section id and the from-section flag.
  void firstCommentButtonClickInCell(PostListBaseCell& cell, const std::string& sectionID,
                                     bool isFromeSection);
  void secondCommentButtonClickInCell(PostListBaseCell& /*cell*/) {}

  // Check and mark in one step: NO (and the id is now in flight) for the first caller, YES while
  // a request for the id is in flight.
  bool isThisPostInPraiseSendingArray(const std::string& postID);
  // The container event of the post's state now.
  void triggerPraiseActionToStar(const std::shared_ptr<UIForumPostInfo>& post);

  const std::vector<std::string>& postIDArray() const { return postIDArray_; }

 private:
  void praise(const std::shared_ptr<UIForumPostInfo>& post, bool praised);
  // Sends the request for `praised` for a post already marked in flight.
  void sendPraise(const std::shared_ptr<UIForumPostInfo>& post, bool praised);
  void finishPraise(const std::string& postID);
  void openDetail(const std::string& postID, const std::string& sectionID, bool isFromeSection);
  void sendEvent(const std::shared_ptr<UIForumPostInfo>& post, bool praised);
  void reloadTable();

  std::vector<std::string> postIDArray_;
};
