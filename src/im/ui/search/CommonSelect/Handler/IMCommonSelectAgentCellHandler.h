#pragma once
// The file-assistant row of the contact picker: a tap on the row or its avatar reports the row's
// conversation, agent user and name.
// Other rows go on to the next handler.

#include <functional>
#include <memory>
#include <string>

#include "im/ui/search/CommonSearch/Handler/CommonSearchCellHandlerBase.h"
#include "im/ui/search/CommonSearch/LogicImp/IIMCommonSearchLogicImp.h"

class IMSConversation;
struct IMSAgentUser;

class IMCommonSelectAgentCellHandler : public CommonSearchCellHandlerBase {
 public:
  using AgentCellClick =
      std::function<void(const std::shared_ptr<IMSConversation>& conversation,
                         const std::shared_ptr<IMSAgentUser>& agentUser, const std::string& agentName)>;
  using CommonSearchCellHandlerBase::CommonSearchCellHandlerBase;

  const AgentCellClick& onAgentCellClickBlock() const { return onAgentCellClickBlock_; }
  void setOnAgentCellClickBlock(AgentCellClick block) { onAgentCellClickBlock_ = std::move(block); }

  double heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                 const plat::Value& data) override;
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                               const plat::Value& data) override;
  void didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                               const plat::Value& data) override;

 private:
  AgentCellClick onAgentCellClickBlock_;
};
