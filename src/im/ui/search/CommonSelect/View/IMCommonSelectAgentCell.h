#pragma once
// The file-assistant row of the contact picker: the agent's avatar (a placeholder when none is
// known) and the row's name.

#include "im/ui/search/CommonSelect/View/IMCommonSelectAvatarCell.h"

class IMCommonSelectAgentCell : public IMCommonSelectAvatarCell {
 public:
  static constexpr const char* kIdentifier = "IMCommonSelectAgentCell";
  static std::string identifier() { return kIdentifier; }

  explicit IMCommonSelectAgentCell(Style style = Style::Default, std::string reuseIdentifier = kIdentifier)
      : IMCommonSelectAvatarCell(style, std::move(reuseIdentifier), 70) {}
  std::string className() const override { return "IMCommonSelectAgentCell"; }

  const std::shared_ptr<IMCommonSelectAgentCellViewModel>& viewModel() const { return viewModel_; }
  void setViewModel(std::shared_ptr<IMCommonSelectAgentCellViewModel> viewModel);

 private:
  std::shared_ptr<IMCommonSelectAgentCellViewModel> viewModel_;
};
