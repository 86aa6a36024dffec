#pragma once
// Alice signed in on the main page, as main shows it once the sign-in answers, with the waits and
// looks the walks of the running app share.

#include <functional>
#include <memory>
#include <string>

#include "app/MainShellFixture.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/recent/RecentCell.h"
#include "im/ui/recent/RecentViewController.h"

// The chat list's row whose avatar follows `source` ("uid:1002", "group:5001", ...).
inline std::shared_ptr<RecentCell> rowShowing(RecentViewController& list, const std::string& source) {
  for (const auto& cell : list.tableView()->visibleCells())
    if (const auto row = std::dynamic_pointer_cast<RecentCell>(cell); row && row->avatarSource() == source)
      return row;
  return nullptr;
}

class MainPageShell : public SignedInShell {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SignedInShell::SetUp());
    // As main does once the sign-in answers: the signed-in shell takes the launch shell's place.
    KQPAppStartup::showMainPage();
    ui->settle();
  }

  // Lets what the screen asked for arrive; bounded in real time, so that a busy machine's slow
  // answers still come in.
  bool eventually(const std::function<bool()>& done) { return waitFor(done, std::chrono::seconds(30)); }

  // Whether a visible view shows exactly the text.
  bool shows(const std::string& text) const {
    return ui->describe().find("\"" + text + "\"") != std::string::npos;
  }
  bool stackHas(const std::string& controllerClass) const {
    return stack().find(controllerClass) != std::string::npos;
  }
  std::shared_ptr<RecentViewController> chatList() const {
    const auto tab = selectedTab();
    return tab ? std::dynamic_pointer_cast<RecentViewController>(tab->topViewController()) : nullptr;
  }

  // Taps the row of the chat list whose avatar follows `source` and waits for its chat.
  ::testing::AssertionResult openChat(const std::string& source) {
    const auto list = chatList();
    if (!list || !eventually([&] { return rowShowing(*list, source) != nullptr; }))
      return ::testing::AssertionFailure() << "no row of " << source << "\n" << ui->describe();
    if (!ui->tap(rowShowing(*list, source))) return ::testing::AssertionFailure() << ui->lastFailure();
    if (!eventually([&] {
          return std::dynamic_pointer_cast<MessageViewController>(selectedTab()->topViewController()) !=
                 nullptr;
        }))
      return ::testing::AssertionFailure() << "the chat did not open\n" << stack();
    return ::testing::AssertionSuccess();
  }
};
