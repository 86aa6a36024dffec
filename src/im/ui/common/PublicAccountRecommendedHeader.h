#pragma once
// The section header above recommended entries (public accounts, groups): the background image
// "public_bg.png" filling the header and a category label inset 20 points at the left and right.
// The label starts with the public-account recommendation text; callers may give it their own.

#include <algorithm>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewHeaderFooterView.h"

class PublicAccountRecommendedHeader : public plat::TableViewHeaderFooterView {
 public:
  static constexpr double kLabelInset = 20;

  explicit PublicAccountRecommendedHeader(const std::string& reuseIdentifier);
  std::string className() const override { return "PublicAccountRecommendedHeader"; }
  static std::string identifier() { return "PublicAccountRecommendedHeader"; }

  const std::shared_ptr<plat::ImageView>& backImageView() const { return backImageView_; }
  const std::shared_ptr<plat::Label>& categoryLabel() const { return categoryLabel_; }

  void layoutSubviews() override;
  std::string displayText() const override { return categoryLabel_->text(); }

 private:
  std::shared_ptr<plat::ImageView> backImageView_;
  std::shared_ptr<plat::Label> categoryLabel_;
};
