#pragma once
// The check state of a user row in organisation lists, and the two protocols through which a
// hosting page and a picker host decide it. Both protocols' messages are optional: a caller asks
// answersGetUserCheckStatus/answersDidSelectUser before it sends one.

#include <cstdint>
#include <memory>

class UCUser;

using IMOrgUserCheckStatus = std::uint32_t;
inline constexpr IMOrgUserCheckStatus IMOrgUserCheckStatusNone = 0;
inline constexpr IMOrgUserCheckStatus IMOrgUserCheckStatusUnchecked = 1;
inline constexpr IMOrgUserCheckStatus IMOrgUserCheckStatusChecked = 2;
inline constexpr IMOrgUserCheckStatus IMOrgUserCheckStatusCheckedFixed = 3;

class IMOrgUserCellStatusDelegate {
 public:
  virtual ~IMOrgUserCellStatusDelegate() = default;
  virtual bool answersGetUserCheckStatus() const { return false; }
  virtual bool answersDidSelectUser() const { return false; }
  // The state to show for the user's row.
  virtual IMOrgUserCheckStatus getUserCheckStatus(const std::shared_ptr<UCUser>& /*user*/) {
    return IMOrgUserCheckStatusNone;
  }
  // The user's row was tapped: the delegate acts and answers the state to show from now on.
  virtual IMOrgUserCheckStatus didSelectUser(const std::shared_ptr<UCUser>& /*user*/) {
    return IMOrgUserCheckStatusNone;
  }
};

class IMOrgSearchDelegate : public IMOrgUserCellStatusDelegate {
 public:
  virtual void willShowSearchView() {}
  virtual void willHideSearchView() {}
  virtual void willShowSearchResultTableView() {}
  virtual void willHideSearchResultsTableView() {}
};
