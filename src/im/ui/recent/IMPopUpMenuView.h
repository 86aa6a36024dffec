#pragma once
// The drop-down menu under the plus button: a dimmed overlay over the window with a framed list
// at the top right. setType() builds the IM component's menu from item flags and carries out
// the chosen item (add a friend, start a group chat, add a public account, the file assistant,
// scanning, the bug-report chat, group search). The chosen item is recognised by its flag, not
// by its title, so a configured title equal to another item's cannot run the wrong action.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/FriendModels.h"
#include "platform/image/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

struct IMPopUpMenuItem {
  static IMPopUpMenuItem initWithTitle(std::string title, plat::Image image = {}) {
    return IMPopUpMenuItem{std::move(title), std::move(image), 0};
  }
  std::string title;
  plat::Image image;
  // The menu flag the item stands for (0 for items made by hand).
  unsigned flag = 0;
};

class IMPopUpMenuCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "IMPopUpMenuCell";
  static std::shared_ptr<IMPopUpMenuCell> initWithStyle(Style style, std::string reuseIdentifier);
  IMPopUpMenuCell(Style style, std::string reuseIdentifier)
      : plat::TableViewCell(style, std::move(reuseIdentifier)) {}
  std::string className() const override { return "IMPopUpMenuCell"; }

  void setPopUpMenuWithItem(const IMPopUpMenuItem& item, plat::IndexPath indexPath, bool isBottom);
  void layoutSubviews() override;

  const IMPopUpMenuItem& popUpMenuItem() const { return item_; }
  bool isBottom() const { return isBottom_; }
  const std::shared_ptr<plat::ImageView>& leftImageView() const { return leftImageView_; }
  const std::shared_ptr<plat::Label>& rightTextLabel() const { return rightTextLabel_; }
  const std::shared_ptr<plat::View>& sperateLineImageView() const { return sperateLineImageView_; }

 private:
  void build();

  IMPopUpMenuItem item_;
  plat::IndexPath indexPath_{0, 0};
  bool isBottom_ = false;
  std::shared_ptr<plat::ImageView> leftImageView_;
  std::shared_ptr<plat::Label> rightTextLabel_;
  std::shared_ptr<plat::View> sperateLineImageView_;
};

class IMPopUpMenuView : public plat::View, public plat::TableViewDataSource, public plat::TableViewDelegate {
 public:
  // Item flags of setType(), in the order the items appear.
  enum Flag : unsigned {
    kAddFriends = 0x01,
    kStartGroupChat = 0x02,
    kAddOfficialAccount = 0x04,
    kFileAssistant = 0x08,
    kScanning = 0x10,
    kBugReport = 0x20,
    kSearchGroup = 0x40,
  };
  static constexpr double kRowHeight = 44;
  static constexpr double kWidth = 170;
  static constexpr double kTopBarHeight = 64;
  static constexpr const char* kFileAssistantUid = "281474976720003";
  static constexpr const char* kQRCodeComponent = "rar.od.irodov.qr-code";

  using SelectedBlock = std::function<void(long row, const std::string& title)>;

  static std::shared_ptr<IMPopUpMenuView> initWithMebuItems(std::vector<IMPopUpMenuItem> items);
  // The IM component's menu for the flags, reading the properties, the QR-code component and the
  // friend switch now; `controller` hosts it and is where chosen pages open.
  static std::shared_ptr<IMPopUpMenuView> setType(unsigned type, bool isImage,
                                                  const std::shared_ptr<plat::ViewController>& controller);
  // The items setType() would make.
  static std::vector<IMPopUpMenuItem> menuItemsForType(unsigned type, bool isImage);
  std::string className() const override { return "IMPopUpMenuView"; }

  // Shows the menu in the window of `view`, or closes it when it is showing there.
  void showPopUpMenuInView(const plat::ViewPtr& view);
  void dismissMenuView();
  void dismissViewOnMenuSelected();

  const std::vector<IMPopUpMenuItem>& menuItems() const { return menuItems_; }
  void setDidSelectedBlock(SelectedBlock block) { didSelectedBlock_ = std::move(block); }
  const std::shared_ptr<plat::ImageView>& containView() const { return containView_; }
  const std::shared_ptr<plat::TableView>& tableview() const { return tableview_; }
  // The point of containView the open and close animations scale about (unit square), and
  // where that point sits in the menu.
  plat::Point containAnchorPoint() const { return anchorPoint_; }
  plat::Point containPosition() const { return position_; }
  std::optional<plat::IndexPath> indexPath() const { return indexPath_; }

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void touchesEnded(const plat::TouchSet& touches, const plat::Event& event) override;

  // The items' actions, each opening its page from `controller`.
  static void orgCompleteViewController(const std::shared_ptr<plat::ViewController>& controller);
  static void createGroupViewController(const std::shared_ptr<plat::ViewController>& controller);
  static void goToOfficialAccountVC(const std::shared_ptr<plat::ViewController>& controller);
  static void goToFileAssistant(const std::shared_ptr<plat::ViewController>& controller);
  static void gotoBugReport(const std::string& uid, const std::shared_ptr<plat::ViewController>& controller);
  // The deployment's feedback account, named by its endpoints file: the bug-report item's uid and
  // name where the IM component's declaration leaves "im_bug_feedback_uid" and
  // "im_bug_feedback_name" empty.
  static void setFeedbackAccountByEndpoints(std::string uid, std::string name);
  static void resetForTesting();
  // Sends the request; the outcome shows as a HUD text in the picker's view.
  static void addFriendWithFriendRequest(const std::optional<IMSFriendRequest>& request, bool isNeedApprove,
                                         const std::shared_ptr<plat::ViewController>& picker);

  explicit IMPopUpMenuView(plat::Rect frame) : plat::View(frame) {}

 private:
  void build(std::vector<IMPopUpMenuItem> items);
  static void choose(unsigned flag, const std::shared_ptr<plat::ViewController>& controller);

  std::vector<IMPopUpMenuItem> menuItems_;
  SelectedBlock didSelectedBlock_;
  std::optional<plat::IndexPath> indexPath_;
  std::shared_ptr<plat::ImageView> containView_;
  std::shared_ptr<plat::TableView> tableview_;
  plat::Point anchorPoint_, position_;
};
