#pragma once
// The agent rows of the search results (CommonSearchAgentsViewModel: assistants, the file
// assistant, agent conversations): the result cell with the agent's avatar; a row or avatar tap
// opens the row's conversation.

#include "im/ui/search/CommonSearch/Handler/CommonSearchCellHandlerBase.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchCellViewModel.h"

class CommonSearchAgentCellHandler : public CommonSearchCellHandlerBase {
 public:
  using CommonSearchCellHandlerBase::CommonSearchCellHandlerBase;

  // Opens the chat page of the row's conversation.
  void handleSelectViewModel(const CommonSearchAgentsViewModel& row) const;

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;
};
