#include "social/microblog/publish/MicroblogUserCircleCell.h"

#include "social/microblog/common/MicroBlogComponentHelper.h"

MicroblogUserCircleCell::MicroblogUserCircleCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)),
      titlebel(std::make_shared<plat::Label>()),
      tagImageView(std::make_shared<plat::ImageView>()),
      lineImageView(std::make_shared<plat::ImageView>()) {
  if (const auto font = MicroBlogComponentHelper::fontWithKey(kTitleFontKey)) titlebel->setFont(*font);
  titlebel->setTextColor(plat::Color::blackColor());
  titlebel->setTextAlignment(plat::TextAlignment::Left);
  titlebel->setBackgroundColor(plat::Color::clearColor());
  if (const auto color = MicroBlogComponentHelper::colorWithKey(kLineColorKey))
    lineImageView->setBackgroundColor(*color);
  contentView()->addSubview(tagImageView);
  contentView()->addSubview(titlebel);
  contentView()->addSubview(lineImageView);
}

void MicroblogUserCircleCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Size size = contentView()->bounds().size;
  tagImageView->setFrame({size.width - 30, (size.height - 15) / 2, 15, 15});
  const double titleHeight = static_cast<double>(FONT_LEVEL_INDEX()) + 16;
  titlebel->setFrame({15, (size.height - 20) / 2, tagImageView->frame().origin.x - 25, titleHeight});
  lineImageView->setFrame({9, size.height - 1, size.width - 18, 1});
}
