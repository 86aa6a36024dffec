#pragma once
// The row models of the search result tables. The search view model makes and fills them; the
// tables adjust a few fields when they show a row (the separator, the check-box area, the
// selection state), and the cells bind to them. Only `selectedStatus` and the organisation
// switch's `orgName` are observed; the rest are plain fields set before a row is shown.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "platform/base/Error.h"
#include "platform/ui/KeyValueObserving.h"

class IMSConversation;
class UCOrganization;
struct IMSAgentUser;

// A result row: a user, a group, a public account or an agent.
class CommonSearchCellViewModel : public plat::KeyValueObject {
 public:
  // Values of `selectedStatus`.
  static constexpr long kNotSelected = 0;
  static constexpr long kSelected = 1;
  static constexpr long kSelectedFixed = 2;
  static constexpr const char* kSelectedStatusKey = "selectedStatus";

  std::string className() const override { return "CommonSearchCellViewModel"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  // Observable.
  long selectedStatus() const { return selectedStatus_; }
  void setSelectedStatus(long status);

  // The first line, a short addition right after it, the second line.
  std::string searchTitle;
  std::string subhead;
  std::string content;
  // Above 0 the row shows its right button (and keeps that much room for it).
  double rightButtonAreaWidth = 0;
  std::string rightButtonTitle;
  // Above 0, without a right button, the row shows its check box.
  double rightCheckBoxAreaWidth = 0;
  bool isLineViewHidden = false;
  // A skin image before the title; empty means none.
  std::string titlePrefixImageName;

 private:
  long selectedStatus_ = kNotSelected;
};

// A person: found among recent conversations, friends or an organisation's users.
class CommonSearchUserCellViewModel : public CommonSearchCellViewModel {
 public:
  std::string className() const override { return "CommonSearchUserCellViewModel"; }
  std::uint64_t uid = 0;
  // The person conversation to open; empty for a user found only in an organisation.
  std::string conversationId;
};

class CommonSearchGroupCellViewModel : public CommonSearchCellViewModel {
 public:
  std::string className() const override { return "CommonSearchGroupCellViewModel"; }
  std::uint64_t groupId = 0;
  std::string conversationId;
  IMSGroup groupInfo;
};

class CommonSearchPublicAccountCellViewModel : public CommonSearchCellViewModel {
 public:
  using FollowSuccess = std::function<void(const std::optional<IMSOfficialAccount>& account)>;
  using FollowFailure = std::function<void(const plat::Error& error)>;

  std::string className() const override { return "CommonSearchPublicAccountCellViewModel"; }
  std::uint64_t pspId = 0;
  std::string conversationId;
  bool isSubscribed = false;
  IMSOfficialAccount officialAccount;

  // Subscribes the account by its id; the answer comes on the main queue.
  void followOfficialAccountWithOfficialAccount(const IMSOfficialAccount& account, FollowSuccess success,
                                                FollowFailure failure);
};

// An assistant, the file assistant or an agent conversation.
class CommonSearchAgentsViewModel : public CommonSearchCellViewModel {
 public:
  std::string className() const override { return "CommonSearchAgentsViewModel"; }
  std::shared_ptr<IMSAgentUser> agentUser;
  std::shared_ptr<IMSConversation> conversation;
};

// The title row of a section.
class CommonSearchSectionTitleViewModel : public plat::KeyValueObject {
 public:
  std::string className() const override { return "CommonSearchSectionTitleViewModel"; }
  std::string title;
};

// The view-more row of an aggregate section: it opens a full search of that one category.
class CommonSearchHasMoreMarkViewModel : public plat::KeyValueObject {
 public:
  // Values of `type`.
  static constexpr long kContacts = 0;
  static constexpr long kGroups = 1;
  static constexpr long kFunctions = 2;

  std::string className() const override { return "CommonSearchHasMoreMarkViewModel"; }
  long type = kContacts;
  std::int64_t options = 0;
  std::int64_t recentTypeOptions = 0;
  // The row's text and the title of the page it opens.
  std::string title;
  std::string sectionTitle;
  std::string currentSearchString;
};

// The organisation-switch row: the organisation now searched. (The class name is spelled so.)
class CommonSearchOrgSwitchCellViewMdoel : public plat::KeyValueObject {
 public:
  static constexpr const char* kOrgNameKey = "orgName";

  std::string className() const override { return "CommonSearchOrgSwitchCellViewMdoel"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  // Observable (main thread); nothing until an organisation is known.
  const std::optional<std::string>& orgName() const { return orgName_; }
  void setOrgName(std::optional<std::string> name);

  // Shows the organisation's name; without one, the signed-in user's organisation once it is
  // looked up (in the background), unless a name was set meanwhile.
  void refreshOrg(const std::shared_ptr<UCOrganization>& organization);
  // Its "org_full_name" extra, else its full name, else its name.
  static std::string nameOfOrganization(const UCOrganization& organization);

 private:
  std::optional<std::string> orgName_;
};
