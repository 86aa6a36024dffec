#pragma once
// The row of every forum post timeline: a card at (5, 9) holding, top to bottom, the header
// (48), the content (summary and pictures), the comment block (up to two replies), the
// more-comments row (40, shown from two replies on) and the bottom bar (48). The row measures
// itself with the arithmetic it lays out with: 121 + content + replies (+ 40) points for a card
// at y 9, taller by as much as a subclass moves the card down. Hosts measure on a separate
// instance and draw on the table's rows; the row has no delegate: the handler that creates it
// fills the sub views' callback slots once.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"
#include "social/forum/common/PostCommentSubCell.h"
#include "social/forum/common/PostGetMoreCommentSubCell.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/forum/common/UIForumSendingPostInfo.h"
#include "social/forum/postlist/PostContentSubCell.h"
#include "social/forum/postlist/PostInfoSubCell.h"
#include "social/forum/postlist/PostListBottomSubCell.h"

class PostListBaseCell : public plat::TableViewCell {
 public:
  using Comments = std::vector<std::shared_ptr<UIForumThreadInfo>>;

  static constexpr const char* kCardImage = "square_cell_back.png";
  static constexpr double kCardX = 5;
  static constexpr double kCardY = 9;
  static constexpr double kSubviewX = 2;
  static constexpr double kContentGap = 11;
  static constexpr double kCommentGap = 5;

  // A row made with `create` has built its sub views.
  template <class Cell = PostListBaseCell>
  static std::shared_ptr<Cell> create(Style style = Style::Default, std::string reuseIdentifier = "") {
    auto cell = std::make_shared<Cell>(style, std::move(reuseIdentifier));
    cell->initSubViews();
    return cell;
  }

  // initWithStyle:reuseIdentifier: (initSubViews follows in `create`).
  PostListBaseCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "PostListBaseCell"; }

  virtual void initSubViews();
  virtual double calculateCellHeightWithPostInfo(const std::shared_ptr<UIForumPostInfo>& post,
                                                 const Comments& comments);
  virtual double calculateCellHeightWithSendingPostInfo(const std::shared_ptr<UIForumSendingPostInfo>& post,
                                                        const Comments& comments);
  virtual void drawCellWithPostInfo(const std::shared_ptr<UIForumPostInfo>& post, const Comments& comments,
                                    bool isHotPost);
  virtual void drawCellWithSendingPostInfo(const std::shared_ptr<UIForumSendingPostInfo>& post,
                                           const Comments& comments, bool isHotPost);

  const std::shared_ptr<UIForumPostInfo>& forumPostInfo() const { return forumPostInfo_; }
  const std::shared_ptr<plat::ImageView>& cellBackImageView() const { return cellBackImageView_; }
  const std::shared_ptr<PostInfoSubCell>& userInfoSubCell() const { return userInfoSubCell_; }
  const std::shared_ptr<PostContentSubCell>& contentSubCell() const { return contentSubCell_; }
  const std::shared_ptr<PostCommentSubCell>& commentSubCell() const { return commentSubCell_; }
  const std::shared_ptr<PostGetMoreCommentSubCell>& getMoreSubCell() const { return getMoreSubCell_; }
  const std::shared_ptr<PostListBottomSubCell>& bottomSubCell() const { return bottomSubCell_; }

 private:
  // Places the comment block, the more row and the bar under a content of that height and
  // answers the row height.
  double layOut(double content, const Comments& comments);

  std::shared_ptr<UIForumPostInfo> forumPostInfo_;
  std::shared_ptr<plat::ImageView> cellBackImageView_;
  std::shared_ptr<PostInfoSubCell> userInfoSubCell_;
  std::shared_ptr<PostContentSubCell> contentSubCell_;
  std::shared_ptr<PostCommentSubCell> commentSubCell_;
  std::shared_ptr<PostGetMoreCommentSubCell> getMoreSubCell_;
  std::shared_ptr<PostListBottomSubCell> bottomSubCell_;
};
