#include "uikit/QYVLoadFailureView.h"

#include "platform/ui/Button.h"
#include "platform/ui/FailureSaidInPlace.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LoadAgainWhenBack.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "uikit/QYVNotices.h"

QYVLoadFailureView::QYVLoadFailureView(double width, const std::string& message,
                                       const std::string& retryTitle, const Style& style)
    : plat::View(plat::Rect{0, 0, width, kHeight}) {
  setBackgroundColor(plat::Color::clearColor());
  messageLabel_ = std::make_shared<plat::Label>(plat::Rect{10, 30, width - 20, 40});
  messageLabel_->setTextAlignment(plat::TextAlignment::Center);
  messageLabel_->setBackgroundColor(plat::Color::clearColor());
  messageLabel_->setNumberOfLines(2);
  messageLabel_->setText(message);
  if (style.textColor) messageLabel_->setTextColor(*style.textColor);
  addSubview(messageLabel_);
  retryButton_ = std::make_shared<plat::Button>(plat::Rect{(width - 120) / 2, 80, 120, 36});
  retryButton_->setTitle(retryTitle);
  // A module that gives no colour still gets a button one can see: a plain button's title is
  // white and its border clear, so on a light page only a tap would find it.
  const plat::Color button = style.buttonColor.value_or(kDefaultButtonColor);
  retryButton_->setTitleColor(button);
  retryButton_->layer().setBorderColor(button);
  retryButton_->layer().setBorderWidth(1);
  retryButton_->layer().setCornerRadius(4);
  addSubview(retryButton_);
}

QYVLoadFailureView::~QYVLoadFailureView() = default;

std::shared_ptr<QYVLoadFailureView> QYVLoadFailureView::make(plat::View& list, const std::string& message,
                                                             const std::string& retryTitle,
                                                             const Style& style,
                                                             std::function<void()> retry) {
  removeFrom(list);
  auto view = std::make_shared<QYVLoadFailureView>(list.bounds().width(), message, retryTitle, style);
  view->retry_ = std::move(retry);
  view->retryButton_->addTarget(
      [weak = std::weak_ptr<QYVLoadFailureView>(view)](plat::Control&) {
        // The call may take the view (and this button) away from the list: both stay until it ends.
        if (const auto shown = weak.lock(); shown && shown->retry_) {
          const auto retry = shown->retry_;
          retry();
        }
      },
      plat::kTouchUpInside);
  // What it says, it says in place: a notice of the same failure over it says nothing more.
  plat::FailureSaidInPlace::say(view);
  view->loadAgain_ = std::make_unique<plat::LoadAgainWhenBack>();
  view->loadAgain_->failed(
      [weak = std::weak_ptr<QYVLoadFailureView>(view)] {
        // Only a list still saying it failed loads again.
        if (const auto shown = weak.lock(); shown && shown->superview() && shown->retry_) {
          const auto retry = shown->retry_;
          retry();
        }
      },
      view);
  return view;
}

std::shared_ptr<QYVLoadFailureView> QYVLoadFailureView::showUnder(plat::View& list,
                                                                  const std::string& message,
                                                                  const std::string& retryTitle,
                                                                  const Style& style,
                                                                  std::function<void()> retry) {
  auto view = make(list, message, retryTitle, style, std::move(retry));
  if (auto* table = dynamic_cast<plat::TableView*>(&list))
    table->setTableFooterView(view);
  else
    list.addSubview(view);
  // The list says why now: a toast of the same words over it would say it twice, and offline a
  // notice of the failure over its page too.
  qyv_notices::hideHudsSaying(list.window(), message);
  if (const auto* window = list.window()) plat::ProgressHUD::noticesGoWhereAFailureIsSaid(*window);
  return view;
}

std::shared_ptr<QYVLoadFailureView> QYVLoadFailureView::showAbove(plat::TableView& table,
                                                                  const std::string& message,
                                                                  const std::string& retryTitle,
                                                                  const Style& style,
                                                                  std::function<void()> retry) {
  auto view = make(table, message, retryTitle, style, std::move(retry));
  table.setTableHeaderView(view);
  qyv_notices::hideHudsSaying(table.window(), message);
  if (const auto* window = table.window()) plat::ProgressHUD::noticesGoWhereAFailureIsSaid(*window);
  return view;
}

void QYVLoadFailureView::removeFrom(plat::View& list) {
  const auto shown = shownIn(list);
  if (!shown) return;
  if (shown->loadAgain_) shown->loadAgain_->cancel();
  auto* table = dynamic_cast<plat::TableView*>(&list);
  if (table && table->tableFooterView() == shown)
    table->setTableFooterView(nullptr);
  else if (table && table->tableHeaderView() == shown)
    table->setTableHeaderView(nullptr);
  else
    shown->removeFromSuperview();
}

std::shared_ptr<QYVLoadFailureView> QYVLoadFailureView::shownIn(const plat::View& list) {
  if (const auto* table = dynamic_cast<const plat::TableView*>(&list)) {
    if (auto footer = std::dynamic_pointer_cast<QYVLoadFailureView>(table->tableFooterView())) return footer;
    if (auto header = std::dynamic_pointer_cast<QYVLoadFailureView>(table->tableHeaderView())) return header;
  }
  for (const auto& sub : list.subviews())
    if (auto shown = std::dynamic_pointer_cast<QYVLoadFailureView>(sub)) return shown;
  return nullptr;
}
