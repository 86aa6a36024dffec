#include "elearning/account/Login/LoginAuthCodeViewController.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/app/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"

namespace {

// The layout resource's own places for the panel and its contents.
constexpr double kPanelTop = 150;
constexpr double kPanelHeight = 44;

}  // namespace

appfw::NibRegistry::Objects LoginAuthCodeViewController::buildNib(
    const std::shared_ptr<plat::Object>& owner) {
  const auto screen = std::dynamic_pointer_cast<LoginAuthCodeViewController>(owner);
  if (!screen) return {};
  const auto root = screen->view();
  const double width = root->frame().size.width;

  auto image = std::make_shared<plat::ImageView>(plat::Rect{{width / 2 - 50, kImageTop}, {100, 40}});
  auto panel = std::make_shared<plat::View>(plat::Rect{{0, kPanelTop}, {width, kPanelHeight}});
  auto label = std::make_shared<plat::Label>(plat::Rect{{15, 0}, {60, kPanelHeight}});
  auto field = std::make_shared<plat::TextField>(plat::Rect{{80, 0}, {width - 185, kPanelHeight}});
  auto change = std::make_shared<plat::Button>(plat::Rect{{width - 95, 7}, {80, 30}});
  auto top = std::make_shared<plat::ImageView>(plat::Rect{{0, kPanelTop}, {width, 0.5}});
  auto bottom = std::make_shared<plat::ImageView>(plat::Rect{{0, kPanelTop + kPanelHeight}, {width, 0.5}});
  panel->addSubview(label);
  panel->addSubview(field);
  panel->addSubview(change);
  for (const plat::ViewPtr& v : std::initializer_list<plat::ViewPtr>{image, panel, top, bottom})
    root->addSubview(v);

  screen->authCodeImageView_ = image;
  screen->authCodeView_ = panel;
  screen->authCodeLabel_ = label;
  screen->authCodeTextField_ = field;
  screen->changeOtheButton_ = change;
  screen->topSeparatorView_ = top;
  screen->bottomSeparatorView_ = bottom;
  return {image, panel, top, bottom};
}

void LoginAuthCodeViewController::viewDidLoad() {
  const auto me = shared_from_this();
  appfw::NibRegistry::shared().loadNibNamedOr(kNibName, me, [&](const auto&) { return buildNib(me); });
  BaseViewController::viewDidLoad();
}

void LoginAuthCodeViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS: {
      view()->setBackgroundColor(plat::Color::rgb255(0xF5, 0xF5, 0xF5));
      hideNavigationBarAnimated(false);
      if (const auto panel = AuthCodeView()) panel->setBackgroundColor(plat::Color::whiteColor());

      const auto& bar = navigationView();
      bar->setBackgroundViewStyle(JWBackgroundView::kStyleWhite);
      bar->setTitle(localStringByKey("ls_security_check"), std::nullopt);
      bar->setLeftBtnTitle(localStringByKey("lk_cancel"), "", kCancelTag);
      bar->setRightBtnTitle(localStringByKey("ls_done"), "", kDoneTag);
      bar->m_rightBtn()->setEnabled(false);

      const auto me = self<LoginAuthCodeViewController>();
      if (const auto change = changeOtheButton()) {
        change->setTitle(localStringByKey("ls_another_code"));
        change->setImage(imageFrombundle("login_authcode_refresh"));
        change->setImageEdgeInsets({0, -5, 0, 0});
        change->addTarget(me, &LoginAuthCodeViewController::changeOtherButtonPress, plat::kTouchUpInside);
      }
      if (const auto label = authCodeLabel()) label->setText(localStringByKey("ls_auth_code"));
      if (const auto field = authCodeTextField()) {
        field->setPlaceholder(localStringByKey("ls_enter_auth_code"));
        field->setDelegate(std::weak_ptr<plat::TextFieldDelegate>(me));
        field->setClearButtonMode(plat::TextField::ViewMode::WhileEditing);
        field->addTarget(me, &LoginAuthCodeViewController::authCodeTextChangeAction, plat::kEditingChanged);
      }
      const plat::Image line = RZPubFunction::expendPicture(imageFrombundle("separator"), 1, 0);
      for (const auto& separator : {topSeparatorView(), bottomSeparatorView()}) {
        if (!separator) continue;
        separator->setImage(line);
        plat::Rect frame = separator->frame();
        frame.size.height = 0.5;
        separator->setFrame(frame);
      }
      break;
    }
    case appfw::BoardSignal::WILL_APPEAR:
      if (const auto field = authCodeTextField()) field->becomeFirstResponder();
      break;
    case appfw::BoardSignal::DID_APPEAR:
      // A field not yet in a window cannot take the keyboard while the screen is coming in.
      if (const auto field = authCodeTextField(); field && !field->isFirstResponder())
        field->becomeFirstResponder();
      statusBarStyleBefore_ = plat::Application::shared().statusBarStyle();
      plat::Application::shared().setStatusBarStyle(0);
      break;
    case appfw::BoardSignal::WILL_DISAPPEAR:
      // Back to the style the screens under it asked for: a fixed light one would be white on
      // their light bars.
      plat::Application::shared().setStatusBarStyle(statusBarStyleBefore_);
      break;
    default:
      break;
  }
}

void LoginAuthCodeViewController::setAuthCodeImage(const plat::Image& image) {
  const auto imageView = AuthCodeImageView();
  if (!imageView) return;
  const double width = image.width();
  const double height = image.height();
  const double screenWidth = plat::Screen::main().bounds().size.width;
  imageView->setFrame({{(screenWidth - width) / 2, kImageTop}, {width, height}});
  imageView->setImage(image);
}

bool LoginAuthCodeViewController::delegateAnswers(LoginAuthCodeViewControllerDelegate::Call call) const {
  const auto owner = delegate();
  return owner && (owner->answers() & call) != 0;
}

void LoginAuthCodeViewController::defaultMsgCenter(long long tag) {
  if (tag == kDoneTag) {
    const auto field = authCodeTextField();
    if (field) field->resignFirstResponder();
    if (delegateAnswers(LoginAuthCodeViewControllerDelegate::kSubmitAuthCode)) {
      presentLoadingTips("");
      delegate()->submitAuthCode(field ? field->text() : std::string());
    }
  } else if (tag == kCancelTag) {
    if (delegateAnswers(LoginAuthCodeViewControllerDelegate::kCancelSubmitAuthCode))
      delegate()->cancelSubmitAuthCode();
    dismissViewController(true);
  }
}

void LoginAuthCodeViewController::changeOtherButtonPress() {
  if (delegateAnswers(LoginAuthCodeViewControllerDelegate::kChangeAuthCode)) delegate()->changeAuthCode();
}

void LoginAuthCodeViewController::authCodeTextChangeAction() {
  const auto field = authCodeTextField();
  if (const auto& bar = navigationView()) bar->m_rightBtn()->setEnabled(field && !field->text().empty());
}

void LoginAuthCodeViewController::textFieldDidEndEditing(plat::TextField&) {
  authCodeTextChangeAction();
}
