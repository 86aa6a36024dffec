#pragma once
// The section-title row of the search results: grey 14-point text over a hairline that starts 15
// points in from the left.

#include <memory>
#include <string>

#include "im/ui/shell/JWBaseTableViewCell.h"

class CommonSearchGroupHeadCell : public JWBaseTableViewCell {
 public:
  static constexpr const char* kIdentifier = "CommonSearchGroupHeadCell";
  static double defaultHeight() { return 35; }
  static std::string identifier() { return kIdentifier; }

  explicit CommonSearchGroupHeadCell(Style style = Style::Default, std::string reuseIdentifier = kIdentifier)
      : JWBaseTableViewCell(style, std::move(reuseIdentifier)) {}
  std::string className() const override { return "CommonSearchGroupHeadCell"; }

  void initSubViews() override;
  void layoutSubviews() override;
  const std::shared_ptr<plat::View>& lineView() const { return lineView_; }

 private:
  std::shared_ptr<plat::View> lineView_;
};
