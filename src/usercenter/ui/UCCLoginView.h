#pragma once
// The whole content of the login page, built once from a mask of the parts to show: logo,
// organisation button and label, the account and password fields, the login button, the small
// sign-up and reset-password links, the dismiss cross of a presented page, and a paged strip of
// outside-platform buttons (three to a page) with optional captions and a summary line. The view
// lays its parts out itself; the form's top offset (topLayoutConstraints) is the one value that
// moves it, and the vertical centring holds exactly while that offset is the initial one. The
// view handles no taps: the page binds the buttons.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class UCCTextField;
class UCCDismissButton;

// The parts bit mask.
enum UCCLoginField : long {
  UCCLoginFieldLogo = 1,
  UCCLoginFieldAccount = 2,
  UCCLoginFieldSignUp = 4,
  UCCLoginFieldResetPassword = 8,
  UCCLoginFieldThirdParty = 16,
  UCCLoginFieldDismiss = 32,
  UCCLoginFieldChooseOrg = 64,
  UCCLoginFieldThirdPartyText = 128,  // only together with UCCLoginFieldThirdParty
};

class UCCLoginView : public plat::View {
 public:
  static constexpr double kTopConstraintOffset = 53;
  static constexpr double kFieldInset = 17;
  static constexpr double kFieldHeight = 46;
  static constexpr double kLoginButtonHeight = 33;
  static constexpr const char* kChooseOrgTitle = "选择组织";

  // Mask 3 (logo and account parts).
  UCCLoginView() : UCCLoginView(UCCLoginFieldLogo | UCCLoginFieldAccount) {}
  explicit UCCLoginView(long fields);
  ~UCCLoginView() override;
  std::string className() const override { return "UCCLoginView"; }

  long fields() const { return fields_; }
  const std::shared_ptr<plat::ImageView>& loginLogo() const { return loginLogo_; }
  const std::shared_ptr<plat::Button>& selectORGButton() const { return selectORGButton_; }
  const std::shared_ptr<plat::Label>& ORGInformLabel() const { return ORGInformLabel_; }
  const std::shared_ptr<UCCTextField>& usernameField() const { return usernameField_; }
  const std::shared_ptr<UCCTextField>& passwordField() const { return passwordField_; }
  const std::shared_ptr<plat::Button>& loginButton() const { return loginButton_; }
  const std::shared_ptr<UCCDismissButton>& dismissButton() const { return dismissButton_; }
  const std::shared_ptr<plat::Button>& signupButton() const { return signupButton_; }
  const std::shared_ptr<plat::Button>& resetPasswordButton() const { return resetPasswordButton_; }
  // The outside-platform buttons in entry order.
  std::vector<std::shared_ptr<plat::Button>> thirdLoginButtons() const { return storedThirdLoginButtons_; }
  // The entry "icon" object a button was built from: what a tap is matched against.
  std::shared_ptr<const plat::Object> iconObjectOfButton(const plat::Button& button) const;
  // Outside-platform strip parts, for the page and for reading the screen.
  const std::shared_ptr<plat::ScrollView>& thirdLoginScrollView() const { return scrollView_; }
  const std::vector<plat::ViewPtr>& thirdLoginPages() const { return pages_; }
  const plat::ViewPtr& thirdLoginInformView() const { return informView_; }

  // Free height under the login button minus 10; nothing until the first layout.
  std::optional<double> bottomAreaHeight() const { return bottomAreaHeight_; }

  const plat::LayoutConstraint& topConstraint() const { return *topConstraint_; }
  const plat::LayoutConstraint& centerConstraint() const { return *centerConstraint_; }
  double topConstraintOffsetInitialValue() const { return topConstraintOffsetInitialValue_; }
  double topLayoutConstraints() const { return topConstraintOffsetValue_; }
  // Moves the form; the centring holds only at the initial offset.
  void setTopLayoutConstraints(double offset);

  // Building steps: a grey 12-point caption under the top view, centred on it; the summary line
  // between the standard view's edges, 15 points above the bottom view.
  std::shared_ptr<plat::Label> addInformLabelWithTopView(const plat::ViewPtr& topView,
                                                         const std::string& content,
                                                         const plat::ViewPtr& parentView);
  plat::ViewPtr addThirdLoginInformViewWithStandardView(const plat::ViewPtr& standardView,
                                                        const plat::ViewPtr& bottomView);

  plat::Image logoImage() const;
  std::string usernamePlaceHolder() const;
  std::string passwordPlaceholder() const;

  void layoutSubviews() override;

 private:
  struct Caption {
    std::shared_ptr<plat::Label> label;
    plat::ViewPtr topView;
  };
  struct Page {
    plat::ViewPtr view;
    std::vector<std::shared_ptr<plat::Button>> buttons;
    std::shared_ptr<plat::View> arrow;
  };

  void updateFields();
  void addThirdPartyLoginViewWithInformLabel(bool showText);
  std::shared_ptr<plat::Button> linkButton(const std::string& normalColor,
                                           const std::string& highlightedColor, const std::string& textKey);
  void layoutThirdLoginStrip();

  long fields_;
  std::shared_ptr<plat::ImageView> loginLogo_;
  std::shared_ptr<plat::Button> selectORGButton_;
  std::shared_ptr<plat::Label> ORGInformLabel_;
  std::shared_ptr<UCCTextField> usernameField_;
  std::shared_ptr<UCCTextField> passwordField_;
  std::shared_ptr<plat::Button> loginButton_;
  std::shared_ptr<UCCDismissButton> dismissButton_;
  std::shared_ptr<plat::Button> signupButton_;
  std::shared_ptr<plat::Button> resetPasswordButton_;
  std::optional<double> bottomAreaHeight_;
  std::unique_ptr<plat::LayoutConstraint> topConstraint_;
  std::unique_ptr<plat::LayoutConstraint> centerConstraint_;
  double topConstraintOffsetValue_ = kTopConstraintOffset;
  double topConstraintOffsetInitialValue_ = kTopConstraintOffset;
  std::vector<std::shared_ptr<plat::Button>> storedThirdLoginButtons_;
  std::vector<std::shared_ptr<const plat::Object>> thirdLoginIcons_;
  std::shared_ptr<plat::ScrollView> scrollView_;
  std::vector<plat::ViewPtr> pages_;
  std::vector<Page> pageParts_;
  std::vector<Caption> captions_;
  plat::ViewPtr informView_;
  std::shared_ptr<plat::Label> informLabel_;
  plat::ViewPtr informLeftLine_;
  plat::ViewPtr informRightLine_;
  plat::ViewPtr informStandardView_;
  plat::ViewPtr informBottomView_;
};
