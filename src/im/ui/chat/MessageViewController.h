#pragma once
// The chat page of every kind of conversation (person, system messages, public account, group).
// The page owns the row array and the message table, the font pinch, the falling-images effect
// and the phone button; all other behaviour comes from the decorator chain and the cell-handler
// chain its factory assembles for the conversation's kind. Screens obtain the page only through
// controllerWithConversation().

#include <memory>
#include <optional>
#include <string>

#include "im/ui/cells/IMImagesFalling.h"
#include "im/ui/chat/CellHandler.h"
#include "im/ui/chat/IMTimeTipCell.h"
#include "im/ui/chat/MessageDecorator.h"
#include "im/ui/shell/IMTimeText.h"
#include "platform/base/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class IMSConversation;

class MessageViewController : public plat::ViewController,
                              public plat::TableViewDataSource,
                              public plat::TableViewDelegate,
                              public plat::AlertViewDelegate {
 public:
  static constexpr const char* kFontSizeNotification = "IM_FONT_SIZE_NOTIFICATION";
  static constexpr const char* kFileTransferUid = "281474976720003";
  static constexpr long kCallAlertTag = 1001;
  static constexpr double kRecalledRowHeight = 45;

  // The page for the conversation's kind, fully assembled; nothing for a kind it does not serve.
  static std::shared_ptr<MessageViewController> controllerWithConversation(
      const std::shared_ptr<IMSConversation>& conversation, const plat::Value& customQuickReplyList = {});
  static std::shared_ptr<MessageViewController> createP2PChatControllerWithConversation(
      const std::shared_ptr<IMSConversation>& conversation, const plat::Value& customQuickReplyList);
  static std::shared_ptr<MessageViewController> createSystemChatControllerWithConversation(
      const std::shared_ptr<IMSConversation>& conversation);
  static std::shared_ptr<MessageViewController> createPSPChatControllerWithConversation(
      const std::shared_ptr<IMSConversation>& conversation);
  static std::shared_ptr<MessageViewController> createGRPChatControllerWithConversation(
      const std::shared_ptr<IMSConversation>& conversation, const plat::Value& customQuickReplyList);
  // Makes the IM component open this page wherever it opens a chat, and build the keyword
  // table at sign-in.
  static void registerScreens();

  MessageViewController() = default;
  ~MessageViewController() override;
  std::string className() const override { return "MessageViewController"; }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  static const plat::SelectorTable& classSelectors();

  // Rows, top to bottom; changed only on the main thread.
  IMChatRows arrChatMsg;
  bool needConfigSkin = false;
  // 1 on a group page: other people's rows then carry the sender's name line.
  unsigned long contentType = 0;
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  // Puts the list between the top bars and the given margin at the page's bottom.
  void layOutTableAbove(double bottomMargin);
  plat::ViewPtr lastUnReadContainerView;
  const std::shared_ptr<CellHandler>& cellHandler() const { return cellHandler_; }
  void setCellHandler(std::shared_ptr<CellHandler> head) { cellHandler_ = std::move(head); }
  const std::shared_ptr<MessageDecorator>& imDecoratorController() const { return imDecoratorController_; }
  void setImDecoratorController(std::shared_ptr<MessageDecorator> head) {
    imDecoratorController_ = std::move(head);
  }
  const std::optional<std::string>& phone() const { return phone_; }
  // Remembers the number; the first number also adds the phone button.
  void setPhone(const std::string& phone);
  // Created on the first effect.
  const std::shared_ptr<IMImagesFalling>& imagesFalling() const { return imagesFalling_; }

  // Whether the text starts a chat effect; the effect then starts on the main queue. Any thread.
  bool checkMsgEffect(const std::string& text);
  // One step of the chat font offset (0 to 5), stored and announced.
  void zoomFontSize(bool bigger);
  void pinchAction(plat::PinchGestureRecognizer& gesture);
  void callButtonClick();
  void core_leftButtonClick();
  void rightHeaderButtonClick();

  // View life cycle.
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void removeFromParentViewController();
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }

  // Table.
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(plat::ScrollView& scrollView, bool decelerate) override;
  void scrollViewDidScrollToTop(plat::ScrollView& scrollView) override;

  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

 private:
  std::shared_ptr<MessageViewController> self();
  double messageRowHeight(const IMSMessage::Ptr& message);

  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<CellHandler> cellHandler_;
  std::shared_ptr<MessageDecorator> imDecoratorController_;
  std::optional<std::string> phone_;
  std::shared_ptr<IMImagesFalling> imagesFalling_;
  std::shared_ptr<plat::AlertView> callAlert_;
};
