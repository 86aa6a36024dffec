#pragma once
// One reply drawn under a post in a post list: the replier's small round avatar and name, and the
// reply text as rich text, with a small picture tag after the text when the reply has pictures.
// Mentions and links are covered by buttons; avatar, name and mention taps report the user,
// link taps the link's text. The view measures with the same arithmetic it draws with: the text
// starts 23 points down and the view ends 4 points below it (height = text + 27).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "uikit/richtext/QYVDocumentView.h"

class QYVElementAttribute;

class PostCommentSubView : public plat::View, public QYVDocumentViewDelegate {
 public:
  static constexpr double kAvatarX = 12.5;
  static constexpr double kAvatarY = 10;
  static constexpr double kAvatarSide = 25;
  static constexpr double kTextLeft = kAvatarX + kAvatarSide + 10;  // 47.5
  static constexpr double kTextTop = 23;
  static constexpr double kExtraHeight = 22 + 5;
  static constexpr double kNameHeight = 12;
  static constexpr double kNameFontSize = 12;
  static constexpr const char* kPictureTagImage = "ForumComponentBundle.bundle/square_img_tag.png";
  static constexpr double kPictureTagWidth = 15;
  static constexpr double kPictureTagHeight = 13;
  static constexpr const char* kAvatarPlaceholder = "default_user_image.png";
  static constexpr const char* kNameColorKey = "forum_postcommnetsubview_namebutton";
  static constexpr const char* kLinkHighlightKey = "forum_linkbutton_highlightcolor";
  static constexpr const char* kLinkTitleColorKey = "forum_linkbutton_title_color";

  // The text style of the post list's rich texts: Helvetica 14 in the skin's text colour, lines
  // 6 points apart.
  static std::shared_ptr<QYVElementAttribute> listTextAttribute();
  // A bordered "ForumCommon.URLTip" button over a link run that reports the element on a tap.
  static std::shared_ptr<plat::Button> linkTipButton(const QYVElementPtr& link);

  using JumpToUserHome = std::function<void(std::uint64_t uid)>;
  using JumpToUrl = std::function<void(const std::string& url)>;
  using CommentClicked = std::function<void()>;

  // initWithFrame: the frame's width is the width the reply is laid out in.
  explicit PostCommentSubView(plat::Rect frame);
  ~PostCommentSubView() override;
  std::string className() const override { return "PostCommentSubView"; }

  virtual double calculateCellHeightWithCommentInfo(const UIForumThreadInfo& reply);
  virtual void drawCellWithCommentInfo(const UIForumThreadInfo& reply);
  // The width of the text in the name button's font, on one line.
  double getLabelWidthWithText(const std::string& text) const;

  void setJumpToUserHome(JumpToUserHome block) { jumpToUserHome_ = std::move(block); }
  void setJumpToUrl(JumpToUrl block) { jumpToUrl_ = std::move(block); }
  // Kept for the comment area; the view itself never calls it.
  void setCommentClicked(CommentClicked block) { commentClicked_ = std::move(block); }
  const JumpToUserHome& jumpToUserHome() const { return jumpToUserHome_; }
  const JumpToUrl& jumpToUrl() const { return jumpToUrl_; }
  const CommentClicked& commentClicked() const { return commentClicked_; }

  const std::shared_ptr<UIForumThreadInfo>& commentInfo() const { return commentInfo_; }
  const std::shared_ptr<plat::Button>& avatarButton() const { return avatarButton_; }
  const std::shared_ptr<plat::Button>& nameButton() const { return nameButton_; }
  const std::shared_ptr<QYVDocumentView>& documentView() const { return documentView_; }

  plat::ViewPtr viewForElement(const QYVElementPtr& element) override;

  // Targets of the avatar and name, a mention and a link.
  void buttonClicked();
  void atFriendPushed(const QYVElementPtr& element);
  void onLinkPushed(const QYVElementPtr& element);

 private:
  // The reply's document, with the picture tag in a fresh copy when the reply has pictures,
  // built in the text width.
  std::shared_ptr<QYVDocument> documentFor(const UIForumThreadInfo& reply) const;

  std::shared_ptr<UIForumThreadInfo> commentInfo_;
  std::shared_ptr<plat::Button> avatarButton_;
  std::shared_ptr<plat::Button> nameButton_;
  std::shared_ptr<QYVDocumentView> documentView_;
  JumpToUserHome jumpToUserHome_;
  JumpToUrl jumpToUrl_;
  CommentClicked commentClicked_;
};
