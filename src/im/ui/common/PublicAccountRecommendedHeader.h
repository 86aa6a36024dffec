#pragma once
// The section header above the recommended public accounts of the discovery page: a background
// picture and a title. The group search page puts the same header above its recommended groups
// and gives the label its own text.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewHeaderFooterView.h"

class PublicAccountRecommendedHeader : public plat::TableViewHeaderFooterView {
 public:
  static std::string identifier() { return "PublicAccountRecommendedHeader"; }

  static std::shared_ptr<PublicAccountRecommendedHeader> initWithReuseIdentifier(
      const std::string& reuseIdentifier);
  explicit PublicAccountRecommendedHeader(std::string reuseIdentifier);
  std::string className() const override { return "PublicAccountRecommendedHeader"; }

  const std::shared_ptr<plat::ImageView>& backImageView() const { return backImageView_; }
  const std::shared_ptr<plat::Label>& categoryLabel() const { return categoryLabel_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::ImageView> backImageView_;
  std::shared_ptr<plat::Label> categoryLabel_;
};
