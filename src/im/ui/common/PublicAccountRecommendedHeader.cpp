#include "im/ui/common/PublicAccountRecommendedHeader.h"

#include "im/ui/shell/IMBundleManager.h"

std::shared_ptr<PublicAccountRecommendedHeader> PublicAccountRecommendedHeader::initWithReuseIdentifier(
    const std::string& reuseIdentifier) {
  return std::make_shared<PublicAccountRecommendedHeader>(reuseIdentifier);
}

PublicAccountRecommendedHeader::PublicAccountRecommendedHeader(std::string reuseIdentifier)
    : plat::TableViewHeaderFooterView(std::move(reuseIdentifier)) {
  backImageView_ = std::make_shared<plat::ImageView>();
  backImageView_->setImage(IMBundleManager::imageNamed("public_bg.png"));
  addSubview(backImageView_);
  categoryLabel_ = std::make_shared<plat::Label>();
  categoryLabel_->setBackgroundColor(plat::Color::clearColor());
  categoryLabel_->setFont(IMBundleManager::fontWithKey("character_6"));
  categoryLabel_->setTextColor(IMBundleManager::colorWithKey("color_4"));
  categoryLabel_->setText(IMBundleManager::localizedText("PublicAccountAddViewController_recommended_title"));
  addSubview(categoryLabel_);
}

void PublicAccountRecommendedHeader::layoutSubviews() {
  plat::TableViewHeaderFooterView::layoutSubviews();
  const plat::Rect b = bounds();
  backImageView_->setFrame(b);
  categoryLabel_->setFrame({{20, 0}, {std::max(0.0, b.width() - 40), b.height()}});
}
