// Campus life in the running app (shipped declarations, the development backend, alice signed in
// as main signs her in), as a person meets it: the chat list shows each conversation's own avatar
// (the skin's default picture at first, then the one the backend holds for the person, the group
// or the official account); the official account's row opens its chat with its name, messages
// and menu; in the class group's chat alice's own line has no name over it and carol's has hers.

#include <gtest/gtest.h>

#include "app/MainShellFixture.h"
#include "appframework/Routine.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/recent/RecentCell.h"
#include "im/ui/recent/RecentViewController.h"
#include "platform/ui/TextInput.h"
#include "support/ui/UIDriver.h"

namespace {

class KQPCampusLife : public MainShell {
 protected:
  void SetUp() override {
    launchAsMainDoes();
    ASSERT_TRUE(shell()) << stack();
    signInAsAlice();
    // As main does once the sign-in answers: the signed-in shell takes the launch shell's place.
    KQPAppStartup::showMainPage();
    ui.emplace(delegate->window());
    ui->settle();
  }

  // Lets what the screen asked for arrive: answers from the backend on loopback, the work they
  // queue and the timers they start. The clock moves only while no call is out, so no answer on
  // its way times out.
  bool eventually(const std::function<bool()>& done) {
    for (int round = 0; round < 400; ++round) {
      ui->runAnimations();
      ui->settle();
      if (done()) return true;
      support::runMainUntil(
          support::Pump::Settle, [] { return false; }, std::chrono::milliseconds(20));
      if (appfw::Routine::transfersInFlight() == 0) time.advance(std::chrono::milliseconds(100));
    }
    return done();
  }

  std::shared_ptr<KQPBaseNavigationController> firstTab() const {
    return std::dynamic_pointer_cast<KQPBaseNavigationController>(shell()->selectedViewController());
  }
  std::shared_ptr<RecentViewController> chatList() const {
    const auto tab = firstTab();
    return tab ? std::dynamic_pointer_cast<RecentViewController>(tab->topViewController()) : nullptr;
  }
  // Whether a visible view shows exactly the text.
  bool shows(const std::string& text) const {
    return ui->describe().find("\"" + text + "\"") != std::string::npos;
  }
  // Taps the row of the chat list whose avatar follows `source` and waits for its chat.
  ::testing::AssertionResult openChat(const std::string& source);

  std::optional<UIDriver> ui;
};

// The row whose avatar follows `source` ("uid:1002", "group:5001", ...).
std::shared_ptr<RecentCell> rowShowing(RecentViewController& list, const std::string& source) {
  for (const auto& cell : list.tableView()->visibleCells())
    if (const auto row = std::dynamic_pointer_cast<RecentCell>(cell); row && row->avatarSource() == source)
      return row;
  return nullptr;
}

TEST_F(KQPCampusLife, EachChatListRowShowsItsConversationsOwnAvatar) {
  const auto list = chatList();
  ASSERT_TRUE(list) << stack();
  struct Case {
    const char* source;
    const char* placeholder;
  };
  // Bob, the class group and the campus news account: the backend holds a picture for each.
  const Case cases[] = {{"uid:1002", CircleAvatarView::kUserPlaceholder},
                        {"group:5001", CircleAvatarView::kGroupPlaceholder},
                        {"account:7001", CircleAvatarView::kOfficialAccountPlaceholder}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    ASSERT_TRUE(eventually([&] { return rowShowing(*list, c.source) != nullptr; })) << ui->describe();
    const auto loaded = [&] {
      const auto row = rowShowing(*list, c.source);
      const auto image = row ? row->avatar()->image() : std::nullopt;
      return image && !image->isEmpty() && image->name() != c.placeholder;
    };
    EXPECT_TRUE(eventually(loaded)) << "the row keeps the default picture";
  }
}

}  // namespace

namespace {

::testing::AssertionResult KQPCampusLife::openChat(const std::string& source) {
  const auto list = chatList();
  if (!list || !eventually([&] { return rowShowing(*list, source) != nullptr; }))
    return ::testing::AssertionFailure() << "no row of " << source << "\n" << ui->describe();
  if (!ui->tap(rowShowing(*list, source))) return ::testing::AssertionFailure() << ui->lastFailure();
  if (!eventually([&] {
        return std::dynamic_pointer_cast<MessageViewController>(firstTab()->topViewController()) != nullptr;
      }))
    return ::testing::AssertionFailure() << "the chat did not open\n" << stack();
  return ::testing::AssertionSuccess();
}

// The first text input on show in the window.
std::shared_ptr<plat::TextInput> firstInput(const plat::ViewPtr& view) {
  if (view->isHidden()) return nullptr;
  if (const auto input = std::dynamic_pointer_cast<plat::TextInput>(view)) return input;
  for (const auto& child : view->subviews())
    if (const auto input = firstInput(child)) return input;
  return nullptr;
}

TEST_F(KQPCampusLife, TheOfficialAccountsRowOpensItsChatWithItsNameMessagesAndMenu) {
  ASSERT_TRUE(openChat("account:7001"));
  EXPECT_TRUE(eventually([&] {
    return shows("Campus News") && shows("Welcome to Campus News!") &&
           shows("The sports day is on Saturday.") && shows("This week") && shows("Timetable");
  })) << ui->describe();
  EXPECT_FALSE(shows("281474976720100")) << "the chat is titled with the account's number";
}

TEST_F(KQPCampusLife, InTheGroupChatOwnLinesCarryNoNameAndOthersLinesCarryTheirs) {
  ASSERT_TRUE(openChat("group:5001"));
  const auto input = firstInput(delegate->window());
  ASSERT_TRUE(input) << ui->describe();
  ASSERT_TRUE(ui->type(input, "I have finished it.\n")) << ui->lastFailure();
  ASSERT_TRUE(eventually([&] { return shows("I have finished it."); })) << ui->describe();
  EXPECT_TRUE(eventually([&] { return shows("Carol"); })) << "carol's line has no name\n" << ui->describe();
  EXPECT_FALSE(shows("Alice")) << "alice's own line carries her name\n" << ui->describe();
}

}  // namespace
