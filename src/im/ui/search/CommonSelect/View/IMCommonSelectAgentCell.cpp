/*
 * Binds the assistant row; a null model empties the name and passes a null agent to the avatar, so
 * a reused cell keeps nothing of its former row.
 */
#include "im/ui/search/CommonSelect/View/IMCommonSelectAgentCell.h"

#include "im/ui/common/CircleAvatarView.h"

void IMCommonSelectAgentCell::setViewModel(std::shared_ptr<IMCommonSelectAgentCellViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  bindRow(viewModel_);
  titleLabel()->setText(viewModel_ ? viewModel_->agentName : "");
  avatar()->setAgentAvatarWith(viewModel_ ? viewModel_->agentUser : nullptr);
  setNeedsLayout();
}
