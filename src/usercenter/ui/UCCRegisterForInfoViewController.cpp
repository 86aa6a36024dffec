#include "usercenter/ui/UCCRegisterForInfoViewController.h"

#include "container/KQPSystemEventCom.h"
#include "container/KQPWendel.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "platform/ui/Window.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/ui/UCCLoginViewController.h"
#include "usercenter/ui/UCCPageKit.h"
#include "usercenter/ui/UCComponent.h"
#include "usercenter/ui/UCComponentConst.h"
#include "usercenter/ui/UCComponentHelper.h"

namespace kit = UCCPageKit;
using plat::Value;

namespace {

struct NickNameOutcome {
  bool stored = false;
  plat::Error error;
};

NickNameOutcome storeNickName(const std::string& nickName) {
  NickNameOutcome outcome;
  const auto current = UCManager::getCurrentUser();
  if (!current) {
    outcome.error = plat::Error::withDescription("UCErrorDomain", 401, "no signed-in user");
    return outcome;
  }
  outcome.stored = current->updateNickName(nickName, &outcome.error);
  return outcome;
}

}  // namespace

void UCCRegisterForInfoViewController::registerAsCompleteInfoPage() {
  UCComponent::Pages pages = UCComponent::pages();
  pages.completeInfo = []() -> plat::ViewControllerPtr {
    return std::make_shared<UCCRegisterForInfoViewController>();
  };
  UCComponent::setPages(std::move(pages));
}

std::shared_ptr<UCComponent> UCCRegisterForInfoViewController::uccomponent() {
  return UCComponentHelper::uccomponent();
}

std::optional<std::string> UCCRegisterForInfoViewController::orgName() {
  const auto component = uccomponent();
  if (!component) return std::nullopt;
  const Value org = component->getProperty(UCCPropertyOrgKey);
  return org.isString() ? std::optional(org.stringValue()) : std::nullopt;
}

void UCCRegisterForInfoViewController::viewDidLoad() {
  UCCBaseViewController::viewDidLoad();
  navigationItem().setTitle(UCCLocalizedString("UCCRegisterForInfoViewController_complete_info"));
  const std::weak_ptr<UCCRegisterForInfoViewController> weak = plat::shared(this);
  kit::setBackButton(*this, [weak] {
    if (const auto page = weak.lock()) page->doBack();
  });
  contentView_ = std::make_shared<plat::View>(kit::contentFrame(*this));
  view()->addSubview(contentView_);
  const auto root = contentView_;
  const double w = root->bounds().width();
  const auto first = kit::line(9, w);
  root->addSubview(first);
  const double top = first->frame().maxY();
  const auto label = kit::label({14, top, 60, kit::kRowHeight}, "UCCRegisterForInfoViewController_nick_name",
                                "UCCRegisterForInfoViewNickNameLabelTextColor");
  root->addSubview(label);
  nickNameTextField_ = kit::field({label->frame().maxX() + 31, top, 200, kit::kRowHeight},
                                  "UCCRegisterForInfoViewController_input_nick_name");
  root->addSubview(nickNameTextField_);
  const double below = label->frame().maxY();
  root->addSubview(kit::line(below, w));
  nextBtn_ = kit::commitButton(
      {(w - kit::kCommitWidth) / 2, below + kit::kLineHeight + 33, kit::kCommitWidth, kit::kCommitHeight},
      "UCCRegisterForInfoViewController_commit", "UCCRegisterForInfoViewCommitButtonNormalTitleColor",
      "UCCRegisterForInfoViewCommitButtonHighlightedTitleColor");
  nextBtn_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->submitUserInfo();
      },
      plat::kTouchUpInside);
  root->addSubview(nextBtn_);
}

void UCCRegisterForInfoViewController::viewWillLayoutSubviews() {
  UCCBaseViewController::viewWillLayoutSubviews();
  if (contentView_) contentView_->setFrame(kit::contentFrame(*this));
}

void UCCRegisterForInfoViewController::doBack() {
  view()->endEditing(true);
  const auto navigation = navigationController();
  if (navigation && navigation->viewControllers().size() == 1) {
    navigation->dismissViewController(true);
  } else if (navigation) {
    navigation->popViewController(true);
  }
}

void UCCRegisterForInfoViewController::submitUserInfo() {
  if (const auto window = view()->window()) window->endEditing(true);
  const std::string nickName = nickNameTextField_->text();
  if (zxu_isEmpty(nickName)) {
    kit::showNoticeOnKeyWindow(kEmptyNickNameNotice);
    return;
  }
  kit::showBusy(hud_, view(), UCCLocalizedString("UCCRegisterForInfoViewController_modifying_user_info"));
  if (UCManager::isAuthenticated()) {
    updateSignedInNickName(nickName);
  } else {
    signInAndUpdate(nickName);
  }
}

void UCCRegisterForInfoViewController::updateSignedInNickName(const std::string& nickName) {
  kit::inBackground<UCCRegisterForInfoViewController, NickNameOutcome>(
      plat::shared(this), [nickName] { return storeNickName(nickName); },
      [nickName](UCCRegisterForInfoViewController& page, const NickNameOutcome& outcome) {
        page.hud_->hide(true);
        if (!outcome.stored) {
          kit::showNoticeOnKeyWindow(UCComponentHelper::parseError(outcome.error));
          return;
        }
        updateCachedUserInfoWithNicknam(nickName);
        const auto keep = plat::shared(&page);
        kit::showNotice(page.view(), UCCLocalizedString("UCCRegisterForInfoViewController_modify_success"),
                        kSuccessNoticeSeconds, [keep] {
                          if (const auto navigation = keep->navigationController())
                            navigation->popViewController(true);
                        });
      });
}

void UCCRegisterForInfoViewController::signInAndUpdate(const std::string& nickName) {
  const std::weak_ptr<UCCRegisterForInfoViewController> weak = plat::shared(this);
  UCManager::login(
      loginName_, password_, orgName(),
      [weak, nickName](const std::shared_ptr<UCCurrentUser>& user) {
        const auto page = weak.lock();
        if (!page) return;
        page->hud_->hide(true);
        kit::inBackground<UCCRegisterForInfoViewController, NickNameOutcome>(
            page, [nickName] { return storeNickName(nickName); },
            [nickName, user](UCCRegisterForInfoViewController& alive, const NickNameOutcome& outcome) {
              if (!outcome.stored) {
                kit::showNoticeOnKeyWindow(UCComponentHelper::parseError(outcome.error));
              } else {
                updateCachedUserInfoWithNicknam(nickName);
              }
              // The new session is announced either way: without it the other components never
              // start for a user who is signed in.
              alive.handleLoginSuccess(user);
            });
      },
      [weak](const plat::Error&) {
        const auto page = weak.lock();
        if (!page) return;
        page->hud_->hide(true);
        kit::showNoticeOnKeyWindow(UCCLocalizedString("UCCRegisterForInfoViewController_modify_failure"));
      });
}

void UCCRegisterForInfoViewController::updateCachedUserInfoWithNicknam(const std::string& nickName) {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  if (!user) return;
  user->setNickName(nickName);
  UCEUserInfoCache::sharedUserInfoCache()->updateUserInfo(user, user->uid());
}

void UCCRegisterForInfoViewController::handleLoginSuccess(const std::shared_ptr<UCCurrentUser>& user) {
  if (announced_) return;
  announced_ = true;
  const auto account = user ? user->user() : nullptr;
  const unsigned long long uid = account ? account->uid() : 0;
  const Value caller = Value::dictionary({{UCComponent::kSourceControllerKey, Value(plat::shared(this))}});
  const Value param = Value::dictionary({{UCCLoginUserKey, uid}});
  const auto container = KQPWendel::instance();
  if (const auto events = std::dynamic_pointer_cast<KQPSystemEventCom>(
          container->getComponent(KQPWendel::kSystemEventComponentId)))
    events->sentLoginEvent(Value(), param);
  container->triggerEventSync(caller, UCCEventLoginSuccess, param);
  // No configured receiver moves the application on, and a new user left on this page would
  // seem not signed in: open the page a sign-in ends on, as the login page does.
  std::string next = UCCLoginViewController::kDefaultLoginSuccessPage;
  if (const auto component = uccomponent()) {
    const Value page = component->getProperty(UCCPropertyLoginSuccessPageURIKey);
    if (page.isString() && !zxu_isEmpty(page.stringValue())) next = page.stringValue();
  }
  container->goPage(caller, next);
}
