#pragma once
// The post cell of the microblog lists, as far as the shared handler needs it: made for a page
// type with its handler as delegate, it answers the height a post takes and draws a post. This
// form shows the post's text on its card; the full post cell (author, attachments, votes,
// counters) grows it.

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "social/microblog/common/MicroBlogBaseTableViewCell.h"

class MicroblogBaseWeiboCellDelegate;
class UIMicroblogInfo;

class MicroblogBaseWeiboCell : public MicroBlogBaseTableViewCell {
 public:
  MicroblogBaseWeiboCell(Style style, std::string reuseIdentifier, long pageType,
                         std::weak_ptr<MicroblogBaseWeiboCellDelegate> delegate);
  std::string className() const override { return "MicroblogBaseWeiboCell"; }

  // The row height of the post at this cell's page type.
  virtual double calculateCellHeightWithUIMicroblog(const UIMicroblogInfo& post);
  // Shows the post (the cell keeps it).
  virtual void drawCellWithUIMicroblog(const std::shared_ptr<UIMicroblogInfo>& post);

  long pageType() const { return pageType_; }
  std::shared_ptr<MicroblogBaseWeiboCellDelegate> delegate() const { return delegate_.lock(); }
  const std::shared_ptr<UIMicroblogInfo>& post() const { return post_; }
  const std::shared_ptr<plat::Label>& contentLabel() const { return contentLabel_; }

 private:
  long pageType_ = 0;
  std::weak_ptr<MicroblogBaseWeiboCellDelegate> delegate_;
  std::shared_ptr<UIMicroblogInfo> post_;
  std::shared_ptr<plat::Label> contentLabel_;
};
