#pragma once
// The cell of one thread, a numbered reply to a post: the author (avatar, name, the landlord tag
// when the author wrote the post), the floor and the time, a delete and a reply button (titled by
// the comment count), the thread's rich text, its picture grid and a small non-scrolling table
// of its first two comments with a more-comments row. The same cell draws a thread still being
// sent, with the sending or resend mark in place of the floor, and the thread at the top of the
// reply page, without comments.
//
// The class methods measure before the table asks for the cell (laying out the thread's text);
// drawing uses that layout. Drawing one mode drops the other mode's data, so nothing of an earlier
// use of a reused cell carries over. Actions reach the delegate or the blocks the host sets; an
// unset block or an absent delegate leaves the tap without effect. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/forum/common/ForumMultiPicView.h"
#include "social/forum/common/MultiPicture.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/forum/common/UIForumSendingPostInfo.h"
#include "social/forum/detail/PostBaseCell.h"
#include "uikit/richtext/QYVDocumentView.h"

class PostCommentCell;

// Every method is optional: the defaults do nothing.
class PostCommentCellDelegate {
 public:
  virtual ~PostCommentCellDelegate() = default;
  virtual void deleteComment(PostCommentCell& /*cell*/) {}
  virtual void replyComment(PostCommentCell& /*cell*/) {}
  virtual void moreReply(PostCommentCell& /*cell*/) {}
  virtual void commitReply(PostCommentCell& /*cell*/,
                           const std::shared_ptr<UIForumCommentInfo>& /*comment*/) {}
  virtual void deleteReply(const std::string& /*commentId*/, const std::string& /*objectId*/,
                           const std::shared_ptr<UIForumPostInfo>& /*uiPostInfo*/) {}
  virtual void atFriendButtonDidClick(PostCommentCell& /*cell*/,
                                      const std::shared_ptr<QYVAtFriendElement>& /*element*/) {}
};

class PostCommentCell : public PostBaseCell,
                        public plat::TableViewDataSource,
                        public plat::TableViewDelegate,
                        public QYVDocumentViewDelegate,
                        public MultiPicViewDelegate {
 public:
  static constexpr const char* kIdentifier = "PostCommentCell";
  static constexpr const char* kReplyIdentifier = "PostCommentReplyCell";
  static constexpr double kPersonBottom = 49;
  static constexpr double kGap = 6;
  static constexpr double kBottomMargin = 15;
  static constexpr double kHeaderHeight = 21;
  static constexpr double kMoreRowHeight = 20;
  static constexpr double kPicWidth = 70;
  static constexpr double kPicMargin = 5;
  static constexpr double kGridWidth = 220;
  static constexpr std::size_t kShownComments = 2;
  // A server's thread may list any number of pictures: the grid shows at most this many.
  static constexpr std::size_t kMaxPictures = 30;
  static constexpr std::int64_t kFullSize = 960;
  static constexpr std::int64_t kThumbnailSize = 160;
  static constexpr const char* kFloorKey = "PostCommentCell.floorNumber";
  static constexpr const char* kMoreCommentKey = "PostCommentCell.MoreComment";
  static constexpr const char* kResendKey = "PostInfoSubCell.resend";
  static constexpr const char* kSendingKey = "PostInfoSubCell.sending";
  static constexpr const char* kLandlordKey = "ForumCommon.LanLordTip";
  static constexpr const char* kAvatarPlaceholder = "default_user_image.png";

  using JumpToUserHome = std::function<void(std::uint64_t uid)>;
  using JumpToLookPic = std::function<void(const std::vector<MultiPicture>& pictures, long index)>;
  using Resend = std::function<void()>;
  using JumpToUrl = std::function<void(const std::string& linkText)>;

  PostCommentCell(Style style, std::string reuseIdentifier);
  ~PostCommentCell() override;
  std::string className() const override { return "PostCommentCell"; }

  static double screenWidth();
  static double cellHeightForPostCell(const UIForumThreadInfo& thread, const UIForumPostInfo* postInfo,
                                      bool isFromDetailPage);
  static double cellHeightForPostSendingCell(const UIForumSendingThreadInfo& sending,
                                             const UIForumPostInfo* postInfo, bool isFromDetailPage);
  static double calcuteVerticalPicturesViewHeight(const UIForumThreadInfo& thread);
  static double calcuteVerticalPicturesViewHeightSending(const UIForumSendingThreadInfo& sending);
  static std::vector<MultiPicture> imageUrlsToWeiboV2Images(const std::vector<std::string>& ids,
                                                            const std::optional<std::string>& addtion);
  // Whether the more-comments row shows: more comments than the ones listed (shown).
  static long moreComments(const UIForumThreadInfo& thread);

  void initSubViews() override;
  // A UIForumThreadInfo; answers the bottom of the last part.
  double drawCellWithData(const plat::Value& data) override;
  // A UIForumSendingThreadInfo.
  double drawSendingCellWithData(const plat::Value& data) override;
  void resetSubViewFrame();
  double drawPersonInfoPart() override;
  double drawSendingPersonInfoPart();
  double drawContentPart(double y);
  double drawVerticalMultiPicture(double y);
  double drawVerticalMultiPictureSending(double y);
  double drawReplyContentComponent(double y);

  // --- nested comment table ---
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  plat::ViewPtr viewForElement(const QYVElementPtr& element) override;
  void multiPicView(ForumMultiPicView& view, long clickedIndex) override;

  // --- taps ---
  void onClickDeleteButton();
  void onClickReplyButton();
  void moreReply();
  void resendLabelTouch();
  void onFaceImageClick(plat::GestureRecognizer& recognizer) override;
  void onNameLableClick(plat::GestureRecognizer& recognizer) override;
  void jumpToUserHomeHandler();
  void atFriendPushed(const std::shared_ptr<QYVAtFriendElement>& element);
  void onLinkPushed(const std::shared_ptr<QYVLinkElement>& element);

  // --- what the host sets ---
  std::int64_t intFloor() const { return intFloor_; }
  void setIntFloor(std::int64_t floor) { intFloor_ = floor; }
  std::uint64_t postCreateUserID() const { return postCreateUserID_; }
  void setPostCreateUserID(std::uint64_t uid) { postCreateUserID_ = uid; }
  const std::shared_ptr<UIForumPostInfo>& postInfo() const { return postInfo_; }
  void setPostInfo(std::shared_ptr<UIForumPostInfo> post) { postInfo_ = std::move(post); }
  const ForumSectionInfo& sectionInfo() const { return sectionInfo_; }
  void setSectionInfo(ForumSectionInfo section) { sectionInfo_ = std::move(section); }
  void setDelegate(std::weak_ptr<PostCommentCellDelegate> delegate) { delegate_ = std::move(delegate); }
  std::weak_ptr<plat::ViewController> viewController() const { return viewController_; }
  void setViewController(std::weak_ptr<plat::ViewController> page) { viewController_ = std::move(page); }
  void setJumpToUserHome(JumpToUserHome block) { jumpToUserHome_ = std::move(block); }
  void setJumpToLookPicBlock(JumpToLookPic block) { jumpToLookPicBlock_ = std::move(block); }
  void setResendBlock(Resend block) { resendBlock_ = std::move(block); }
  void setJumpToUrl(JumpToUrl block) { jumpToUrl_ = std::move(block); }

  // --- what it shows ---
  const std::shared_ptr<UIForumThreadInfo>& threadInfo() const { return threadInfo_; }
  const std::shared_ptr<UIForumSendingThreadInfo>& sendingInfo() const { return sendingInfo_; }
  const std::optional<std::vector<std::shared_ptr<UIForumCommentInfo>>>& replyArray() const {
    return replyArray_;
  }
  const std::shared_ptr<plat::TableView>& replyTableView() const { return replyTableView_; }
  const std::shared_ptr<QYVDocumentView>& documentView() const { return documentView_; }
  const std::shared_ptr<plat::Label>& floorLabel() const { return floorLabel_; }
  const std::shared_ptr<plat::Label>& commentTimeLabel() const { return commentTimeLabel_; }
  const std::shared_ptr<plat::Button>& deleteButton() const { return deleteButton_; }
  const std::shared_ptr<plat::Button>& replyButton() const { return replyButton_; }
  const std::shared_ptr<ForumMultiPicView>& commentPictureView() const { return commentPictureView_; }
  const std::shared_ptr<plat::Label>& moreReplylabel() const { return moreReplylabel_; }
  const std::shared_ptr<plat::ImageView>& lineView() const { return lineView_; }
  const std::shared_ptr<plat::ImageView>& bgImageView() const { return bgImageView_; }

 private:
  // Steps shared by both person parts: avatar, name and landlord tag for the author.
  void drawAuthor(std::uint64_t authorUid);
  void placeFloorAndTime(const std::string& time);
  std::size_t shownComments() const;

  std::int64_t intFloor_ = 0;
  std::uint64_t postCreateUserID_ = 0;
  std::shared_ptr<UIForumPostInfo> postInfo_;
  std::shared_ptr<UIForumThreadInfo> threadInfo_;
  std::shared_ptr<UIForumSendingThreadInfo> sendingInfo_;
  ForumSectionInfo sectionInfo_;
  std::optional<std::vector<std::shared_ptr<UIForumCommentInfo>>> replyArray_;
  std::weak_ptr<PostCommentCellDelegate> delegate_;
  std::weak_ptr<plat::ViewController> viewController_;
  JumpToUserHome jumpToUserHome_;
  JumpToLookPic jumpToLookPicBlock_;
  Resend resendBlock_;
  JumpToUrl jumpToUrl_;

  std::shared_ptr<plat::TableView> replyTableView_;
  std::shared_ptr<QYVDocumentView> documentView_;
  std::shared_ptr<plat::Label> floorLabel_;
  std::shared_ptr<plat::Label> commentTimeLabel_;
  std::shared_ptr<plat::Button> deleteButton_;
  std::shared_ptr<plat::Button> replyButton_;
  std::shared_ptr<ForumMultiPicView> commentPictureView_;
  std::shared_ptr<plat::Label> moreReplylabel_;
  std::shared_ptr<plat::ImageView> lineView_;
  std::shared_ptr<plat::ImageView> bgImageView_;
};
