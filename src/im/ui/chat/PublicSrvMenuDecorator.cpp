#include "im/ui/chat/PublicSrvMenuDecorator.h"

PublicSrvMenuDecorator::PublicSrvMenuDecorator(std::shared_ptr<MessageStrategy> strategy,
                                               std::optional<IMSOfficialAccount> account,
                                               std::shared_ptr<IMSConversation> conversation)
    : ChatInputDecorator(std::move(strategy), std::move(conversation)), officialAccount(std::move(account)) {}
PublicSrvMenuDecorator::~PublicSrvMenuDecorator() = default;
void PublicSrvMenuDecorator::viewDidLoad() {
  ChatInputDecorator::viewDidLoad();
}
void PublicSrvMenuDecorator::viewWillAppear(bool a) {
  ChatInputDecorator::viewWillAppear(a);
}
void PublicSrvMenuDecorator::viewWillDisappear(bool a) {
  ChatInputDecorator::viewWillDisappear(a);
}
void PublicSrvMenuDecorator::leftHeaderButtonClick() {}
bool PublicSrvMenuDecorator::gestureRecognizerShouldBegin(plat::GestureRecognizer& r) {
  return ChatInputDecorator::gestureRecognizerShouldBegin(r);
}
void PublicSrvMenuDecorator::handleSingleFingerEvent() {
  ChatInputDecorator::handleSingleFingerEvent();
}
void PublicSrvMenuDecorator::chatInputViewTopChange(double d) {
  ChatInputDecorator::chatInputViewTopChange(d);
}
void PublicSrvMenuDecorator::chatInputViewSendMsg(const std::string& m) {
  ChatInputDecorator::chatInputViewSendMsg(m);
}
void PublicSrvMenuDecorator::chatInputMessageDidChanged(const std::string& t) {
  sendMsgText_ = t;
}
void PublicSrvMenuDecorator::onClickHideButton(plat::Button&) {}
void PublicSrvMenuDecorator::popTipViewWasDismissedByUser(plat::PopTipView& v) {
  ChatInputDecorator::popTipViewWasDismissedByUser(v);
}
long PublicSrvMenuDecorator::numberOfRows(plat::TableView& t, long s) {
  return ChatInputDecorator::numberOfRows(t, s);
}
plat::TableViewCellPtr PublicSrvMenuDecorator::cellForRow(plat::TableView& t, plat::IndexPath i) {
  return ChatInputDecorator::cellForRow(t, i);
}
std::optional<double> PublicSrvMenuDecorator::heightForRow(plat::TableView& t, plat::IndexPath i) {
  return ChatInputDecorator::heightForRow(t, i);
}
void PublicSrvMenuDecorator::didSelectRow(plat::TableView& t, plat::IndexPath i) {
  ChatInputDecorator::didSelectRow(t, i);
}
