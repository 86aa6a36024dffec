#include "social/microblog/common/MicroblogBaseWeiboCell.h"

#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "social/microblog/common/MicroBlogBaseCellHandler.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/UIMicroblogInfo.h"

namespace {

constexpr double kMargin = 10;

plat::Font contentFont() {
  return MicroBlogComponentHelper::fontWithKey("character_3")
      .value_or(plat::Font::systemFont(15 + static_cast<double>(FONT_LEVEL_INDEX())));
}

double textWidth() {
  return plat::Screen::main().bounds().size.width - 2 * kMargin;
}

}  // namespace

MicroblogBaseWeiboCell::MicroblogBaseWeiboCell(Style style, std::string reuseIdentifier, long pageType,
                                               std::weak_ptr<MicroblogBaseWeiboCellDelegate> delegate)
    : MicroBlogBaseTableViewCell(style, std::move(reuseIdentifier)),
      pageType_(pageType),
      delegate_(std::move(delegate)) {
  initSubView();
  contentLabel_ = std::make_shared<plat::Label>();
  contentLabel_->setNumberOfLines(0);
  microBlogBbView()->addSubview(contentLabel_);
}

double MicroblogBaseWeiboCell::calculateCellHeightWithUIMicroblog(const UIMicroblogInfo& post) {
  const plat::Size text = plat::TextMetrics::boundingSize(post.microblog.content, contentFont(), textWidth());
  return kCardTop + text.height + 2 * kMargin;
}

void MicroblogBaseWeiboCell::drawCellWithUIMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) {
  post_ = post;
  const std::string content = post ? post->microblog.content : std::string();
  contentLabel_->setFont(contentFont());
  contentLabel_->setText(content);
  const double height = post ? calculateCellHeightWithUIMicroblog(*post) - kCardTop : 0;
  contentLabel_->setFrame(plat::Rect{kMargin, kMargin, textWidth(), height - 2 * kMargin});
  microBlogBbView()->setFrame(plat::Rect{0, kCardTop, plat::Screen::main().bounds().size.width, height});
}
