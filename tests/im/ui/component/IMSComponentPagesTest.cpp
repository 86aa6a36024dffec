// The IM component's pages: which screen each address gives with which arguments, the actions
// and pickers wired into them, and the group dismissal.

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/ui/component/ComponentTestSupport.h"
#include "support/ReadingTimeSteps.h"
#include "uikit/QYVMessageHud.h"
#include "usercenter/sdk/UCOrganization.h"

namespace {

using Strings = std::vector<std::string>;

class IMSComponentPagesTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    start();
  }
  static std::shared_ptr<KQPPageWrapper> page(const std::string& address) {
    return KQPWendel::instance()->getPage(KQPPageUri::pageURIWithURL(address));
  }
  static std::string im(const std::string& rest) { return std::string("cmp://zad.av.uvariz.ed/") + rest; }
};

TEST_F(IMSComponentPagesTest, EveryPageNameGivesItsScreen) {
  sdk->addPerson(2002);
  sdk->addGroup(7, "Team");
  struct Case {
    std::string address;
    std::string screen;  // "" for no page
    plat::Value arguments;
  };
  const Case cases[] = {
      {"chat?id=2002", "MessageViewController",
       plat::Value::dictionary({{"conversation", "f2002"}, {"customQuickReplyList", plat::Value()}})},
      {"CHAT?id=7&type=2", "MessageViewController",
       plat::Value::dictionary({{"conversation", "g7"}, {"customQuickReplyList", plat::Value()}})},
      {"chat?id=7&type=0", "", {}},
      {"Chat_List", "RecentViewController", plat::Value::dictionary()},
      {"contact", "AddressBookViewController", plat::Value::dictionary()},
      {"setting", "ChatRemindViewController", plat::Value::dictionary()},
      {"fontsize_setting", "FontSizeViewController", plat::Value::dictionary()},
      {"cloud_contact", "AddressBookForCloudViewController", plat::Value::dictionary()},
      {"group_share?groupId=7", "GroupShareViewController", plat::Value::dictionary({{"group", true}})},
      {"group_share?groupId=x", "GroupShareViewController", plat::Value::dictionary({{"group", false}})},
      {"group_detail?groupId=7", "GroupChatManageViewController",
       plat::Value::dictionary({{"isOnlyLookInfo", false}})},
      {"cnf_file?convid=c1&conferenceId=9&conferenceConvId=c9", "FileSynergyViewController",
       plat::Value::dictionary(
           {{"convId", "c1"}, {"conferenceId", "9"}, {"synergyType", 0}, {"conferenceConvId", "c9"}})},
      {"video", "", {}},
      {"dismiss_group?groupId=7", "", {}},
      {"multi_select_list", "", {}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    const auto wrapper = page(im(c.address));
    if (c.screen.empty()) {
      EXPECT_FALSE(wrapper);
      continue;
    }
    ASSERT_TRUE(wrapper);
    const auto screen = std::dynamic_pointer_cast<IMPlaceholderViewController>(wrapper->getController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->className(), c.screen);
    EXPECT_EQ(screen->arguments(), c.arguments);
  }
  // The type decides the lookup.
  EXPECT_EQ(sdk->calls(), (Strings{"byEntity 2002", "byGroup 7", "byEntity 7"}));
}

TEST_F(IMSComponentPagesTest, PickersAndTheirResultEvents) {
  const auto select =
      std::dynamic_pointer_cast<IMCommonSelectPage>(page(im("select_list?title=Pick"))->getController());
  ASSERT_TRUE(select);
  EXPECT_EQ(select->options(), 1);
  EXPECT_EQ(select->userCellStyle(), 0);
  EXPECT_EQ(select->titleText(), "Pick");
  EXPECT_TRUE(select->hidesBottomBarWhenPushed());
  select->onUserCellClickBlock(18446744073709551615ull);
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::Settle, [] { return !EventListener::received("event_ims_select_result").empty(); }));
  EXPECT_EQ(EventListener::received("event_ims_select_result")[0].param.toJSON(),
            R"({"uid":18446744073709551615})");

  auto organization = std::make_shared<UCOrganization>();
  organization->orgId = 42;
  organization->orgName = "cs";
  organization->orgFullName = "Computing";
  organization->orgExinfo = plat::Value::dictionary({{"org_full_name", "School of Computing"}});

  // Obtained alone, the organisation picker reports the three keys.
  const auto alone =
      std::dynamic_pointer_cast<IMVirtualOrgViewController>(page(im("virtual_org_select"))->getController());
  ASSERT_TRUE(alone);
  EXPECT_TRUE(alone->hidesBottomBarWhenPushed());
  alone->organizationTap(organization);
  auto results = EventListener::received("event_ims_select_virtual_org_result");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].param,
            plat::Value::dictionary(
                {{"org_id", 42}, {"org_name", "School of Computing"}, {"org_short_spell", "cs"}}));

  // Opened from a page, it names that page too.
  const auto from = showSource();
  KQPWendel::instance()->goPage(caller(from), im("virtual_org_select"));
  ui->runAnimations();
  const auto pushed = std::dynamic_pointer_cast<IMVirtualOrgViewController>(navigation->topViewController());
  ASSERT_TRUE(pushed);
  organization->orgExinfo = plat::Value::dictionary();
  pushed->organizationTap(organization);
  results = EventListener::received("event_ims_select_virtual_org_result");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1].param["org_name"], "Computing");
  EXPECT_EQ(results[1].param["src_vc"].asObject(), from);
}

TEST_F(IMSComponentPagesTest, MultiSelectionOpensOnlyWithAResultCallback) {
  const auto from = showSource();
  KQPWendel::instance()->goPage(caller(from), im("multi_select_list"));
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController(), from);

  std::vector<plat::Value> results;
  KQPWendel::instance()->goPage(caller(from), im("Multi_Select_List"),
                                [&](const plat::Value& result) { results.push_back(result); });
  ui->runAnimations();
  const auto picker = std::dynamic_pointer_cast<IMCommonSelectPage>(navigation->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->options(), 17);
  EXPECT_EQ(picker->userCellStyle(), 1);
  EXPECT_EQ(picker->titleText(), "AddGroupMemberViewController_select_group_member");
  picker->onMultiSelectFinished({3, 4});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], plat::Value::dictionary({{"uids", plat::Value::array({3, 4})}}));
}

TEST_F(IMSComponentPagesTest, AMissingGroupDetailShowsTheNotFoundTextForASecondOrItsReadingTime) {
  EXPECT_FALSE(page(im("group_detail?groupId=8")));
  const auto hud = QYVMessageHud::instance()->findHud();
  ASSERT_TRUE(hud);
  EXPECT_TRUE(hud->isShown());
  EXPECT_EQ(hud->labelText(), "GroupShareViewController_Group_Not_Found");
  const double shown = plat::ReadingTime::secondsToShow(hud->labelText(), 1);
  time.advance(support::seconds(shown - 0.1));
  EXPECT_TRUE(hud->isShown());
  time.advance(support::seconds(0.2));
  ui->runAnimations();
  EXPECT_FALSE(hud->isShown());
}

TEST_F(IMSComponentPagesTest, DismissingAGroupAsksThenShowsTheOutcome) {
  sdk->addGroup(7, "Team");
  const auto from = showSource();
  const auto wendel = KQPWendel::instance();

  // An unknown group is refused at once.
  wendel->goPage(caller(from), im("dismiss_group?groupId=8"));
  EXPECT_FALSE(ui->currentAlert());
  EXPECT_EQ(hudTexts(from->view()), Strings{"no such group"});
  time.advance(std::chrono::seconds(2));
  ui->runAnimations();

  struct Case {
    const char* name;
    std::optional<plat::Error> error;
    std::string toast;
  };
  const Case cases[] = {
      {"success", std::nullopt, "Common_msg_Success"},
      {"refused", HTTPOperationHelper::errorWithCode("IMG/GROUP_NOT_FOUND"), "no such group"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sdk->dismissError = c.error;
    wendel->goPage(caller(from), im("dismiss_group?groupId=7"));
    const auto alert = ui->currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "group settings");
    EXPECT_EQ(alert->message, "Dissolve the group Team?");
    EXPECT_EQ(alert->buttons, (Strings{"Common_msg_Cancel", "Common_msg_Confirm"}));
    // Nothing was pushed for the action address.
    EXPECT_EQ(navigation->topViewController(), from);
    ASSERT_TRUE(ui->pressAlertButton(1));
    EXPECT_EQ(sdk->calls().back(), "dismissGroup 7");
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      return hudTexts(from->view()) == Strings{c.toast};
    })) << ::testing::PrintToString(hudTexts(from->view()));
    time.advance(support::seconds(support::kPastAnyNotice));
    ui->runAnimations();
    EXPECT_TRUE(hudTexts(from->view()).empty());
  }

  // Cancelling does nothing.
  const auto before = sdk->calls().size();
  wendel->goPage(caller(from), im("dismiss_group?groupId=7"));
  ASSERT_TRUE(ui->pressAlertButton(0));
  EXPECT_EQ(sdk->calls().size(), before);
}

TEST_F(IMSComponentPagesTest, SendingACloudDiskFileEndsOnTheChat) {
  sdk->addPerson(2002);
  sdk->names[2002] = "Ann";
  const auto from = showSource();
  KQPWendel::instance()->goPage(
      caller(from), im("netdisk_select_list?localPath=%2Fnowhere%2Fa.pdf&name=a.pdf&size=2048&md5=abc"));
  ui->runAnimations();
  const auto picker = std::dynamic_pointer_cast<IMCommonSelectPage>(navigation->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->options(), 35);
  EXPECT_EQ(picker->titleText(), "AddrBookTransmitViewController_select_transmit_member");
  picker->onUserCellClickBlock(2002);
  const auto alert = ui->currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "CellHandler_make_sure_send_to");
  EXPECT_EQ(alert->message, "Ann");
  ASSERT_TRUE(ui->pressAlertButton(1));
  ui->runAnimations();
  EXPECT_EQ(stackClasses(), (Strings{"home", "source", "MessageViewController"}));
  EXPECT_TRUE(navigation->topViewController()->hidesBottomBarWhenPushed());

  ASSERT_TRUE(sentCount(1));
  const auto sent = sdk->sentMessages();
  EXPECT_EQ(sent[0].convId, "f2002");
  const auto* file = dynamic_cast<IMSFileMessage*>(sent[0].message.get());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->file->name, "a.pdf");
  EXPECT_EQ(file->file->size, 2048u);
  EXPECT_EQ(file->file->md5, "abc");
}

}  // namespace
