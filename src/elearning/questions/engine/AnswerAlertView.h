#pragma once
// The answering screens' modal message card: a dimmed full-screen overlay holding a card with an
// optional title row (icon, title, close button), a message in simple markup, an optional
// progress section (style 1: bar, status and size texts) and a cancel button (index 0) with up to
// three further buttons (1, 2, 3 in the order of their titles; further titles get no button).
// The caller adds it to a window or a view. A button or the close button tells the delegate and
// removes the overlay; a touch outside the card, when allowed, only hides it.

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

class AnswerAlertView;

class AnswerAlertViewDelegate {
 public:
  virtual ~AnswerAlertViewDelegate() = default;
  virtual void answerAlertView(AnswerAlertView& /*alert*/, long long /*clickedButtonAtIndex*/) {}
  virtual void answerAlertViewCloseBtnPress(AnswerAlertView& /*alert*/) {}
};

class AnswerAlertView : public plat::View {
 public:
  enum : long long { kStylePlain = 0, kStyleProgress = 1 };
  static constexpr double kCardWidth = 290;
  static constexpr double kContentWidth = 278;
  static constexpr double kMessageWidth = 246;

  // An empty overlay without a card.
  explicit AnswerAlertView(const plat::Rect& frame);
  // The card in the plain style, sized to the screen; touches outside the card are ignored.
  AnswerAlertView(const std::optional<std::string>& title, const std::optional<std::string>& titleImgName,
                  const std::optional<std::string>& message,
                  const std::shared_ptr<AnswerAlertViewDelegate>& delegate,
                  const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles);
  std::string className() const override { return "AnswerAlertView"; }

  // Builds the card; style 1 adds the progress section and ignores touches outside the card.
  void loadUI(const std::optional<std::string>& title, const std::optional<std::string>& titleImgName,
              const std::optional<std::string>& message, const std::string& cancelButtonTitle,
              const std::vector<std::string>& otherButtonTitles, long long style);

  // Replaces the message; its label becomes the measured height + 30 high.
  void setMessageText(const std::string& text);
  // 0 left, 1 right, 2 centre, 3 justified.
  void setMessageAlignment(int alignment);
  // Alpha 0 (hidden) or 1, over 0.3 s when animated, then the hidden flag.
  void setHidden(bool hidden, bool animated);
  void setHidden(bool hidden);
  static bool deviceOrientationIsLandscape();

  void btnPress(plat::Button& button);
  void closeBtnPress();
  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;

  // The height of the message without its tags, in the system font 16 at the message width, at
  // most 1000.
  static double measureMessage(const std::string& message);

  long long style() const { return style_; }
  bool isOnlyBtnCancel() const { return isOnlyBtnCancel_; }
  void setIsOnlyBtnCancel(bool only) { isOnlyBtnCancel_ = only; }
  const std::vector<std::string>& otherBthTitles() const { return otherBthTitles_; }
  double minimumHeight() const { return minimumHeight_; }
  const std::shared_ptr<plat::ImageView>& bgView() const { return bgView_; }
  const std::shared_ptr<plat::View>& contentView() const { return contentView_; }
  const std::shared_ptr<plat::View>& titleView() const { return titleView_; }
  const std::shared_ptr<plat::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<plat::Label>& titleLab() const { return titleLab_; }
  const std::shared_ptr<plat::Button>& closeButton() const { return closeButton_; }
  const std::shared_ptr<appfw::RichTextLabel>& infoLab() const { return infoLab_; }
  const std::shared_ptr<plat::Slider>& progressSlider() const { return progressSlider_; }
  const std::shared_ptr<plat::Label>& statusLabel() const { return statusLabel_; }
  const std::shared_ptr<plat::Label>& sizeLabel() const { return sizeLabel_; }
  // The buttons in the order they were made (cancel first); each one's tag is its index.
  const std::vector<std::shared_ptr<plat::Button>>& buttons() const { return buttons_; }
  std::shared_ptr<AnswerAlertViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<AnswerAlertViewDelegate>& delegate) { delegate_ = delegate; }

 protected:
  // The card stays centred when the overlay takes a new size.
  void boundsSizeDidChange(plat::Size oldSize) override;

 private:
  std::shared_ptr<plat::Button> createBotton(plat::Rect frame, const std::string& title, long long index);
  void dismiss();

  long long style_ = kStylePlain;
  bool isOnlyBtnCancel_ = false;
  std::vector<std::string> otherBthTitles_;
  double minimumHeight_ = 250;
  std::shared_ptr<plat::ImageView> bgView_;
  std::shared_ptr<plat::View> contentView_;
  std::shared_ptr<plat::View> titleView_;
  std::shared_ptr<plat::ImageView> iconView_;
  std::shared_ptr<plat::Label> titleLab_;
  std::shared_ptr<plat::Button> closeButton_;
  std::shared_ptr<appfw::RichTextLabel> infoLab_;
  std::shared_ptr<plat::Slider> progressSlider_;
  std::shared_ptr<plat::Label> statusLabel_;
  std::shared_ptr<plat::Label> sizeLabel_;
  std::vector<std::shared_ptr<plat::Button>> buttons_;
  std::weak_ptr<AnswerAlertViewDelegate> delegate_;
};
