#include "usercenter/ui/UCCRegisterViewController.h"

#include <algorithm>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "platform/ui/Touch.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/ui/UCCColor.h"
#include "usercenter/ui/UCCPageKit.h"
#include "usercenter/ui/UCCRegisterForInfoViewController.h"
#include "usercenter/ui/UCComponent.h"
#include "usercenter/ui/UCComponentConst.h"
#include "usercenter/ui/UCComponentHelper.h"
#include "usercenter/ui/UCTextValidator.h"

namespace kit = UCCPageKit;

UCCRegisterViewController::~UCCRegisterViewController() {
  removeObserverForUIKeyboard();
}

std::shared_ptr<UCComponent> UCCRegisterViewController::uccomponent() {
  return UCComponentHelper::uccomponent();
}

std::optional<std::string> UCCRegisterViewController::orgName() {
  const auto component = uccomponent();
  if (!component) return std::nullopt;
  const plat::Value org = component->getProperty(UCCPropertyOrgKey);
  return org.isString() ? std::optional(org.stringValue()) : std::nullopt;
}

bool UCCRegisterViewController::enableNeedCompleteUserinfo() {
  const auto component = uccomponent();
  return component && component->getPropertyBool(UCCPropertyOpenNeedCompleteUserinfo, false);
}

void UCCRegisterViewController::viewDidLoad() {
  UCCBaseViewController::viewDidLoad();
  navigationItem().setTitle(UCCLocalizedString("UCCRegisterViewController_register"));
  const std::weak_ptr<UCCRegisterViewController> weak = plat::shared(this);
  kit::setBackButton(*this, [weak] {
    if (const auto page = weak.lock()) page->doBack();
  });

  const plat::Rect bounds = kit::contentFrame(*this);
  contentScrollView_ = std::make_shared<plat::ScrollView>(bounds);
  contentScrollView_->setShowsHorizontalScrollIndicator(false);
  contentScrollView_->setScrollEnabled(true);
  contentScrollView_->addSubview(
      std::make_shared<plat::View>(plat::Rect{0, 0, bounds.width(), bounds.height()}));
  view()->addSubview(contentScrollView_);
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  tap->addTarget([weak](plat::GestureRecognizer& recognizer) {
    if (const auto page = weak.lock()) page->tapGesture(recognizer);
  });
  tap->setCancelsTouchesInView(false);
  tap->setDelegate(std::static_pointer_cast<plat::GestureRecognizerDelegate>(plat::shared(this)));
  view()->addGestureRecognizer(tap);

  buildForm();
  addObserverForUIKeyboard();
}

void UCCRegisterViewController::setTextFieldStyle(plat::TextField& field) {
  kit::setTextFieldStyle(field);
}

void UCCRegisterViewController::buildForm() {
  const double w = view()->bounds().width();
  const auto add = [&](const plat::ViewPtr& v) {
    contentScrollView_->addSubview(v);
    return v;
  };
  const auto band = add(std::make_shared<plat::View>(plat::Rect{0, 9, w, 188}));
  band->setBackgroundColor(UCCColor::colorWithKey("UCCRegisterViewContentViewBackgroundColor"));
  const double line1 = add(kit::line(9, w))->frame().maxY();

  const std::weak_ptr<UCCRegisterViewController> weak = plat::shared(this);
  const auto rows = kit::codeRows(add, line1, w, "UCCRegisterViewController_", [weak] {
    if (const auto page = weak.lock()) page->sendVerification();
  });
  phoneNumberTextField_ = rows.phone;
  SMSVerificationTextField_ = rows.code;
  sendVerificationBtn_ = rows.send;
  const double line3 = rows.bottom;

  const auto first = kit::label({14, line3, 60, kit::kRowHeight}, "UCCRegisterViewController_set_password");
  add(first);
  passwordTextField_ = kit::field({first->frame().maxX() + 31, line3, 200, kit::kRowHeight},
                                  "UCCRegisterViewController_input_password");
  passwordTextField_->setSecureTextEntry(true);
  add(passwordTextField_);
  const double line4 = add(kit::line(first->frame().maxY(), w))->frame().maxY();

  const auto second =
      kit::label({14, line4, 60, kit::kRowHeight}, "UCCRegisterViewController_check_password");
  add(second);
  repeatPasswordTextField_ = kit::field({second->frame().maxX() + 31, line4, 200, kit::kRowHeight},
                                        "UCCRegisterViewController_input_password_again");
  repeatPasswordTextField_->setSecureTextEntry(true);
  add(repeatPasswordTextField_);
  const double line5 =
      add(kit::line(second->frame().maxY(), w, "UCCSegmentLastLineBackgroundColor"))->frame().maxY();

  commitBtn_ = kit::commitButton(
      {(w - kit::kCommitWidth) / 2, line5 + 24, kit::kCommitWidth, kit::kCommitHeight},
      enableNeedCompleteUserinfo() ? "UCCRegisterViewController_next_step"
                                   : "UCCRegisterViewController_commit",
      "UCCRegisterViewCommitButtonNormalTitleColor", "UCCRegisterViewCommitButtonHighlightedTitleColor");
  commitBtn_->setEnabled(false);
  commitBtn_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->registerUser();
      },
      plat::kTouchUpInside);
  add(commitBtn_);
  contentScrollView_->setContentSize({w, commitBtn_->frame().maxY()});

  const auto self = std::static_pointer_cast<plat::TextFieldDelegate>(plat::shared(this));
  for (const auto& one :
       {phoneNumberTextField_, SMSVerificationTextField_, passwordTextField_, repeatPasswordTextField_})
    one->setDelegate(self);
}

void UCCRegisterViewController::addObserverForUIKeyboard() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto self = plat::shared(this);
  const std::weak_ptr<UCCRegisterViewController> weak = self;
  center->addObserver(self, plat::kKeyboardWillShowNotification, [weak](const plat::Notification& n) {
    if (const auto page = weak.lock()) page->keybordWillShow(n);
  });
  center->addObserver(self, plat::kKeyboardWillHideNotification, [weak](const plat::Notification& n) {
    if (const auto page = weak.lock()) page->keybordWillHide(n);
  });
  observingKeyboard_ = true;
}

void UCCRegisterViewController::removeObserverForUIKeyboard() {
  if (!observingKeyboard_) return;
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  observingKeyboard_ = false;
}

void UCCRegisterViewController::keybordWillShow(const plat::Notification& notification) {
  const plat::Rect end = plat::rectValue(notification.userInfo[plat::kKeyboardFrameEndUserInfoKey]);
  plat::Rect frame = kit::contentFrame(*this);
  frame.size.height = std::max(0.0, frame.height() - end.height());
  contentScrollView_->setFrame(frame);
  keyboardShown_ = true;
}

void UCCRegisterViewController::keybordWillHide(const plat::Notification&) {
  contentScrollView_->setFrame(kit::contentFrame(*this));
  keyboardShown_ = false;
}

void UCCRegisterViewController::viewWillLayoutSubviews() {
  UCCBaseViewController::viewWillLayoutSubviews();
  // The keyboard's notices size the form while it is up.
  if (contentScrollView_ && !keyboardShown_) contentScrollView_->setFrame(kit::contentFrame(*this));
}

void UCCRegisterViewController::tapGesture(plat::GestureRecognizer&) {
  view()->endEditing(true);
}

bool UCCRegisterViewController::shouldChangeCharacters(plat::TextField& field, plat::Range range,
                                                       const std::string& replacement) {
  commitBtn_->setEnabled(kit::allFilled(
      {phoneNumberTextField_, SMSVerificationTextField_, passwordTextField_, repeatPasswordTextField_},
      &field, plat::replaceRange(field.text(), range, replacement)));
  return true;
}

bool UCCRegisterViewController::shouldReceiveTouch(plat::GestureRecognizer&, const plat::Touch& touch) {
  return !std::dynamic_pointer_cast<plat::Control>(touch.view());
}

bool UCCRegisterViewController::textFieldShouldClear(plat::TextField&) {
  commitBtn_->setEnabled(false);
  return true;
}

void UCCRegisterViewController::showNotice(const std::string& text) {
  kit::showNotice(view(), text);
}

void UCCRegisterViewController::doBack() {
  view()->endEditing(true);
  dismissViewController(true);
}

void UCCRegisterViewController::sendVerification() {
  view()->endEditing(true);
  const std::string mobile = phoneNumberTextField_->text();
  if (mobile.empty()) {
    showNotice(UCCLocalizedString("UCCRegisterViewController_empty_phoneNumber"));
    return;
  }
  const std::optional<std::string> org = orgName();
  kit::inBackground<UCCRegisterViewController, plat::Error>(
      plat::shared(this),
      [mobile, org] {
        plat::Error error;
        UCManager::sendSMSCodeToUser(mobile, kSMSOperationType, org, &error);
        return error;
      },
      [](UCCRegisterViewController& page, const plat::Error& error) {
        if (error) {
          page.showNotice(UCComponentHelper::parseError(error));
          return;
        }
        page.sendVerificationBtn_->startWithSecond(kCountDownSeconds);
      });
}

void UCCRegisterViewController::registerUser() {
  const std::string password = passwordTextField_->text();
  if (!UCTextValidator::showHUDWithPasswordCheckResult(UCTextValidator::checkPassword(password))) return;
  if (password != repeatPasswordTextField_->text()) {
    showNotice(UCCLocalizedString("UCCRegisterViewController_password_not_match"));
    return;
  }
  kit::showBusy(hud_, view(), UCCLocalizedString("UCCRegisterViewController_registering"));
  const std::string mobile = phoneNumberTextField_->text();
  const std::string code = SMSVerificationTextField_->text();
  const std::optional<std::string> org = orgName();
  kit::inBackground<UCCRegisterViewController, plat::Error>(
      plat::shared(this),
      [mobile, password, code, org] {
        plat::Error error;
        UCManager::registerUser(mobile, password, code, org, std::nullopt, &error);
        return error;
      },
      [mobile, password](UCCRegisterViewController& page, const plat::Error& error) {
        page.hud_->hide(true);
        if (error) {
          page.showNotice(UCComponentHelper::parseError(error));
          return;
        }
        if (enableNeedCompleteUserinfo()) {
          auto info = std::make_shared<UCCRegisterForInfoViewController>();
          info->setLoginName(mobile);
          info->setPassword(password);
          if (const auto navigation = page.navigationController()) navigation->pushViewController(info, true);
          return;
        }
        if (const auto delegate = page.delegate()) delegate->successRegisterWithPhoneNumber(mobile, password);
        page.view()->endEditing(true);
        page.dismissViewController(true);
      });
}
