/*
 * Declares a row that keeps the base's avatar, tap and separator and replaces only the vertical
 * placement of the text.
 */
#pragma once
// A row of the public-account picker page: the account's avatar, its name near the top and its
// introduction below.

#include "im/ui/search/CommonSelect/View/IMCommonSelectAvatarCell.h"

class IMCommonSelectPublicAccountCell : public IMCommonSelectAvatarCell {
 public:
  static constexpr const char* kIdentifier = "IMCommonSelectPublicAccountCell";
  static constexpr std::uint64_t kAvatarPixels = 120;
  // Measured from the top of the content view, in place of the base's centring.
  static constexpr double kTitleTop = 10.5;
  // Lies between the title's bottom edge and the introduction's top, so the introduction moves
  // with the title's height.
  static constexpr double kContentGap = 6.5;
  static std::string identifier() { return kIdentifier; }

  // The 60 is the separator's left inset; it equals the base's title edge, 10 + 40 + 10, so line
  // and text align.
  explicit IMCommonSelectPublicAccountCell(Style style = Style::Default,
                                           std::string reuseIdentifier = kIdentifier)
      : IMCommonSelectAvatarCell(style, std::move(reuseIdentifier), 60) {}
  std::string className() const override { return "IMCommonSelectPublicAccountCell"; }

  void initSubViews() override;
  void layoutSubviews() override;
  const std::shared_ptr<IMCommonSelectPublicAccountCellViewModel>& viewModel() const { return viewModel_; }
  void setViewModel(std::shared_ptr<IMCommonSelectPublicAccountCellViewModel> viewModel);
  const std::shared_ptr<plat::Label>& contentLabel() const { return contentLabel_; }

 private:
  // Null until a row is bound, and again after binding null.
  std::shared_ptr<IMCommonSelectPublicAccountCellViewModel> viewModel_;
  std::shared_ptr<plat::Label> contentLabel_;
};
