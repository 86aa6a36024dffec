#pragma once
// The player's centred dialog of the landscape display mode: a box 272 wide over a dim shade
// with a title bar (icon and orange title), a message in the dialogs' small markup and one to
// four buttons (cancel index 0, the first three others 1 to 3). Style 1 adds a download
// progress bar with status and size texts and takes no outside touches. A press tells the
// delegate the index and removes the dialog; the cancel button also fades it first. An outside
// touch hides the dialog, without telling the delegate, unless isOnlyBtnCancel. The owner sets
// the frame before show and adds the view after.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/View.h"

class VMAlertView;

class VMAlertViewDelegate {
 public:
  virtual ~VMAlertViewDelegate() = default;
  virtual void VMAlertViewClickedButtonAtIndex(VMAlertView& /*view*/, long long /*index*/) {}
  // A touch outside the box hid the dialog (only where outside touches are allowed); no button
  // was pressed.
  virtual void VMAlertViewDidHide(VMAlertView& /*view*/) {}
};

class VMAlertView : public plat::View {
 public:
  static constexpr double kBoxWidth = 272;
  static constexpr double kButtonHeight = 40;

  explicit VMAlertView(plat::Rect frame = {});
  static std::shared_ptr<VMAlertView> initWithTitle(std::string title, std::string titleImgName,
                                                    std::string message,
                                                    const std::shared_ptr<VMAlertViewDelegate>& delegate,
                                                    std::string cancelButtonTitle,
                                                    std::vector<std::string> otherBthTitles,
                                                    long long style = 0);
  std::string className() const override { return "VMAlertView"; }

  void show();
  void dismissAnimated(bool animated);
  void setAlertHidden(bool hidden);
  void setHiddenWithAnimated(bool hidden, bool animated);
  // Keeps the box centred whenever the frame changes.
  void layoutSubviews() override;
  void setMessageText(const std::string& message);
  void setMessageAlignment(plat::TextAlignment alignment);
  void setProgressStatus(long long status);
  void setProgressSliderValue(double value);
  void setprogressText(const std::string& text);
  static bool deviceOrientationIsPortrait();

  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;

  long long style() const { return style_; }
  double minHeight() const { return minHeight_; }
  bool isOnlyBtnCancel() const { return isOnlyBtnCancel_; }
  void setIsOnlyBtnCancel(bool only) { isOnlyBtnCancel_ = only; }
  const std::shared_ptr<plat::ImageView>& bgView() const { return bgView_; }
  const std::shared_ptr<plat::View>& contentView() const { return contentView_; }
  const std::shared_ptr<plat::Label>& titleLab() const { return titleLab_; }
  const std::shared_ptr<plat::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<plat::Label>& infoLab() const { return infoLab_; }
  const std::shared_ptr<plat::Slider>& progressSlider() const { return progressSlider_; }
  const std::shared_ptr<plat::Label>& statusLabel() const { return statusLabel_; }
  const std::shared_ptr<plat::Label>& sizeLabel() const { return sizeLabel_; }
  // The buttons shown, in the order of their indexes.
  const std::vector<std::shared_ptr<plat::Button>>& buttons() const { return buttons_; }

 private:
  void buildTitle(double titleHeight);
  void buildProgress(double y);
  void buildButtons(double boxHeight);
  std::shared_ptr<plat::Button> makeButton(const std::string& title, long long index, plat::Rect frame);
  void pressed(long long index);

  std::string title_;
  std::string titleImgName_;
  std::string message_;
  std::string cancelButtonTitle_;
  std::vector<std::string> otherBthTitles_;
  long long style_ = 0;
  double minHeight_ = 0;
  bool isOnlyBtnCancel_ = false;
  std::weak_ptr<VMAlertViewDelegate> delegate_;
  std::shared_ptr<plat::ImageView> bgView_;
  std::shared_ptr<plat::View> contentView_;
  std::shared_ptr<plat::View> titleView_;
  std::shared_ptr<plat::ImageView> iconView_;
  std::shared_ptr<plat::Label> titleLab_;
  std::shared_ptr<plat::Label> infoLab_;
  std::shared_ptr<plat::Slider> progressSlider_;
  std::shared_ptr<plat::Label> statusLabel_;
  std::shared_ptr<plat::Label> sizeLabel_;
  std::vector<std::shared_ptr<plat::Button>> buttons_;
};
