// The chat list of the running app (shipped declarations, the development backend, alice signed
// in as main signs her in) shows each conversation's own avatar: the skin's default picture at
// first, then the picture the backend holds for the person, the group or the official account.

#include <gtest/gtest.h>

#include "app/MainShellFixture.h"
#include "appframework/Routine.h"
#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/recent/RecentCell.h"
#include "im/ui/recent/RecentViewController.h"
#include "support/ui/UIDriver.h"

namespace {

class KQPChatListAvatars : public MainShell {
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

  std::shared_ptr<RecentViewController> chatList() const {
    const auto tab =
        std::dynamic_pointer_cast<KQPBaseNavigationController>(shell()->selectedViewController());
    return tab ? std::dynamic_pointer_cast<RecentViewController>(tab->topViewController()) : nullptr;
  }

  std::optional<UIDriver> ui;
};

// The row whose avatar follows `source` ("uid:1002", "group:5001", ...).
std::shared_ptr<RecentCell> rowShowing(RecentViewController& list, const std::string& source) {
  for (const auto& cell : list.tableView()->visibleCells())
    if (const auto row = std::dynamic_pointer_cast<RecentCell>(cell); row && row->avatarSource() == source)
      return row;
  return nullptr;
}

TEST_F(KQPChatListAvatars, EachRowShowsItsConversationsOwnAvatar) {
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
