/*
 * Declares a list of found users and the cell that draws one of them, joined by a small delegate
 * interface. The cell knows the uid it stands for and whether that user is a friend; the decision
 * what an add tap leads to lies with the controller. The controller owns the users, answers the
 * table from them and can be called directly with a ready request.
 */
#pragma once
// The people a friend search found, each with an add button (disabled for friends). The add flow
// refuses blacklisted users, asks for a note when the policy or the organisations call for one,
// and rereads every row's friend state 1.5 s after a request went out. FindFriendResultCell is
// one row. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/ui/addressbook/AddressBookSDK.h"
#include "im/ui/common/CircleAvatarView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

// Keeps the cell independent of the controller: it hands over a uid and learns nothing about the
// outcome.
class FindFriendResultCellDelegate {
 public:
  virtual ~FindFriendResultCellDelegate() = default;
  virtual void addFriendWithUid(std::uint64_t uid) = 0;
};

class FindFriendResultCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "FindResultCell";
  // Use this to make a cell. The inherited constructors leave the label, avatar and button null,
  // and layoutSubviews uses them without a check.
  static std::shared_ptr<FindFriendResultCell> create();
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "FindFriendResultCell"; }

  // Must be set again whenever the cell is reused, together with the name and avatar. A value left
  // from an earlier row would send the request to the wrong person.
  std::uint64_t uid = 0;
  bool isFriend() const { return isFriend_; }
  void setIsFriend(bool isFriend);
  void setDelegate(std::weak_ptr<FindFriendResultCellDelegate> delegate) { delegate_ = std::move(delegate); }
  void onAddFriend();
  void layoutSubviews() override;

  const std::shared_ptr<CircleAvatarView>& avaterView() const { return avaterView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Button>& addFriendBtn() const { return addFriendBtn_; }

 private:
  void build();
  void applyState();

  bool isFriend_ = false;
  // Weak because the controller owns the table and through it the cells; a strong pointer back
  // would keep all of them alive.
  std::weak_ptr<FindFriendResultCellDelegate> delegate_;
  std::shared_ptr<CircleAvatarView> avaterView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Button> addFriendBtn_;
};

class FindFriendResultViewController : public plat::ViewController,
                                       public plat::TableViewDataSource,
                                       public plat::TableViewDelegate,
                                       public FindFriendResultCellDelegate {
 public:
  static constexpr double kRowHeight = 56;

  static std::shared_ptr<FindFriendResultViewController> create();
  FindFriendResultViewController() = default;
  ~FindFriendResultViewController() override;
  std::string className() const override { return "FindFriendResultViewController"; }

  // Replaces the users without reloading the table. Set them before the view is shown, or call
  // reloadData afterwards, so that the table's row count agrees with the data.
  void setDatas(std::vector<AddressBookUser> users) { datas_ = std::move(users); }
  const std::vector<AddressBookUser>& datas() const { return datas_; }
  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }

  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }

  void addFriendWithUid(std::uint64_t uid) override;
  // The second half of the add flow, for a request that is already filled in. It makes no
  // blacklist or policy check of its own, so a direct caller has to do that first.
  void addFriendWithFriendRequest(const std::optional<IMSFriendRequest>& request, bool isNeedApprove,
                                  const plat::ViewControllerPtr& controller);
  // Takes the number, while isInBlackList takes the uid as a decimal string; both ask the address
  // book SDK on every call and cache nothing here.
  bool isMyFriend(std::uint64_t uid);
  bool isInBlackList(const std::string& uri);
  // The name a row shows: the nick name, else the user name, else the uid.
  static std::string displayName(const AddressBookUser& user);

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView&, plat::IndexPath) override { return false; }
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  std::shared_ptr<FindFriendResultViewController> self();

  std::vector<AddressBookUser> datas_;
  std::shared_ptr<plat::TableView> contentTableView_;
};
