#include <filesystem>

#include "foundation/device/ZXUBundleProduct.h"
#include "im/ui/chatsettings/ChatRemindViewController.h"
#include "im/ui/chatsettings/ChatSettingsTestSupport.h"
#include "im/ui/chatsettings/FontSizeViewController.h"
#include "im/ui/shell/IMPersonChange.h"
#include "platform/app/Application.h"
#include "platform/files/UserDefaults.h"

using namespace std::chrono_literals;

namespace {

class ChatRemindViewControllerTest : public ChatSettingsTest {
 protected:
  // The page as the component's "setting" page makes it, pushed on the source page's stack.
  std::shared_ptr<ChatRemindViewController> open() {
    auto page =
        std::dynamic_pointer_cast<ChatRemindViewController>(IMScreens::shared().chatRemindViewController());
    EXPECT_TRUE(page);
    showSource();
    navigation->pushViewController(page, false);
    ui->settle();
    return page;
  }
  std::shared_ptr<SettingCell> row(const std::shared_ptr<ChatRemindViewController>& page, long section,
                                   long index) {
    return std::dynamic_pointer_cast<SettingCell>(page->tableView()->cellForRow({section, index}));
  }
  // Taps the row's switch and lets its animation end, which tells the page.
  void flip(const std::shared_ptr<SettingCell>& cell) {
    ASSERT_TRUE(ui->tap(cell->cellSwitch)) << ui->lastFailure();
    time.advance(1s);
    ui->settle();
  }
  static std::shared_ptr<plat::UserDefaults> defaults() { return plat::UserDefaults::standard(); }
};

TEST_F(ChatRemindViewControllerTest, StartValuesComeFromTheComponentAndAStoredValueWins) {
  start(R"([{"name": "im_message_voice_remind", "value": true}])");
  EXPECT_TRUE(defaults()->setObject(plat::Value(true), ChatRemindViewController::kVibrateRemindKey));
  auto page = open();
  EXPECT_TRUE(page->hidesBottomBarWhenPushed());
  // The sound's start value is only registered: the store keeps no value of its own.
  EXPECT_TRUE(defaults()->boolForKey(ChatRemindViewController::kSoundRemindKey));
  EXPECT_FALSE(plat::UserDefaults(defaults()->path())
                   .objectForKey(ChatRemindViewController::kSoundRemindKey)
                   .boolValue());
  EXPECT_TRUE(defaults()->registrationDomain()[ChatRemindViewController::kSoundRemindKey].boolValue());
  EXPECT_TRUE(row(page, 1, 0)->cellSwitch->isOn());
  EXPECT_TRUE(row(page, 1, 1)->cellSwitch->isOn());

  // The user switches the sound off; a later start does not switch it on again.
  flip(row(page, 1, 0));
  EXPECT_FALSE(defaults()->boolForKey(ChatRemindViewController::kSoundRemindKey));
  EXPECT_FALSE(row(page, 1, 0)->cellSwitch->isOn());
  ChatRemindViewController::configDefaultSoundVibrate();
  EXPECT_FALSE(defaults()->boolForKey(ChatRemindViewController::kSoundRemindKey));
  // Vibration off and on again: each tap stores the opposite and reloads.
  flip(row(page, 1, 1));
  EXPECT_FALSE(defaults()->boolForKey(ChatRemindViewController::kVibrateRemindKey));
  flip(row(page, 1, 1));
  EXPECT_TRUE(defaults()->boolForKey(ChatRemindViewController::kVibrateRemindKey));
  EXPECT_TRUE(row(page, 1, 1)->cellSwitch->isOn());
}

// The store's file cannot be written (a folder stands where it goes, whoever runs the test): the
// switch shows what is stored again, the setting keeps its stored value, and the page says so.
TEST_F(ChatRemindViewControllerTest, ASwitchTheStoreRefusesFlipsBackAndSaysSo) {
  start();
  auto page = open();
  ASSERT_FALSE(row(page, 1, 0)->cellSwitch->isOn());
  const std::string file = defaults()->path();
  std::filesystem::remove(file);
  std::filesystem::create_directories(file + "/blocker");
  flip(row(page, 1, 0));
  EXPECT_FALSE(defaults()->boolForKey(ChatRemindViewController::kSoundRemindKey));
  EXPECT_FALSE(row(page, 1, 0)->cellSwitch->isOn());
  EXPECT_EQ(hudTexts(page->view()), (std::vector<std::string>{IMPersonChange::kNotSavedKey}));
  // Once the disk takes writes again the store catches up with what the screen shows.
  std::filesystem::remove_all(file);
  time.advance(plat::UserDefaults::kLongestRetryDelay);
  ui->settle();
  EXPECT_FALSE(plat::UserDefaults(file).boolForKey(ChatRemindViewController::kSoundRemindKey));
}

TEST_F(ChatRemindViewControllerTest, WithoutComponentPropertiesBothSwitchesStartOff) {
  start();
  auto page = open();
  EXPECT_FALSE(row(page, 1, 0)->cellSwitch->isOn());
  EXPECT_FALSE(row(page, 1, 1)->cellSwitch->isOn());
  EXPECT_TRUE(defaults()->registrationDomain().contains(ChatRemindViewController::kVibrateRemindKey));
}

TEST_F(ChatRemindViewControllerTest, RowsFollowTheNotificationSettingsAndLeadToTheFontSizePage) {
  write("IMSComponentBundle.bundle/en.lproj/Localizable.strings",
        "\"ChatRemindViewController_receive_new_message_notification_footer\" = \"Let %@ notify you: "
        "Settings > %@.\";\n");
  resetResources();
  start();
  plat::Application::shared().registerUserNotificationSettings(0);
  auto page = open();
  EXPECT_EQ(page->navigationItem().title(), "ChatRemindViewController_remind_set");
  ASSERT_EQ(page->tableView()->numberOfSections(), 2);
  EXPECT_EQ(page->tableView()->numberOfRows(0), 1);
  EXPECT_EQ(page->tableView()->numberOfRows(1), 3);
  const auto notification = row(page, 0, 0);
  EXPECT_EQ(notification->lbCellTitle->text(), "ChatRemindViewController_receive_new_message_notification");
  EXPECT_EQ(notification->lbCellContent->text(),
            "ChatRemindViewController_receive_new_message_notification_disable");
  EXPECT_EQ(notification->cellAccessoryType, kSettingAccessoryNone);
  EXPECT_EQ(row(page, 1, 0)->lbCellTitle->text(), "ChatRemindViewController_sound_remind");
  EXPECT_EQ(row(page, 1, 1)->lbCellTitle->text(), "ChatRemindViewController_shake_remind");

  const std::string name = zxu_displayNameString();
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(page->titleForFooter(*page->tableView(), 0),
            "Let " + name + " notify you: Settings > " + name + ".");
  EXPECT_EQ(page->titleForFooter(*page->tableView(), 1), "");

  // Allowed again in the system's settings: the next reload shows it.
  plat::Application::shared().registerUserNotificationSettings(4);
  page->tableView()->reloadData();
  EXPECT_EQ(row(page, 0, 0)->lbCellContent->text(),
            "ChatRemindViewController_receive_new_message_notification_enable");

  const auto fontSize = row(page, 1, 2);
  EXPECT_EQ(fontSize->lbCellTitle->text(), "Chat_Setting_Font_Size");
  EXPECT_EQ(fontSize->cellAccessoryType, kSettingAccessoryStowed);
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 0)) << ui->lastFailure();
  EXPECT_EQ(navigation->topViewController(), page);
  ASSERT_TRUE(ui->selectRow(page->tableView(), 1, 2)) << ui->lastFailure();
  ui->settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<FontSizeViewController>(navigation->topViewController()));
}

}  // namespace
