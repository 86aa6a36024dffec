#include "social/microblog/common/MicroblogPostCellParts.h"

#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/UIMicroblogInfo.h"

namespace {

constexpr double kPersonRowBase = 40;
constexpr double kTextMargin = 10;

plat::Font bodyFont() {
  return MicroBlogComponentHelper::fontWithKey("character_3")
      .value_or(plat::Font::systemFont(15 + static_cast<double>(FONT_LEVEL_INDEX())));
}

double bodyWidth() {
  return plat::Screen::main().bounds().size.width - 2 * kTextMargin;
}

std::shared_ptr<plat::Button> barButton(std::function<void()> action) {
  auto button = std::make_shared<plat::Button>();
  button->setBackgroundColor(plat::Color::clearColor());
  button->addTarget(
      [action = std::move(action)](plat::Control&) {
        if (action) action();
      },
      plat::kTouchUpInside);
  return button;
}

}  // namespace

MicroblogCellPersonRow::MicroblogCellPersonRow() {
  nameLabel_ = std::make_shared<plat::Label>();
  addSubview(nameLabel_);
}

double MicroblogCellPersonRow::getPersonInfoViewHeight() {
  return kPersonRowBase + static_cast<double>(FONT_LEVEL_INDEX());
}

void MicroblogCellPersonRow::drawPersonInfoWithContentInfo(const UIMicroblogInfo& post, std::uint64_t) {
  userName_ = post.userName.empty() ? std::to_string(post.microblog.userID) : post.userName;
  nameLabel_->setText(userName_);
  nameLabel_->setFrame(plat::Rect{kTextMargin, 0, bodyWidth(), getPersonInfoViewHeight()});
}

MicroblogCellContentView::MicroblogCellContentView() {
  textLabel_ = std::make_shared<plat::Label>();
  textLabel_->setNumberOfLines(0);
  addSubview(textLabel_);
}

std::string MicroblogCellContentView::textOf(const UIMicroblogInfo& post) {
  if (post.microblogType == 1 && !post.shareInputContent.empty()) return post.shareInputContent;
  return post.microblog.content;
}

double MicroblogCellContentView::getWeiboContentViewHeightWithUIMicroblogInfo(const UIMicroblogInfo& post,
                                                                              std::uint64_t) {
  const std::string text = textOf(post);
  if (text.empty()) return 0;
  return plat::TextMetrics::boundingSize(text, bodyFont(), bodyWidth()).height;
}

void MicroblogCellContentView::drawWeiboContentViewWithUIMicroblogInfo(const UIMicroblogInfo& post,
                                                                       std::uint64_t pageType) {
  textLabel_->setFont(bodyFont());
  textLabel_->setText(textOf(post));
  textLabel_->setFrame(
      plat::Rect{kTextMargin, 0, bodyWidth(), getWeiboContentViewHeightWithUIMicroblogInfo(post, pageType)});
}

MicroblogCellBottomBar::MicroblogCellBottomBar(Actions actions) {
  forward_ = barButton(std::move(actions.forward));
  comment_ = barButton(std::move(actions.comment));
  praise_ = barButton(std::move(actions.praise));
  favorite_ = barButton(std::move(actions.favorite));
  for (const auto& button : {forward_, comment_, praise_, favorite_})
    addSubview(button);
}

void MicroblogCellBottomBar::drawBottomView(const UIMicroblogInfo& post) {
  forward_->setTitle(std::to_string(post.microblog.retweetNumber));
  comment_->setTitle(std::to_string(post.microblog.commentNumber));
  changePraiseImage(post.microblog.isPraised, post.microblog.praiseNumber);
  changeFavoriteImage(post.microblogFavorite && post.microblogFavorite->isFavorited,
                      post.microblogFavorite ? post.microblogFavorite->favoriteNum : 0);
  setNeedsLayout();
}

void MicroblogCellBottomBar::changePraiseImage(bool praised, std::uint32_t praiseNum) {
  praised_ = praised;
  praise_->setSelected(praised);
  praise_->setTitle(std::to_string(praiseNum));
}

void MicroblogCellBottomBar::changeFavoriteImage(bool favorited, std::uint64_t favoriteNum) {
  favorited_ = favorited;
  favorite_->setSelected(favorited);
  favorite_->setTitle(std::to_string(favoriteNum));
}

void MicroblogCellBottomBar::layoutSubviews() {
  plat::View::layoutSubviews();
  const double width = bounds().size.width / 4;
  double x = 0;
  for (const auto& button : {forward_, comment_, praise_, favorite_}) {
    button->setFrame(plat::Rect{x, 0, width, bounds().size.height});
    x += width;
  }
}
