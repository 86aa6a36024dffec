#include "usercenter/ui/UCCResetPasswordViewController.h"

#include "platform/ui/Shared.h"
#include "platform/ui/Window.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/ui/UCCColor.h"
#include "usercenter/ui/UCCPageKit.h"
#include "usercenter/ui/UCComponent.h"
#include "usercenter/ui/UCComponentConst.h"
#include "usercenter/ui/UCComponentHelper.h"
#include "usercenter/ui/UCTextValidator.h"

namespace kit = UCCPageKit;

UCCResetPasswordViewController::~UCCResetPasswordViewController() {
  // The busy HUD sits on the key window: it must not outlive the page.
  if (hud_) hud_->removeFromSuperview();
}

std::optional<std::string> UCCResetPasswordViewController::orgName() {
  const auto component = UCComponentHelper::uccomponent();
  if (!component) return std::nullopt;
  const plat::Value org = component->getProperty(UCCPropertyOrgKey);
  return org.isString() ? std::optional(org.stringValue()) : std::nullopt;
}

void UCCResetPasswordViewController::viewDidLoad() {
  UCCBaseViewController::viewDidLoad();
  navigationItem().setTitle(UCCLocalizedString("UCCResertPasswordViewController_find_password"));
  const std::weak_ptr<UCCResetPasswordViewController> weak = plat::shared(this);
  kit::setBackButton(*this, [weak] {
    if (const auto page = weak.lock()) page->doBack();
  });
  buildContent();
}

void UCCResetPasswordViewController::viewWillLayoutSubviews() {
  UCCBaseViewController::viewWillLayoutSubviews();
  if (contentView_) contentView_->setFrame(kit::contentFrame(*this));
}

void UCCResetPasswordViewController::buildContent() {
  contentView_ = std::make_shared<plat::View>(kit::contentFrame(*this));
  view()->addSubview(contentView_);
  const auto root = contentView_;
  const double w = root->bounds().width();
  const auto add = [&](const plat::ViewPtr& v) {
    root->addSubview(v);
    return v;
  };
  const auto panel = add(std::make_shared<plat::View>(plat::Rect{0, 9, w, 188}));
  panel->setBackgroundColor(UCCColor::colorWithKey("UCCResetPasswordViewContentViewBackgroundColor"));
  const double line1 = add(kit::line(9, w))->frame().maxY();

  const std::weak_ptr<UCCResetPasswordViewController> weak = plat::shared(this);
  const auto rows = kit::codeRows(add, line1, w, "UCCResertPasswordViewController_", [weak] {
    if (const auto page = weak.lock()) page->sendVerification();
  });
  phoneNumberTextField_ = rows.phone;
  SMSVerificationTextField_ = rows.code;
  sendVerificationBtn_ = rows.send;
  const double line3 = rows.bottom;

  const auto first =
      kit::label({14, line3, 60, kit::kRowHeight}, "UCCResertPasswordViewController_set_password");
  add(first);
  passwordTextField_ = kit::field({first->frame().maxX() + 31, line3, 200, kit::kRowHeight},
                                  "UCCResertPasswordViewController_input_password");
  passwordTextField_->setSecureTextEntry(true);
  add(passwordTextField_);
  const double line4 = add(kit::line(line3 + kit::kRowHeight, w))->frame().maxY();

  const auto second =
      kit::label({14, line4, 60, kit::kRowHeight}, "UCCResertPasswordViewController_check_password");
  add(second);
  confirmPasswordTextField_ = kit::field({second->frame().maxX() + 31, line4, 200, kit::kRowHeight},
                                         "UCCResertPasswordViewController_input_password_again");
  confirmPasswordTextField_->setSecureTextEntry(true);
  add(confirmPasswordTextField_);
  const double line5 = add(kit::line(line4 + kit::kRowHeight, w))->frame().maxY();

  commitBtn_ = kit::commitButton(
      {(w - kit::kCommitWidth) / 2, line5 + 24, kit::kCommitWidth, kit::kCommitHeight},
      "UCCResertPasswordViewController_commit", "UCCResetPasswordViewCommitBtnNormalTitleColor",
      "UCCResetPasswordViewCommitBtnHighlightedTitleColor");
  commitBtn_->setEnabled(false);
  commitBtn_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->finishChangePassword();
      },
      plat::kTouchUpInside);
  add(commitBtn_);

  const auto self = plat::shared(this);
  for (const auto& one :
       {phoneNumberTextField_, SMSVerificationTextField_, passwordTextField_, confirmPasswordTextField_})
    one->setDelegate(std::static_pointer_cast<plat::TextFieldDelegate>(self));
}

void UCCResetPasswordViewController::touchesBegan(const plat::TouchSet& touches, const plat::Event& event) {
  UCCBaseViewController::touchesBegan(touches, event);
  view()->endEditing(true);
}

bool UCCResetPasswordViewController::shouldChangeCharacters(plat::TextField& field, plat::Range range,
                                                            const std::string& replacement) {
  commitBtn_->setEnabled(kit::allFilled(
      {phoneNumberTextField_, SMSVerificationTextField_, passwordTextField_, confirmPasswordTextField_},
      &field, plat::replaceRange(field.text(), range, replacement)));
  return true;
}

bool UCCResetPasswordViewController::textFieldShouldClear(plat::TextField&) {
  commitBtn_->setEnabled(false);
  return true;
}

void UCCResetPasswordViewController::doBack() {
  view()->endEditing(true);
  dismissViewController(true);
}

void UCCResetPasswordViewController::showHUDWithStatus(const std::string& status) {
  kit::showNotice(view(), status);
}

void UCCResetPasswordViewController::sendVerification() {
  const std::string mobile = phoneNumberTextField_->text();
  if (mobile.empty()) {
    kit::showNoticeOnKeyWindow(UCCLocalizedString("UCCResertPasswordViewController_empty_phoneNumber"));
    return;
  }
  const std::optional<std::string> org = orgName();
  kit::inBackground<UCCResetPasswordViewController, plat::Error>(
      plat::shared(this),
      [mobile, org] {
        plat::Error error;
        UCManager::sendSMSCodeToUser(mobile, kSMSOperationType, org, &error);
        return error;
      },
      [](UCCResetPasswordViewController& page, const plat::Error& error) {
        if (error) {
          kit::showNoticeOnKeyWindow(UCComponentHelper::parseError(error));
          return;
        }
        page.sendVerificationBtn_->startWithSecond(kCountDownSeconds);
      });
}

void UCCResetPasswordViewController::finishChangePassword() {
  view()->endEditing(true);
  const std::string password = passwordTextField_->text();
  if (!UCTextValidator::showHUDWithPasswordCheckResult(UCTextValidator::checkPassword(password))) return;
  if (password != confirmPasswordTextField_->text()) {
    kit::showNoticeOnKeyWindow(UCCLocalizedString("UCCResertPasswordViewController_password_not_match"));
    return;
  }
  if (const auto window = plat::Window::keyWindow())
    kit::showBusy(hud_, window, UCCLocalizedString("UCCResertPasswordViewController_resertting_password"));
  const std::string mobile = phoneNumberTextField_->text();
  const std::string code = SMSVerificationTextField_->text();
  const std::optional<std::string> org = orgName();
  kit::inBackground<UCCResetPasswordViewController, plat::Error>(
      plat::shared(this),
      [password, mobile, code, org] {
        plat::Error error;
        UCManager::resetPassword(password, mobile, code, org, &error);
        return error;
      },
      [](UCCResetPasswordViewController& page, const plat::Error& error) {
        if (page.hud_) page.hud_->hide(true);
        if (error) {
          page.showHUDWithStatus(UCComponentHelper::parseError(error));
          return;
        }
        page.view()->endEditing(true);
        // The page leaves a second later: the words stay on the window, over the login page.
        kit::showNoticeOnKeyWindow(
            UCCLocalizedString("UCCResertPasswordViewController_reset_password_success"));
        const std::weak_ptr<UCCResetPasswordViewController> weak = plat::shared(&page);
        plat::DispatchQueue::main()->after(std::chrono::seconds(static_cast<int>(kDismissDelay)), [weak] {
          if (const auto alive = weak.lock()) alive->dismissViewController(true);
        });
      });
}
