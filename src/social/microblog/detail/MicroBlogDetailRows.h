#pragma once
// The rows of the detail page's list section: a forward or comment row (author row and text), a
// praise row (avatar and name of a praising user) and the row of an empty list (picture and
// text of its kind).
//
// Forward/comment row height, with h the author row's height and th the text's at W - h - 10:
//
//   H = h + 24 + th + 15;  text at (h + 10, h + 24);  separator at (text x + 10, H - 1)

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/interaction/CmtIrtInterActionModels.h"
#include "social/microblog/common/MicroBlogBaseTableViewCell.h"
#include "social/microblog/detail/MicroblogPersonInfoView.h"
#include "social/microblog/postview/MicroblogWeiboTextView.h"
#include "usercenter/sdk/UCECircleAvatarView.h"

class QYVDocument;

// The listener of a forward or comment row: its author row's and its text's.
class MicroBlogDetailRowDelegate : public MicroblogPersonInfoViewDelegate,
                                   public MicroblogWeiboTextViewDelegate {};

// A praise as the list holds it.
class MicroBlogDetailPraiseItem : public plat::Object {
 public:
  explicit MicroBlogDetailPraiseItem(CmtIrtInterAction record) : record(std::move(record)) {}
  std::string className() const override { return "MicroBlogDetailPraiseItem"; }
  CmtIrtInterAction record;
};

class MicroBlogDetailForwardAndCommentTableViewCell : public MicroBlogBaseTableViewCell {
 public:
  static constexpr std::uint64_t kPageType = 4;

  MicroBlogDetailForwardAndCommentTableViewCell(Style style, std::string reuseIdentifier,
                                                std::weak_ptr<MicroBlogDetailRowDelegate> delegate);
  std::string className() const override { return "MicroBlogDetailForwardAndCommentTableViewCell"; }

  double drawViewsWithForwardInfo(const std::shared_ptr<UIMicroblogInfo>& forward);
  double drawViewsWithCommentInfo(const std::shared_ptr<UICommentInfo>& comment);
  double calculateHeightWithForwardInfo(const std::shared_ptr<UIMicroblogInfo>& forward) {
    return drawViewsWithForwardInfo(forward);
  }
  double calculateHeightWithCommentInfo(const std::shared_ptr<UICommentInfo>& comment) {
    return drawViewsWithCommentInfo(comment);
  }
  std::string getUserName() const { return personInfoView_->nameLabel()->text(); }
  void clearFrame() override;
  double drawPersonInfoWithContentInfo(const MicroblogPersonContent& content, double y);
  double drawWeiboTextViewWithDocument(const std::shared_ptr<QYVDocument>& document, double y);

  const std::shared_ptr<MicroblogPersonInfoView>& personInfoView() const { return personInfoView_; }
  const std::shared_ptr<MicroblogWeiboTextView>& weiboTextView() const { return weiboTextView_; }
  const std::shared_ptr<plat::ImageView>& lineImageView() const { return lineImageView_; }

 private:
  void initViews();
  double draw(const MicroblogPersonContent& content, const std::shared_ptr<QYVDocument>& document);

  std::weak_ptr<MicroBlogDetailRowDelegate> forwardAndCommentDelegate_;
  std::shared_ptr<MicroblogPersonInfoView> personInfoView_;
  std::shared_ptr<MicroblogWeiboTextView> weiboTextView_;
  std::shared_ptr<plat::ImageView> lineImageView_;
  double personHeight_ = 0;
};

class MicroBlogDetailPraiseTableViewCell : public MicroBlogBaseTableViewCell {
 public:
  static constexpr const char* kPlaceholder = "default_user_avatar";

  MicroBlogDetailPraiseTableViewCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "MicroBlogDetailPraiseTableViewCell"; }

  void initSubView() override;
  void drawViewsWithInteractionInfo(const CmtIrtInterAction& praise);
  void setSeparatorLineHide(bool hide) { lineImageView_->setHidden(hide); }
  // FONT_LEVEL_INDEX + 60.
  static double heightOfCell();
  static double cellHeightForWeiboCell() { return heightOfCell(); }

  const std::shared_ptr<UCECircleAvatarView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::ImageView>& lineImageView() const { return lineImageView_; }

 private:
  std::shared_ptr<UCECircleAvatarView> avatarImageView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::ImageView> lineImageView_;
};

class MicroblogDetailEmptyCell : public MicroBlogBaseTableViewCell {
 public:
  static constexpr double kHeight = 240;
  static constexpr double kTextGap = 11;

  MicroblogDetailEmptyCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "MicroblogDetailEmptyCell"; }

  void initSubView() override;
  // 0 forwards, 1 comments, 2 praises; any other type leaves the row as it was. A list that
  // failed to load says so, not that there is nothing.
  void drawCellWithActionType(std::uint64_t type, bool failed = false);

  const std::shared_ptr<plat::ImageView>& tipImageView() const { return tipImageView_; }
  const std::shared_ptr<plat::Label>& tipLabel() const { return tipLabel_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::View> content_;
  std::shared_ptr<plat::ImageView> tipImageView_;
  std::shared_ptr<plat::Label> tipLabel_;
};
