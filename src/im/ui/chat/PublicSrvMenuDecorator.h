#pragma once
// The input area of a public-account chat. It keeps everything of the chat input and, when the
// account defines a menu, shows the account's menu bar in place of the input bar: top-level
// buttons, sub-menus in pop-tip bubbles, a keyboard button that switches to the input bar (whose
// hide button switches back), and what an item does (open its address, or send the account a
// click event with a short waiting hint, which goes when the account answers or the event fails
// to go, and after kWaitingSeconds at most). Texts go out whole, with no typing notices.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "im/ui/chat/ChatInputDecorator.h"
#include "im/ui/common/PublicAccountMenuInfo.h"
#include "platform/ui/Button.h"

class PublicSrvMenuDecorator : public ChatInputDecorator {
 public:
  static constexpr double kMenuHeight = 44;
  static constexpr double kKeyboardButtonWidth = 42;
  static constexpr double kSubMenuRowHeight = 44;
  static constexpr double kWaitingSeconds = 2;
  static constexpr const char* kPageName = "PublicSrvMenuDecorator";

  PublicSrvMenuDecorator(std::shared_ptr<MessageStrategy> strategy, std::optional<IMSOfficialAccount> account,
                         std::shared_ptr<IMSConversation> conversation);
  ~PublicSrvMenuDecorator() override;
  std::string className() const override { return "PublicSrvMenuDecorator"; }

  std::optional<IMSOfficialAccount> officialAccount;
  const std::vector<PublicAccountMenuInfo>& menuArray() const { return menuArray_; }
  const plat::ViewPtr& menuView() const { return menuView_; }
  const plat::ViewPtr& waitingView() const { return waitingView_; }
  const std::vector<plat::ButtonPtr>& menuButtons() const { return menuButtons_; }
  const plat::ButtonPtr& keyboardButton() const { return keyboardButton_; }
  const plat::ButtonPtr& currentSelectMenuBtn() const { return currentSelectMenuBtn_; }
  long currentSelectMenuIndex() const { return currentSelectMenuIndex_; }
  const std::vector<std::shared_ptr<plat::PopTipView>>& visiblePopTipViews() const {
    return visiblePopTipViews_;
  }
  double currentTopOffset() const { return currentTopOffset_; }
  const std::shared_ptr<plat::TableView>& subMenuTable() const { return subMenuTable_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void leftHeaderButtonClick() override;
  bool gestureRecognizerShouldBegin(plat::GestureRecognizer& recognizer) override;
  void handleSingleFingerEvent() override;
  void chatInputViewTopChange(double difference) override;
  void chatInputViewSendMsg(const std::string& message) override;
  void chatInputMessageDidChanged(const std::string& text) override;
  void onClickHideButton(plat::Button& button) override;
  void popTipViewWasDismissedByUser(plat::PopTipView& view) override;

  // Shows the menu of the document (its "buttons").
  void loadMenu(const plat::Value& menu);
  void createMenuPanel();
  void initMenuView();
  void switchChatInput();
  void menuBtnClicked(const plat::ButtonPtr& button);
  long indexOfMenuBtnClicked(const plat::Button& button) const;
  double widthOfSubMenuTableView(const PublicAccountMenuInfo& item) const;
  void processClickMenu(const PublicAccountMenuInfo& item);
  void dismissAllPopTipViews();
  // The account answered the tap, or the event failed to go: the waiting hint goes.
  void hideWaitingHint();

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  class AnswerWatch;
  std::shared_ptr<PublicSrvMenuDecorator> menuSelf() {
    return std::static_pointer_cast<PublicSrvMenuDecorator>(shared_from_this());
  }
  const PublicAccountMenuInfo* currentItem() const;

  std::vector<PublicAccountMenuInfo> menuArray_;
  plat::ViewPtr menuView_;
  plat::ViewPtr waitingView_;
  std::vector<plat::ButtonPtr> menuButtons_;
  plat::ButtonPtr keyboardButton_;
  plat::ButtonPtr currentSelectMenuBtn_;
  long currentSelectMenuIndex_ = -1;
  std::vector<std::shared_ptr<plat::PopTipView>> visiblePopTipViews_;
  double currentTopOffset_ = 0;
  std::shared_ptr<plat::TableView> subMenuTable_;
  // Hears the conversation from the first tap on; each tap's hint has its own number so that an
  // earlier tap's time-out leaves a later hint alone.
  std::shared_ptr<AnswerWatch> answerWatch_;
  std::uint64_t waitingTap_ = 0;
};
