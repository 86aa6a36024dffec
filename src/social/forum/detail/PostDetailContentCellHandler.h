#pragma once
// Section 1 of the post detail page: the post's content row. It hands the row its actions
// (the author's page, the photo browser, a link's web page: each first closes the page's reply
// input) and answers the row's comment button: the reply input for the post, or an alert when
// the section forbids replies.

#include <memory>
#include <string>
#include <vector>

#include "social/forum/common/ForumPhotoBrowserDelegate.h"
#include "social/forum/common/ForumRowActions.h"
#include "social/forum/common/MultiPicture.h"
#include "social/forum/detail/PostBaseCellHandler.h"
#include "social/forum/detail/PostDetailContentCell.h"

class PostDetailContentCellHandler : public PostBaseCellHandler,
                                     public PostDetailContentCellDelegate,
                                     public ForumPhotoBrowserDelegate {
 public:
  static constexpr const char* kIdentifier = "PostDetailContentCell";
  static constexpr const char* kCallerPageKey = forum_row::kCallerPageKey;
  static constexpr const char* kAvatarEvent = forum_row::kAvatarEvent;
  static constexpr const char* kForbiddenKey = "ForumComponent.AddThread.Forbide";
  static constexpr const char* kAlertButtonKey = "ForumCommon.GetTip";

  using PostBaseCellHandler::PostBaseCellHandler;
  std::string className() const override { return "PostDetailContentCellHandler"; }

  long numberOfRowsInSection(plat::TableView& tableView, long section, const plat::Value& data) override;
  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

  // The shared photo browser at that picture.
  void jumpToLookBigImage(const std::vector<MultiPicture>& pictures, long index);
  void commentForThePost(PostDetailContentCell& cell) override;

 private:
  // Every action first leaves the page's bar state and closes its reply input.
  void prepareToLeave();
  void goAvatarPage(std::uint64_t uid);
};
