#pragma once
// The organisation tree page as the pickers drive it. The organisation pages build the real page
// (IMOrgViewController) on this base and put it into the pickers' slot; until then the slot makes
// this base itself, which shows nothing and keeps what it was given.
//
// With a status delegate the tree's user rows show check boxes whose state the delegate answers
// (IMOrgUserCheckStatus) and a tap on a user asks the delegate for the new state; without one,
// rows show no check box. Type 1 shows the node given by setVirtualOrg and never
// offers the virtual organisation's add button.

#include <cstdint>
#include <memory>
#include <string>

#include "im/ui/common/IMOrgUserCheckStatus.h"
#include "platform/ui/ViewController.h"

class UCOrganization;
class UCUser;

class IMOrgTreePage : public plat::ViewController {
 public:
  std::string className() const override { return "IMOrgViewController"; }

  std::shared_ptr<IMOrgUserCellStatusDelegate> delegate() const { return delegate_.lock(); }
  // The real page overrides the setters to follow them in its own state.
  virtual void setDelegate(std::weak_ptr<IMOrgUserCellStatusDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  long type() const { return type_; }
  virtual void setType(long type) { type_ = type; }
  const std::shared_ptr<UCOrganization>& virtualOrg() const { return virtualOrg_; }
  virtual void setVirtualOrg(std::shared_ptr<UCOrganization> organization) {
    virtualOrg_ = std::move(organization);
  }
  // Reloads the tree and its search results, so check boxes follow the delegate again.
  virtual void reloadOrgUserList() { ++reloadCount_; }
  int reloadCount() const { return reloadCount_; }

 private:
  std::weak_ptr<IMOrgUserCellStatusDelegate> delegate_;
  std::shared_ptr<UCOrganization> virtualOrg_;
  long type_ = 0;
  int reloadCount_ = 0;
};
