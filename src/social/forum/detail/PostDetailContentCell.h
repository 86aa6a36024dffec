#pragma once
// The post itself on the detail page: the author header with the author tag, the time and the
// "top" and "fine" tags, the whole post text as rich text (mentions and links covered by
// buttons), the post's picture grid and the comment button. The height query lays the text out
// (making the document's builder on the first query); the draw that follows uses that layout.
// Taps reach the actions the handler installs and the comment button the delegate.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "social/forum/common/ForumMultiPicView.h"
#include "social/forum/common/MultiPicture.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/forum/detail/PostBaseCell.h"
#include "uikit/richtext/QYVDocumentView.h"

class PostDetailContentCell;

class PostDetailContentCellDelegate {
 public:
  virtual ~PostDetailContentCellDelegate() = default;
  virtual void commentForThePost(PostDetailContentCell& cell) = 0;
};

class PostDetailContentCell : public PostBaseCell,
                              public MultiPicViewDelegate,
                              public QYVDocumentViewDelegate {
 public:
  static constexpr double kHeaderHeight = 52;
  static constexpr double kTextGap = 12;
  static constexpr double kGridGap = 8;
  static constexpr double kBottomGap = 20;
  static constexpr double kPictureMargin = 10;
  static constexpr double kSingleTileLimit = 120;
  static constexpr std::int64_t kFullSize = 960;
  static constexpr std::int64_t kThumbnailSize = 160;
  // A server's post may list any number of pictures: the grid shows at most this many.
  static constexpr std::size_t kMaxPictures = 30;
  static constexpr const char* kTopTagKey = "ForumCommon.TopPostTag";
  static constexpr const char* kFineTagKey = "ForumCommon.FinePostTag";
  static constexpr const char* kLandlordKey = "ForumCommon.LanLordTip";
  static constexpr const char* kTagPatternImage = "tag_erciyuan";
  static constexpr const char* kCommentImage = "microblog_comment.png";
  static constexpr const char* kAvatarPlaceholder = "default_user_image.png";

  using JumpToUserHome = std::function<void(std::uint64_t uid)>;
  using JumpToLookPic = std::function<void(const std::vector<MultiPicture>& pictures, long index)>;
  using UrlClick = std::function<void(const std::string& linkText)>;

  PostDetailContentCell(Style style, std::string reuseIdentifier);
  ~PostDetailContentCell() override;
  std::string className() const override { return "PostDetailContentCell"; }

  // W, the main screen's width, and P = (W - 50) / 3, the side of a tile.
  static double screenWidth();
  static double pictureSide();
  static double cellHeightForPostCell(const UIForumPostInfo& post);
  static std::vector<MultiPicture> imageUrlsToWeiboV2Images(const std::vector<std::string>& ids,
                                                            const std::optional<std::string>& addtion);
  // The grid height of that many remote pictures.
  static double gridHeight(std::size_t pictures);

  void initSubViews() override;
  double drawCellWithData(const plat::Value& data) override;
  double drawPersonInfoPart() override;
  double drawContentPart(double top);
  double drawmultiPicViewPart(double top);
  void changeByFlagStatus(std::uint32_t flag);

  void onFaceImageClick(plat::GestureRecognizer& recognizer) override;
  void onNameLableClick(plat::GestureRecognizer& recognizer) override;
  plat::ViewPtr viewForElement(const QYVElementPtr& element) override;
  void multiPicView(ForumMultiPicView& view, long clickedIndex) override;
  void onclickCommentButton();
  void atFriendPushed(const QYVElementPtr& element);
  void linkPushed(const QYVElementPtr& element);

  const std::shared_ptr<UIForumPostInfo>& uiPostInfo() const { return uiPostInfo_; }
  const std::shared_ptr<QYVDocumentView>& documentView() const { return documentView_; }
  const std::shared_ptr<ForumMultiPicView>& multiPicView() const { return multiPicView_; }
  const std::shared_ptr<plat::View>& lineView() const { return lineView_; }
  const std::shared_ptr<plat::Button>& commentButton() const { return commentButton_; }
  void setDelegate(std::weak_ptr<PostDetailContentCellDelegate> delegate) { delegate_ = std::move(delegate); }
  void setJumpToUserHome(JumpToUserHome block) { jumpToUserHome_ = std::move(block); }
  void setJumpToLookPicBlock(JumpToLookPic block) { jumpToLookPicBlock_ = std::move(block); }
  void setUrlClickBlock(UrlClick block) { urlClickBlock_ = std::move(block); }

 private:
  std::shared_ptr<UIForumPostInfo> uiPostInfo_;
  std::shared_ptr<QYVDocumentView> documentView_;
  std::shared_ptr<ForumMultiPicView> multiPicView_;
  std::shared_ptr<plat::View> lineView_;
  std::shared_ptr<plat::Button> commentButton_;
  std::weak_ptr<PostDetailContentCellDelegate> delegate_;
  JumpToUserHome jumpToUserHome_;
  JumpToLookPic jumpToLookPicBlock_;
  UrlClick urlClickBlock_;
};
