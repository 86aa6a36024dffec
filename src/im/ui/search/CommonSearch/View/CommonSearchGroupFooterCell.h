#pragma once
// The view-more row of an aggregate section: a blue 14-point text and a disclosure arrow.

#include <string>

#include "im/ui/shell/JWBaseTableViewCell.h"

class CommonSearchGroupFooterCell : public JWBaseTableViewCell {
 public:
  static constexpr const char* kIdentifier = "CommonSearchGroupFooterCell";
  static double defaultHeight() { return 44; }
  static std::string identifier() { return kIdentifier; }

  explicit CommonSearchGroupFooterCell(Style style = Style::Default,
                                       std::string reuseIdentifier = kIdentifier)
      : JWBaseTableViewCell(style, std::move(reuseIdentifier)) {}
  std::string className() const override { return "CommonSearchGroupFooterCell"; }

  void initSubViews() override;
};
