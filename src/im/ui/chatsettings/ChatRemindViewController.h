#pragma once
// The IM component's new-message reminder page ("setting"): whether the system lets the app
// present notifications, the new-message sound and vibration switches (user defaults the sound
// manager reads) and the way to the chat font size page. Every value is read again whenever the
// table reloads. The class also owns the start values of the two switches.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/ui/chatsettings/SettingCell.h"
#include "im/ui/chatsettings/TagModel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class ChatRemindViewController : public plat::ViewController,
                                 public plat::TableViewDataSource,
                                 public plat::TableViewDelegate,
                                 public SettingCellDelegate {
 public:
  static constexpr const char* kSoundRemindKey = "IMUSESoundRemind";
  static constexpr const char* kVibrateRemindKey = "IMUSEVibrateRemindKey";
  static constexpr long kTagNotification = 500;
  static constexpr long kTagSound = 501;
  static constexpr long kTagVibrate = 502;
  static constexpr long kTagFontSize = 503;

  // init: hides the bottom bar when pushed.
  static std::shared_ptr<ChatRemindViewController> create();
  ~ChatRemindViewController() override;
  std::string className() const override { return "ChatRemindViewController"; }

  // For each switch without a value of its own, registers (not stores) the component property
  // as its start value; a stored value always wins.
  static void configDefaultSoundVibrate();

  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }

  const std::vector<TagModel>& tags() const { return tags_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<std::string> titleForFooter(plat::TableView& table, long section) override;
  bool canEditRow(plat::TableView&, plat::IndexPath) override { return false; }
  std::optional<double> heightForRow(plat::TableView&, plat::IndexPath) override { return 44; }
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void settingCell(plat::TableViewCell& cell, CustomUISwitch& sender) override;

 private:
  ChatRemindViewController() = default;
  void initTags();
  const TagModel* modelAt(plat::IndexPath indexPath) const;
  // The app may present notifications when the user allows at least one kind.
  static bool mayPresentNotifications();

  std::vector<TagModel> tags_;
  std::shared_ptr<plat::TableView> tableView_;
};
