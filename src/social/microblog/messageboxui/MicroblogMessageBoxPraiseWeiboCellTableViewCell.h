#pragma once
// The praise row of the message box: on a card, the praising user's author row, the praise
// notice and the praised post drawn as a post body.
//
//   P = author row, T' = notice text but at least 16, F = post body (page type 4)
//   card: y 10, height P + T' + F + 70; row: P + T' + F + 80

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"
#include "social/microblog/common/MicroblogPostCellParts.h"
#include "social/microblog/messageboxui/MicroblogMsgBoxTextListener.h"
#include "social/microblog/postview/MicroblogWeiboTextView.h"

class MicroBlogBaseCellHandler;
class MicroblogMsgBoxInteractionInfo;

class MicroblogMessageBoxPraiseWeiboCellTableViewCell : public plat::TableViewCell {
 public:
  static constexpr double kMinimumNoticeHeight = 16;

  MicroblogMessageBoxPraiseWeiboCellTableViewCell(Style style, std::string reuseIdentifier,
                                                  std::weak_ptr<MicroBlogBaseCellHandler> delegate);
  std::string className() const override { return "MicroblogMessageBoxPraiseWeiboCellTableViewCell"; }

  double drawViewsWithMsgBoxInteractionInfo(const MicroblogMsgBoxInteractionInfo& info);
  // The same sum from the three measures, without drawing.
  static double calculateHeightWithMsgBoxInteractionInfo(const MicroblogMsgBoxInteractionInfo& info);

  std::shared_ptr<MicroBlogBaseCellHandler> delegate() const { return delegate_.lock(); }
  const std::shared_ptr<plat::ImageView>& microBlogBbView() const { return microBlogBbView_; }
  const std::shared_ptr<MicroblogCellPersonRow>& personInfoView() const { return personInfoView_; }
  const std::shared_ptr<MicroblogWeiboTextView>& weiboTextView() const { return weiboTextView_; }
  const std::shared_ptr<MicroblogCellContentView>& weiboContentView() const { return weiboContentView_; }

 private:
  std::weak_ptr<MicroBlogBaseCellHandler> delegate_;
  std::shared_ptr<MicroblogMsgBoxTextListener> textListener_;
  std::shared_ptr<plat::ImageView> microBlogBbView_;
  std::shared_ptr<MicroblogCellPersonRow> personInfoView_;
  std::shared_ptr<MicroblogWeiboTextView> weiboTextView_;
  std::shared_ptr<MicroblogCellContentView> weiboContentView_;
};
