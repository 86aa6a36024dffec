#pragma once
// A full-screen modal dialog: an optional title row (icon and title), a message with simple
// markup, a cancel button (index 0) and up to three further buttons (1, 2, 3; titles beyond the
// third are not shown). The progress kind (style 1) adds a download progress bar with a status
// and a size text, and only its buttons close it. The caller adds the dialog to a window or a
// view; a button tap tells the delegate and removes the dialog; a touch outside the message
// kind's frame only hides it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appframework/RichTextLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/View.h"

class DialogBoxView;

class DialogBoxViewDelegate {
 public:
  virtual ~DialogBoxViewDelegate() = default;
  virtual void dialogBoxView(DialogBoxView& /*dialog*/, long long /*clickedButtonAtIndex*/) {}
};

class DialogBoxView : public plat::View {
 public:
  enum : long long { kStyleMessage = 0, kStyleProgress = 1 };
  // Download states shown by setProgressStatus.
  enum : long long {
    kStatusWaiting = 0,
    kStatusLoading = 1,
    kStatusPaused = 2,
    kStatusFinished = 3,
    kStatusFailed = 4
  };
  static constexpr double kWidth = 272;
  static constexpr double kMessageWidth = 228;

  DialogBoxView(const std::optional<std::string>& title, const std::optional<std::string>& titleImgName,
                const std::optional<std::string>& message,
                const std::shared_ptr<DialogBoxViewDelegate>& delegate, const std::string& cancelButtonTitle,
                const std::vector<std::string>& otherButtonTitles, long long style = kStyleMessage);
  std::string className() const override { return "DialogBoxView"; }

  // Replaces the message; its label becomes the measured height + 30 high.
  void setMessageText(const std::string& text);
  // 0 left, 1 right, 2 centre, 3 justified.
  void setMessageAlignment(int alignment);
  void setProgressSliderValue(double value);
  void setprogressText(const std::string& text);
  // "等待中", "下载中", "已暂停", "已完成" or "下载失败" for the states above; other codes wait.
  void setProgressStatus(long long status);
  // Alpha 0 (hidden) or 1, over 0.3 s when animated, then the hidden flag.
  void setHidden(bool hidden, bool animated);
  void setHidden(bool hidden);
  void btnPress(plat::Button& button);

  long long style() const { return style_; }
  bool isOnlyBtnCancel() const { return onlyButtonsClose_; }
  const std::vector<std::string>& otherBthTitles() const { return otherTitles_; }
  const std::shared_ptr<plat::ImageView>& bgView() const { return bgView_; }
  const std::shared_ptr<plat::View>& contentView() const { return contentView_; }
  const std::shared_ptr<plat::View>& titleView() const { return titleView_; }
  const std::shared_ptr<plat::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<plat::Label>& titleLab() const { return titleLab_; }
  const std::shared_ptr<appfw::RichTextLabel>& infoLab() const { return infoLab_; }
  const std::shared_ptr<plat::Slider>& progressSlider() const { return progressSlider_; }
  const std::shared_ptr<plat::Label>& statusLabel() const { return statusLabel_; }
  const std::shared_ptr<plat::Label>& sizeLabel() const { return sizeLabel_; }
  // The buttons by index (cancel first).
  const std::vector<std::shared_ptr<plat::Button>>& buttons() const { return buttons_; }
  std::shared_ptr<DialogBoxViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<DialogBoxViewDelegate>& delegate) { delegate_ = delegate; }

  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;

  // The message's height in the system font 16 at the message width, tags not counted.
  static double measureMessage(const std::string& message);

 protected:
  void boundsSizeDidChange(plat::Size oldSize) override;

 private:
  void loadUI(const std::optional<std::string>& title, const std::optional<std::string>& titleImgName,
              const std::optional<std::string>& message, const std::string& cancelButtonTitle);
  std::shared_ptr<plat::Button> createBotton(plat::Rect frame, const std::string& title, long long index);

  long long style_;
  bool onlyButtonsClose_ = false;
  std::vector<std::string> otherTitles_;
  std::shared_ptr<plat::ImageView> bgView_;
  std::shared_ptr<plat::View> contentView_;
  std::shared_ptr<plat::View> titleView_;
  std::shared_ptr<plat::ImageView> iconView_;
  std::shared_ptr<plat::Label> titleLab_;
  std::shared_ptr<appfw::RichTextLabel> infoLab_;
  std::shared_ptr<plat::Slider> progressSlider_;
  std::shared_ptr<plat::Label> statusLabel_;
  std::shared_ptr<plat::Label> sizeLabel_;
  std::vector<std::shared_ptr<plat::Button>> buttons_;
  std::weak_ptr<DialogBoxViewDelegate> delegate_;
};
