#include "im/ui/common/PublicAccountRecommendedHeader.h"

#include "im/ui/shell/IMBundleManager.h"

PublicAccountRecommendedHeader::PublicAccountRecommendedHeader(const std::string& reuseIdentifier)
    : plat::TableViewHeaderFooterView(reuseIdentifier),
      backImageView_(std::make_shared<plat::ImageView>(IMBundleManager::imageNamed("public_bg.png"))),
      categoryLabel_(std::make_shared<plat::Label>()) {
  categoryLabel_->setBackgroundColor(plat::Color::clearColor());
  categoryLabel_->setFont(IMBundleManager::fontWithKey("character_6"));
  categoryLabel_->setTextColor(IMBundleManager::colorWithKey("color_4"));
  categoryLabel_->setText(IMBundleManager::localizedText("PublicAccountAddViewController_recommended_title"));
  addSubview(backImageView_);
  addSubview(categoryLabel_);
}

void PublicAccountRecommendedHeader::layoutSubviews() {
  plat::TableViewHeaderFooterView::layoutSubviews();
  const auto size = bounds().size;
  backImageView_->setFrame({{0, 0}, size});
  categoryLabel_->setFrame({{kLabelInset, 0}, {std::max(0.0, size.width - 2 * kLabelInset), size.height}});
}
