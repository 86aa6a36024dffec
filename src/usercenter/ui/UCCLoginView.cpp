/*
 * Builds the sign-in form from a bit mask and places it by hand in layoutSubviews. updateFields
 * makes only the views whose bit is set, so the layout tests each pointer before using it. The
 * third-party entries become pages of three buttons in a scroll view at the bottom, with optional
 * captions and a heading row. Their positions depend on one another: form first, then strip, then
 * captions and heading. Texts, logo and colours come from component properties or the skin, with
 * built-in fallbacks.
 */
#include "usercenter/ui/UCCLoginView.h"

#include <algorithm>

#include "container/KQPSkin.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "usercenter/ui/UCCArrowView.h"
#include "usercenter/ui/UCCColor.h"
#include "usercenter/ui/UCCDismissButton.h"
#include "usercenter/ui/UCCImage.h"
#include "usercenter/ui/UCCLineView.h"
#include "usercenter/ui/UCCTextField.h"
#include "usercenter/ui/UCComponent.h"
#include "usercenter/ui/UCComponentConst.h"
#include "usercenter/ui/UCComponentHelper.h"

namespace {

constexpr std::size_t kButtonsPerPage = 3;
constexpr double kStripSpacing = 28;

// Treats a missing component, a value that is not a string and an empty string alike, so callers
// need a single fallback for all three.
std::optional<std::string> propertyText(const char* key) {
  const auto component = UCComponentHelper::uccomponent();
  if (!component) return std::nullopt;
  const plat::Value value = component->getProperty(key);
  if (!value.isString() || zxu_stringIsEmpty(value.stringValue())) return std::nullopt;
  return value.stringValue();
}

plat::Color skinColor(const std::string& key, plat::Color fallback) {
  return UCCColor::colorWithKey(key).value_or(fallback);
}

}  // namespace

UCCLoginView::UCCLoginView(long fields) : fields_(fields) {
  // Two rules compete for the form's vertical place: a minimum distance from the top, and a
  // low-priority centring 61 points above the middle. layoutSubviews reads their offsets and
  // settles between them.
  topConstraint_ = std::make_unique<plat::LayoutConstraint>(this, kTopConstraintOffset);
  centerConstraint_ =
      std::make_unique<plat::LayoutConstraint>(this, -61, plat::LayoutConstraint::kPriorityLow);
  updateFields();
}

UCCLoginView::~UCCLoginView() = default;

void UCCLoginView::updateFields() {
  if (fields_ & UCCLoginFieldDismiss) {
    dismissButton_ = std::make_shared<UCCDismissButton>();
    addSubview(dismissButton_);
  }
  if (fields_ & UCCLoginFieldLogo) {
    loginLogo_ = std::make_shared<plat::ImageView>();
    loginLogo_->setImage(logoImage());
    addSubview(loginLogo_);
  }
  // Both fields and the login button are made under one bit, so layoutSubviews tests only the user
  // name field before it uses all three.
  if (fields_ & UCCLoginFieldAccount) {
    usernameField_ = std::make_shared<UCCTextField>();
    usernameField_->setIsFirstField(true);
    usernameField_->setPlaceholder(usernamePlaceHolder());
    addSubview(usernameField_);
    passwordField_ = std::make_shared<UCCTextField>();
    passwordField_->setSecureTextEntry(true);
    passwordField_->setPlaceholder(passwordPlaceholder());
    addSubview(passwordField_);
    loginButton_ = std::make_shared<plat::Button>();
    loginButton_->setBackgroundImage(UCCImage::imageNamed("login.png").stretchableImage(17, 16));
    const std::string title = UCCLocalizedString("UCCLoginViewController_login");
    loginButton_->setTitle(title, plat::kStateNormal);
    loginButton_->setTitle(title, plat::kStateHighlighted);
    loginButton_->setTitleColor(
        skinColor("UCCLoginViewLoginButtonNormalTitleColor", plat::Color::whiteColor()), plat::kStateNormal);
    loginButton_->setTitleColor(
        skinColor("UCCLoginViewLoginButtonHighlightedTitleColor", plat::Color::lightGrayColor()),
        plat::kStateHighlighted);
    addSubview(loginButton_);
  }
  if (fields_ & UCCLoginFieldChooseOrg) {
    selectORGButton_ = plat::Button::withType(plat::Button::Type::System);
    selectORGButton_->setTitle(kChooseOrgTitle, plat::kStateNormal);
    selectORGButton_->titleLabel()->setFont(plat::Font::systemFont(12));
    addSubview(selectORGButton_);
    ORGInformLabel_ = std::make_shared<plat::Label>();
    ORGInformLabel_->setFont(plat::Font::systemFont(15));
    addSubview(ORGInformLabel_);
  }
  if (fields_ & UCCLoginFieldSignUp) {
    signupButton_ =
        linkButton("UCCLoginViewRegisterButtonNormalTitleColor",
                   "UCCLoginViewRegisterButtonHighlightedTitleColor", "UCCLoginViewController_register");
    addSubview(signupButton_);
  }
  if (fields_ & UCCLoginFieldResetPassword) {
    resetPasswordButton_ = linkButton("UCCLoginViewForgetPasswordButtonNormalTitleColor",
                                      "UCCLoginViewForgetPasswordButtonHighlightedTitleColor",
                                      "UCCLoginViewController_forget_password");
    addSubview(resetPasswordButton_);
  }
  // Comes after the account block because the heading row takes its left edge and width from
  // loginButton_, which must exist by then. The text bit has an effect only together with the
  // third-party bit.
  if (fields_ & UCCLoginFieldThirdParty)
    addThirdPartyLoginViewWithInformLabel(fields_ & UCCLoginFieldThirdPartyText);
}

std::shared_ptr<plat::Button> UCCLoginView::linkButton(const std::string& normalColor,
                                                       const std::string& highlightedColor,
                                                       const std::string& textKey) {
  auto button = std::make_shared<plat::Button>();
  button->titleLabel()->setFont(plat::Font::systemFont(13));
  button->setTitleColor(skinColor(normalColor, plat::Color::grayColor()), plat::kStateNormal);
  button->setTitleColor(skinColor(highlightedColor, plat::Color::lightGrayColor()), plat::kStateHighlighted);
  const std::string title = UCCLocalizedString(textKey);
  button->setTitle(title, plat::kStateNormal);
  button->setTitle(title, plat::kStateHighlighted);
  return button;
}

// Builds the strip without positions, as the width is not needed until layout. Without a
// component, or when its entries are not an array, the strip is made but holds no pages.
void UCCLoginView::addThirdPartyLoginViewWithInformLabel(bool showText) {
  const auto component = UCComponentHelper::uccomponent();
  const plat::Value entries = component ? component->thirdLoginDatas()["datas"] : plat::Value();
  const std::size_t n = entries.isArray() ? entries.size() : 0;
  scrollView_ = std::make_shared<plat::ScrollView>();
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setPagingEnabled(true);
  addSubview(scrollView_);
  storedThirdLoginButtons_.clear();
  thirdLoginIcons_.clear();
  // Rounds up: 7 entries give (7 + 2) / 3 = 3 pages holding 3, 3 and 1 buttons, and 0 entries give
  // no page.
  const std::size_t pageCount = (n + kButtonsPerPage - 1) / kButtonsPerPage;
  for (std::size_t p = 0; p < pageCount; ++p) {
    Page page;
    page.view = std::make_shared<plat::View>();
    scrollView_->addSubview(page.view);
    for (std::size_t i = p * kButtonsPerPage; i < std::min(n, (p + 1) * kButtonsPerPage); ++i) {
      const plat::Value& entry = entries[i];
      const auto icon = entry["icon"].as<plat::ImageObject>();
      auto button = std::make_shared<plat::Button>();
      // The button takes the size of its icon, and the layout later derives the strip height and
      // the spacing from these sizes.
      if (icon) {
        button->setBackgroundImage(icon->image(), plat::kStateNormal);
        button->setSize({icon->image().width(), icon->image().height()});
      }
      page.view->addSubview(button);
      page.buttons.push_back(button);
      storedThirdLoginButtons_.push_back(button);
      // The icon is stored even when it is null, so that both lists keep the same index for a
      // button; iconObjectOfButton relies on that.
      thirdLoginIcons_.push_back(icon);
      if (showText) {
        const plat::Value& text = entry["text"];
        addInformLabelWithTopView(button, text.isString() ? text.stringValue() : "", page.view);
      }
    }
    // The arrow hints at a following page, so the last page gets none, nor does a single one.
    if (p + 1 < pageCount) {
      page.arrow = std::make_shared<UCCArrowView>();
      page.view->addSubview(page.arrow);
    }
    // The view is stored before the page is moved from, since the move would leave its pointer
    // null.
    pages_.push_back(page.view);
    pageParts_.push_back(std::move(page));
  }
  if (showText) addThirdLoginInformViewWithStandardView(loginButton_, scrollView_);
}

// Finds the button by its address, not by its title or image. Null means either a button that is
// not in the strip or one whose entry had no icon.
std::shared_ptr<const plat::Object> UCCLoginView::iconObjectOfButton(const plat::Button& button) const {
  for (std::size_t i = 0; i < storedThirdLoginButtons_.size(); ++i)
    if (storedThirdLoginButtons_[i].get() == &button) return thirdLoginIcons_[i];
  return nullptr;
}

std::shared_ptr<plat::Label> UCCLoginView::addInformLabelWithTopView(const plat::ViewPtr& topView,
                                                                     const std::string& content,
                                                                     const plat::ViewPtr& parentView) {
  auto label = std::make_shared<plat::Label>();
  label->setText(content);
  label->setFont(plat::Font::systemFont(12));
  label->setTextColor(plat::Color::grayColor());
  if (parentView) parentView->addSubview(label);
  // The label is only paired with its button here. The layout places it once the button has its
  // frame, and since both share one parent the coordinates agree.
  captions_.push_back({label, topView});
  return label;
}

plat::ViewPtr UCCLoginView::addThirdLoginInformViewWithStandardView(const plat::ViewPtr& standardView,
                                                                    const plat::ViewPtr& bottomView) {
  const auto component = UCComponentHelper::uccomponent();
  informLabel_ = std::make_shared<plat::Label>();
  informLabel_->setText(component ? component->thirdLoginSummary().value_or("") : "");
  informLabel_->setTextColor(plat::Color::grayColor());
  informLabel_->setFont(plat::Font::systemFont(12));
  // Fitted here, after text and font are set, because the layout uses this size without measuring
  // again.
  informLabel_->sizeToFit();
  informView_ = std::make_shared<plat::View>();
  informLeftLine_ = std::make_shared<UCCLineView>();
  informRightLine_ = std::make_shared<UCCLineView>();
  informView_->addSubview(informLabel_);
  informView_->addSubview(informLeftLine_);
  informView_->addSubview(informRightLine_);
  addSubview(informView_);
  // Without a login button the standard view is null, and the layout then leaves the row unplaced.
  informStandardView_ = standardView;
  informBottomView_ = bottomView;
  return informView_;
}

void UCCLoginView::setTopLayoutConstraints(double offset) {
  topConstraint_->setOffset(offset);
  topConstraintOffsetValue_ = offset;
  // Centring holds only at the exact initial offset. Any other value pins the form to the top
  // distance, and passing the initial value again brings the centring back.
  centerConstraint_->setActive(offset == topConstraintOffsetInitialValue_);
}

// A configured name that leads to no image falls back to the skin's logo, just as a missing name
// does.
plat::Image UCCLoginView::logoImage() const {
  if (const auto name = propertyText(UCCPropertyLogoKey)) {
    plat::Image image = KQPResourceValues::kqp_imageNamed(*name);
    if (!image.isEmpty()) return image;
  }
  return UCCImage::imageNamed("loginIcon.png");
}

std::string UCCLoginView::usernamePlaceHolder() const {
  return propertyText(UCCPropertyUserNamePlaceholderKey)
      .value_or(UCCLocalizedString("UCCLoginViewController_loginName"));
}

std::string UCCLoginView::passwordPlaceholder() const {
  return propertyText(UCCPropertyPasswordPlaceholderKey)
      .value_or(UCCLocalizedString("UCCLoginViewController_password"));
}

// Places everything from the current bounds, top down. The strip has to follow the form, because
// its heading row reads the login button's frame.
void UCCLoginView::layoutSubviews() {
  plat::View::layoutSubviews();
  const double width = bounds().size.width;
  const double height = bounds().size.height;
  if (dismissButton_) dismissButton_->setFrame({8, 28, UCCDismissButton::kSide, UCCDismissButton::kSide});
  double logoBottom = 0;
  if (loginLogo_) {
    // The logo ends at 160 at scale 3 and at 140 otherwise; without a logo the form is measured
    // from 0.
    const double side = plat::Screen::main().scale() == 3 ? 110 : 90;
    loginLogo_->setFrame({(width - side) / 2, 50, side, side});
    logoBottom = 50 + side;
  }
  if (usernameField_) {
    // The top offset is required; the centring has low priority and only lifts the form lower
    // than the offset allows.
    const double minimumTop = logoBottom + topConstraint_->offset();
    double top = minimumTop;
    // In a view 640 high the centring puts the middle of the user name field at 320 - 61 = 259.
    // The larger top wins, so on a low view the form stays below the logo instead of sliding over
    // it.
    if (centerConstraint_->isActive())
      top = std::max(minimumTop, height / 2 + centerConstraint_->offset() - kFieldHeight / 2);
    const double fieldWidth = width - 2 * kFieldInset;
    usernameField_->setFrame({kFieldInset, top, fieldWidth, kFieldHeight});
    passwordField_->setFrame({kFieldInset, top + kFieldHeight, fieldWidth, kFieldHeight});
    const double passwordBottom = top + 2 * kFieldHeight;
    // The 43 points above the button leave room for the two link buttons, which start 7 points
    // below the password field.
    loginButton_->setFrame({kFieldInset, passwordBottom + 43, fieldWidth, kLoginButtonHeight});
    if (signupButton_) {
      // The width must be known before placing, since this button is aligned to the right edge of
      // the fields.
      signupButton_->sizeToFit();
      const auto size = signupButton_->frame().size;
      signupButton_->setFrame(
          {width - kFieldInset - size.width, passwordBottom + 7, size.width, size.height});
    }
    if (resetPasswordButton_) {
      resetPasswordButton_->sizeToFit();
      resetPasswordButton_->setOrigin({kFieldInset, passwordBottom + 7});
    }
    if (ORGInformLabel_) {
      ORGInformLabel_->sizeToFit();
      const auto size = ORGInformLabel_->frame().size;
      // Hangs above the form: its lower edge is 15 points over the user name field, whatever its
      // height.
      ORGInformLabel_->setFrame({kFieldInset + 15, top - 15 - size.height, size.width, size.height});
    }
  }
  if (selectORGButton_) {
    selectORGButton_->sizeToFit();
    const auto size = selectORGButton_->frame().size;
    selectORGButton_->setFrame({width - 7 - size.width, 14, size.width, size.height});
  }
  if (scrollView_) layoutThirdLoginStrip();
  // Once set, the value is kept, so later layouts do not change it. A height of 640 with the
  // button ending at 400 gives 230.
  if (!bottomAreaHeight_ && loginButton_) bottomAreaHeight_ = height - loginButton_->frame().maxY() - 10;
}

void UCCLoginView::layoutThirdLoginStrip() {
  const double width = bounds().size.width;
  const double height = bounds().size.height;
  if (!storedThirdLoginButtons_.empty()) {
    // The first button sets the height for the whole strip; the extra 30 points hold the captions,
    // which begin 8 points below the buttons. A button 50 high gives a strip of 80.
    const double stripHeight = storedThirdLoginButtons_.front()->frame().size.height + 30;
    scrollView_->setFrame({0, height - stripHeight, width, stripHeight});
  }
  const double stripHeight = scrollView_->frame().size.height;
  for (std::size_t p = 0; p < pageParts_.size(); ++p) {
    const Page& page = pageParts_[p];
    // Each page is as wide as the strip, so one paging step moves by exactly one page.
    page.view->setFrame({static_cast<double>(p) * width, 0, width, stripHeight});
    const auto count = page.buttons.size();
    // A single button is centred on its own, because the spacing below would divide by count - 1 =
    // 0.
    if (count == 1) {
      const auto size = page.buttons.front()->frame().size;
      page.buttons.front()->setFrame({(width - size.width) / 2, 0, size.width, size.height});
    } else if (count > 1) {
      const double fixed = page.buttons.back()->frame().size.width;
      // Spreads the buttons between margins of 28. For width 320 and three buttons of 50 the gap
      // is (320 - 56 - 150) / 2 = 57, so they start at 28, 135 and 242, and the last ends at 292.
      // All take the width of the page's last button but keep their own height.
      const double gap =
          (width - 2 * kStripSpacing - static_cast<double>(count) * fixed) / static_cast<double>(count - 1);
      for (std::size_t j = 0; j < count; ++j) {
        const auto size = page.buttons[j]->frame().size;
        page.buttons[j]->setFrame(
            {kStripSpacing + static_cast<double>(j) * (fixed + gap), 0, fixed, size.height});
      }
    }
    if (page.arrow) {
      // Arrows exist only when there is a second page, so there is a first button to measure. For
      // a height of 50 the arrow is 25 high and 12.5 wide, centred on the button and 4 points from
      // the right edge.
      const auto first = storedThirdLoginButtons_.front()->frame();
      const double arrowHeight = first.size.height * 0.5;
      const double arrowWidth = first.size.height * 0.25;
      page.arrow->setFrame({width - 4 - arrowWidth, first.midY() - arrowHeight / 2, arrowWidth, arrowHeight});
    }
  }
  // Two pages or more give the strip its scrollable width.
  scrollView_->setContentSize(
      {pageParts_.size() >= 2 ? static_cast<double>(pageParts_.size()) * width : 0, stripHeight});
  // Runs after the buttons are placed, because each caption is centred under the frame of its
  // button.
  for (const auto& caption : captions_) {
    caption.label->sizeToFit();
    const auto top = caption.topView->frame();
    const auto size = caption.label->frame().size;
    caption.label->setFrame({top.midX() - size.width / 2, top.maxY() + 8, size.width, size.height});
  }
  if (informView_ && informStandardView_) {
    const auto standard = informStandardView_->frame();
    const double h = informLabel_->frame().size.height;
    // The row ends 15 points above the strip, or at the bottom of the view when it was given no
    // view below.
    const double bottom = informBottomView_ ? informBottomView_->frame().origin.y - 15 : height;
    informView_->setFrame({standard.origin.x, bottom - h, standard.size.width, h});
    const double labelWidth = informLabel_->frame().size.width;
    // The lines fill what the label leaves free on both sides. In a row 280 wide with a label of
    // 100 the label starts at 90, and each line is 90 long.
    const double labelX = (standard.size.width - labelWidth) / 2;
    informLabel_->setFrame({labelX, 0, labelWidth, h});
    informLeftLine_->setFrame({0, 0, labelX, h});
    informRightLine_->setFrame({labelX + labelWidth, 0, standard.size.width - labelX - labelWidth, h});
  }
}
