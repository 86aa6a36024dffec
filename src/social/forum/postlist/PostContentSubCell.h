#pragma once
// The content area of a post row: the post's summary as rich text cut to two lines (an ellipsis
// ends the second when more text remains), and below it the post's pictures in the forum grid.
// Mentions and links in the text are covered by buttons (a link shows the "ForumCommon.URLTip"
// button); their taps report the mentioned uid or the link's text, a tap on a server picture
// the picture list and its index. Local pictures of a post still being sent take no taps.
// The height operations lay the text out; the draw that follows on the same view uses them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "social/forum/common/ForumMultiPicView.h"
#include "social/forum/common/MultiPicture.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/forum/common/UIForumSendingPostInfo.h"
#include "uikit/richtext/QYVDocumentView.h"

class PostContentSubCell : public plat::View, public QYVDocumentViewDelegate, public MultiPicViewDelegate {
 public:
  static constexpr double kPictureMargin = 10;
  static constexpr double kPictureHeight = 90;
  static constexpr std::int64_t kFullSize = 960;
  static constexpr std::int64_t kThumbnailSize = 160;
  // A server's post can list any number of pictures: the grid shows at most this many.
  static constexpr std::size_t kMaxPictures = 30;

  using JumpToLookPic = std::function<void(const std::vector<MultiPicture>& pictures, long index)>;
  using UrlClick = std::function<void(const std::string& linkText)>;
  using JumpToUserHome = std::function<void(std::uint64_t uid)>;

  // initWithFrame: the row gives (2, 59, W - 14, 0).
  explicit PostContentSubCell(plat::Rect frame);
  ~PostContentSubCell() override;
  std::string className() const override { return "PostContentSubCell"; }

  double calculateCellHeightWithPostInfo(const UIForumPostInfo& post);
  double calculateCellHeightWithSendingPost(const UIForumSendingPostInfo& post);
  void drawCellWithPostInfo(const UIForumPostInfo& post);
  void drawCellWithSendingPostInfo(const UIForumSendingPostInfo& post);

  // The grid pictures of a post's picture ids: download addresses at sizes 960 and 160, the
  // file type from the addition's JSON object (id -> type), W/3-ish by 90 points each.
  static std::vector<MultiPicture> getImageArray(const std::vector<std::string>& dentryIds,
                                                 const std::optional<std::string>& addtion);

  plat::ViewPtr viewForElement(const QYVElementPtr& element) override;
  void multiPicView(ForumMultiPicView& view, long clickedIndex) override;
  void atFriendPushed(const QYVElementPtr& element);
  void linkPushed(const QYVElementPtr& element);

  const std::shared_ptr<ForumMultiPicView>& contentPicsView() const { return contentPicsView_; }
  const std::shared_ptr<QYVDocumentView>& documentView() const { return documentView_; }
  void setJumpToLookPicBlock(JumpToLookPic block) { jumpToLookPicBlock_ = std::move(block); }
  const JumpToLookPic& jumpToLookPicBlock() const { return jumpToLookPicBlock_; }
  void setUrlClickBlock(UrlClick block) { urlClickBlock_ = std::move(block); }
  const UrlClick& urlClickBlock() const { return urlClickBlock_; }
  void setJumpToUserHome(JumpToUserHome block) { jumpToUserHome_ = std::move(block); }
  const JumpToUserHome& jumpToUserHome() const { return jumpToUserHome_; }

 private:
  // Clears the grid and lays the document out on at most two lines: its height.
  double layOutText(const std::shared_ptr<QYVDocument>& document);
  void reset();
  void draw(const std::shared_ptr<QYVDocument>& document, ForumMultiPicView::ImageList pictures, bool local);
  static ForumMultiPicView::ImageList picturesOf(const UIForumPostInfo& post);
  static ForumMultiPicView::ImageList picturesOf(const UIForumSendingPostInfo& post);

  std::shared_ptr<ForumMultiPicView> contentPicsView_;
  std::shared_ptr<QYVDocumentView> documentView_;
  JumpToLookPic jumpToLookPicBlock_;
  UrlClick urlClickBlock_;
  JumpToUserHome jumpToUserHome_;
};
