#pragma once
// The comment row of the message box: on a card, the commenter's author row, the comment's
// text, and a quoted box with the line about the post the comment belongs to.
//
//   P = author row, T = comment text, Q = quoted text (all at screen width; each text view
//   draws its text 10 in from its left edge)
//   card: y 10, height P + T + Q + 85; row: P + T + Q + 95
//
// Every draw resets every frame first, so a reused cell never keeps another row's layout.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "social/microblog/common/MicroBlogBaseTableViewCell.h"
#include "social/microblog/common/MicroblogPostCellParts.h"
#include "social/microblog/messageboxui/MicroblogMsgBoxTextListener.h"
#include "social/microblog/postview/MicroblogWeiboTextView.h"

class MicroBlogBaseCellHandler;
class MicroblogMsgBoxCommentInfo;

class MicroblogMessageBoxCommonTableViewCell : public MicroBlogBaseTableViewCell {
 public:
  static constexpr const char* kCardColour = "color_7";
  static constexpr const char* kQuoteColour = "color_10";
  static constexpr std::uint64_t kMessageBoxPageType = 4;

  MicroblogMessageBoxCommonTableViewCell(Style style, std::string reuseIdentifier,
                                         std::weak_ptr<MicroBlogBaseCellHandler> delegate);
  std::string className() const override { return "MicroblogMessageBoxCommonTableViewCell"; }

  // Lays the row out and answers its height.
  double drawViewsWithMsgBoxCommentInfo(const MicroblogMsgBoxCommentInfo& info);
  // The same height, drawn into this (sizing) cell.
  double calculateHeightWithMsgBoxCommentInfo(const MicroblogMsgBoxCommentInfo& info) {
    return drawViewsWithMsgBoxCommentInfo(info);
  }

  std::shared_ptr<MicroBlogBaseCellHandler> delegate() const { return delegate_.lock(); }
  const std::shared_ptr<MicroblogCellPersonRow>& personInfoView() const { return personInfoView_; }
  const std::shared_ptr<MicroblogWeiboTextView>& weiboTextView() const { return weiboTextView_; }
  const std::shared_ptr<plat::ImageView>& originalBgView() const { return originalBgView_; }
  const std::shared_ptr<MicroblogWeiboTextView>& originalInfoView() const { return originalInfoView_; }

 private:
  std::weak_ptr<MicroBlogBaseCellHandler> delegate_;
  std::shared_ptr<MicroblogMsgBoxTextListener> textListener_;
  std::shared_ptr<MicroblogCellPersonRow> personInfoView_;
  std::shared_ptr<MicroblogWeiboTextView> weiboTextView_;
  std::shared_ptr<plat::ImageView> originalBgView_;
  std::shared_ptr<MicroblogWeiboTextView> originalInfoView_;
};
