#pragma once
// The row models of the contact picker's tables: a recent person, the file assistant, a group and
// a public account. The view models make them; the cells bind to them and follow the observable
// fields (the separator and, for people, the check state), which change on the main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "platform/ui/KeyValueObserving.h"

class IMSConversation;
struct IMSAgentUser;

// What every picker row has: the bottom separator, hidden on the last row.
class IMCommonSelectRowViewModel : public plat::KeyValueObject {
 public:
  static constexpr const char* kIsLineViewHiddenKey = "isLineViewHidden";
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  // Observable.
  bool isLineViewHidden() const { return isLineViewHidden_; }
  void setIsLineViewHidden(bool hidden);

 private:
  bool isLineViewHidden_ = false;
};

class IMCommonSelectUserCellViewModel : public IMCommonSelectRowViewModel {
 public:
  // Values of `selectedStatus`.
  static constexpr long kNotSelected = 0;
  static constexpr long kSelected = 1;
  static constexpr long kSelectedFixed = 2;
  static constexpr const char* kSelectedStatusKey = "selectedStatus";
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  std::string className() const override { return "IMCommonSelectUserCellViewModel"; }

  std::uint64_t uid = 0;
  // The row shows a check box.
  bool isMultiSelect = false;
  // Observable.
  long selectedStatus() const { return selectedStatus_; }
  void setSelectedStatus(long status);

 private:
  long selectedStatus_ = kNotSelected;
};

// The file-assistant row; its conversation and agent user are missing when the IM SDK knows none.
class IMCommonSelectAgentCellViewModel : public IMCommonSelectRowViewModel {
 public:
  std::string className() const override { return "IMCommonSelectAgentCellViewModel"; }
  std::shared_ptr<IMSConversation> conversation;
  std::shared_ptr<IMSAgentUser> agentUser;
  std::string agentName;
};

class IMCommonSelectGroupCellViewModel : public IMCommonSelectRowViewModel {
 public:
  // A group of this tag is a department's group.
  static constexpr std::int64_t kDepartmentTag = 4;
  std::string className() const override { return "IMCommonSelectGroupCellViewModel"; }
  IMSGroup groupInfo;
  bool isDept = false;
};

class IMCommonSelectPublicAccountCellViewModel : public IMCommonSelectRowViewModel {
 public:
  std::string className() const override { return "IMCommonSelectPublicAccountCellViewModel"; }
  IMSOfficialAccount officialAccount;
};
