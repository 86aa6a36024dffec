#include "usercenter/ui/UCCChangePasswordViewController.h"

#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/ui/UCCColor.h"
#include "usercenter/ui/UCCInitialPasswordMark.h"
#include "usercenter/ui/UCCPageKit.h"
#include "usercenter/ui/UCComponent.h"
#include "usercenter/ui/UCComponentConst.h"
#include "usercenter/ui/UCComponentHelper.h"
#include "usercenter/ui/UCTextValidator.h"

namespace kit = UCCPageKit;
using plat::Value;

namespace {

struct ChangeOutcome {
  bool changed = false;
  plat::Error error;
};

}  // namespace

UCCChangePasswordViewController::UCCChangePasswordViewController(std::uint64_t type) : type_(type) {}

void UCCChangePasswordViewController::registerAsChangePasswordPage() {
  UCComponent::Pages pages = UCComponent::pages();
  pages.changePassword = [](int type) -> plat::ViewControllerPtr {
    return std::make_shared<UCCChangePasswordViewController>(static_cast<std::uint64_t>(type));
  };
  UCComponent::setPages(std::move(pages));
}

void UCCChangePasswordViewController::viewDidLoad() {
  UCCBaseViewController::viewDidLoad();
  const std::weak_ptr<UCCChangePasswordViewController> weak = plat::shared(this);
  if (type_ == kTypeInitialPassword) {
    navigationItem().setTitle(UCCLocalizedString("UCCChangePasswordViewController_initial_navigation_title"));
    navigationItem().setHidesBackButton(true);
  } else {
    navigationItem().setTitle(UCCLocalizedString("UCCChangePasswordViewController_normal_navigation_title"));
    kit::setBackButton(*this, [weak] {
      if (const auto page = weak.lock()) page->backButtonDidCliekced();
    });
  }

  contentView_ = std::make_shared<plat::View>();
  contentView_->setBackgroundColor(UCCColor::colorWithKey("UCCChangePasswordViewBackgroundColor"));
  view()->addSubview(contentView_);
  if (type_ == kTypeInitialPassword) {
    aboutLabel_ = std::make_shared<plat::Label>(
        plat::Rect{}, UCCLocalizedString("UCCChangePasswordViewController_change_initial_password_inform"));
    aboutLabel_->setNumberOfLines(0);
    aboutLabel_->setFont(plat::Font::systemFont(13));
    if (const auto color = UCCColor::colorWithKey("UCCChangePasswordViewAboutLabelColor"))
      aboutLabel_->setTextColor(*color);
    contentView_->addSubview(aboutLabel_);
  }
  const auto makeField = [&](const char* placeholderKey) {
    auto field = std::make_shared<UCCTextField>();
    field->setPlaceholder(UCCLocalizedString(placeholderKey));
    configureTextField(*field);
    contentView_->addSubview(field);
    return field;
  };
  oldPasswordField_ = makeField("UCCChangePasswordViewController_original_password_field_placeholder");
  oldPasswordField_->setIsFirstField(true);
  passwordField_ = makeField("UCCChangePasswordViewController_new_password_field_placeholder");
  repeatPasswordField_ = makeField("UCCChangePasswordViewController_repeat_password_field_placehodler");

  confirmButton_ = kit::commitButton({}, "UCCChangePasswordViewController_change_password_button_title",
                                     "UCCChangePasswordViewconfirmButtonNormalTitleColor",
                                     "UCCChangePasswordViewconfirmButtonHighlightedTitleColor");
  confirmButton_->setEnabled(false);
  confirmButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->confirmButtonDidClicked();
      },
      plat::kTouchUpInside);
  contentView_->addSubview(confirmButton_);
  layoutForm();
}

void UCCChangePasswordViewController::configureTextField(plat::TextField& field) {
  field.setDelegate(std::static_pointer_cast<plat::TextFieldDelegate>(plat::shared(this)));
  field.setBackgroundColor(UCCColor::colorWithKey("UCCTextFieldBackgroundColor"));
  kit::setTextFieldStyle(field, 15);
  field.setSecureTextEntry(true);
  const std::weak_ptr<UCCChangePasswordViewController> weak = plat::shared(this);
  field.addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->textFieldDidChange();
      },
      plat::kEditingChanged);
}

void UCCChangePasswordViewController::viewWillLayoutSubviews() {
  UCCBaseViewController::viewWillLayoutSubviews();
  if (contentView_) layoutForm();
}

// The constraints of the form: the content fills the page; the label 15 in from the top and the
// sides; the fields full width and 45 high, one under the other; the button 15 below and in.
void UCCChangePasswordViewController::layoutForm() {
  const plat::Rect content = kit::contentFrame(*this);
  const double w = content.width();
  contentView_->setFrame(content);
  double y = 0;
  if (aboutLabel_) {
    const double width = w - 2 * kMargin;
    const plat::Size fits = aboutLabel_->sizeThatFits({width, 0});
    aboutLabel_->setFrame({kMargin, kMargin, width, fits.height});
    y = aboutLabel_->frame().maxY();
  }
  y += kMargin;
  for (const auto& field : {oldPasswordField_, passwordField_, repeatPasswordField_}) {
    field->setFrame({0, y, w, kFieldHeight});
    y += kFieldHeight;
  }
  confirmButton_->setFrame({kMargin, y + kMargin, w - 2 * kMargin, kButtonHeight});
}

void UCCChangePasswordViewController::viewDidDisappear(bool animated) {
  UCCBaseViewController::viewDidDisappear(animated);
  for (const auto& field : {oldPasswordField_, passwordField_, repeatPasswordField_})
    if (field) field->setText("");
}

void UCCChangePasswordViewController::touchesBegan(const plat::TouchSet& touches, const plat::Event& event) {
  UCCBaseViewController::touchesBegan(touches, event);
  view()->endEditing(true);
}

bool UCCChangePasswordViewController::checkTextFieldText(const plat::TextField& field) {
  return !field.text().empty();
}

void UCCChangePasswordViewController::textFieldDidChange() {
  confirmButton_->setEnabled(checkTextFieldText(*oldPasswordField_) && checkTextFieldText(*passwordField_) &&
                             checkTextFieldText(*repeatPasswordField_));
}

bool UCCChangePasswordViewController::textFieldShouldClear(plat::TextField&) {
  confirmButton_->setEnabled(false);
  return true;
}

std::shared_ptr<plat::ProgressHUD> UCCChangePasswordViewController::showHUDWithStatus(
    const std::string& status) {
  return kit::showNotice(view(), status, kNoticeSeconds);
}

void UCCChangePasswordViewController::backButtonDidCliekced() {
  view()->endEditing(true);
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void UCCChangePasswordViewController::confirmButtonDidClicked() {
  view()->endEditing(true);
  const std::string oldPassword = oldPasswordField_->text();
  const std::string newPassword = passwordField_->text();
  if (newPassword != repeatPasswordField_->text()) {
    showHUDWithStatus(
        UCCLocalizedString("UCCChangePasswordViewController_new_password_and_repear_password_not_same"));
    return;
  }
  if (newPassword == oldPassword) {
    showHUDWithStatus(UCCLocalizedString("UC/PASSWORD_SAME"));
    return;
  }
  if (!UCTextValidator::showHUDWithPasswordCheckResult(UCTextValidator::checkPassword(newPassword))) return;
  view()->endEditing(true);
  kit::showBusy(hud_, view(), "");
  const std::string account = UCManager::recentLoginAccount();
  kit::inBackground<UCCChangePasswordViewController, ChangeOutcome>(
      plat::shared(this),
      [oldPassword, newPassword] {
        ChangeOutcome outcome;
        const auto current = UCManager::getCurrentUser();
        if (!current) {
          outcome.error = plat::Error::withDescription("UCErrorDomain", 401, "no signed-in user");
          return outcome;
        }
        outcome.changed = current->updatePassword(oldPassword, newPassword, &outcome.error);
        return outcome;
      },
      [account, newPassword](UCCChangePasswordViewController& page, const ChangeOutcome& outcome) {
        // A refusal without an error (a blank old password is not even sent) is no change.
        if (outcome.error || !outcome.changed) {
          page.hud_->hide(true);
          page.showHUDWithStatus(
              outcome.error ? UCComponentHelper::parseError(outcome.error)
                            : UCCLocalizedString("UCCChangePasswordViewController_change_password_failure"));
          return;
        }
        page.passwordChanged(account, newPassword);
      });
}

void UCCChangePasswordViewController::passwordChanged(const std::string& account,
                                                      const std::string& newPassword) {
  // An outside platform's session has no password sign-in to redo; its token stays valid.
  if (UCManager::isThirdpartyLogin()) {
    finishSuccess();
    return;
  }
  const std::weak_ptr<UCCChangePasswordViewController> weak = plat::shared(this);
  UCManager::login(
      UCComponentHelper::fullLoginName(account), newPassword,
      [weak](const std::shared_ptr<UCCurrentUser>&) {
        if (const auto page = weak.lock()) page->finishSuccess();
      },
      [weak](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        // A sign-out or another sign-in asked meanwhile took over: signing out now would end
        // that one's session.
        if (UCManager::isSupersededSignIn(error)) {
          if (page->hud_) page->hud_->hide(false);
          return;
        }
        page->signInFailed();
      });
}

void UCCChangePasswordViewController::finishSuccess() {
  if (type_ == kTypeInitialPassword) {
    clearInitialPasswordMark();
    return;
  }
  hud_->hide(true);
  const auto keep = plat::shared(this);
  showHUDWithStatus(UCCLocalizedString("UCCChangePasswordViewController_change_password_success"))
      ->setCompletionBlock([keep] {
        if (const auto navigation = keep->navigationController()) navigation->popViewController(true);
      });
}

void UCCChangePasswordViewController::clearInitialPasswordMark() {
  const std::weak_ptr<UCCChangePasswordViewController> weak = plat::shared(this);
  plat::DispatchQueue::global()->async([weak] {
    // A refused clearing is owed and tried again at the next sign-in; the user is told that the
    // change itself is done.
    bool cleared = true;
    if (const auto current = UCManager::getCurrentUser()) cleared = UCCInitialPasswordMark::clear(*current);
    plat::DispatchQueue::main()->after(
        std::chrono::seconds(static_cast<int>(kMarkClearedDelay)), [weak, cleared] {
          const auto page = weak.lock();
          if (!page) return;
          page->hud_->hide(true);
          const auto keep = page;
          page->showHUDWithStatus(UCCLocalizedString(cleared ? kSuccessKey : kSuccessMarkKeptKey))
              ->setCompletionBlock([keep] { keep->dismissViewController(true); });
        });
  });
}

void UCCChangePasswordViewController::signInFailed() {
  // The page is left behind: nothing of it stays on screen.
  hud_->hide(false);
  const auto container = KQPWendel::instance();
  container->goPage(Value(), UCCURILogout);
  container->goPage(Value(), UCCURILogin);
}
