#pragma once
// A bar of tab buttons, one per CBank, with a slider that moves under the selected one. The
// delegate hears the selected tab's id, also when the selected tab is tapped again. A button's
// tag is its tab's id + 30.
//
//   auto bar = std::make_shared<JWSegmentView>(frame, config);   // position 1: horizontal
//   bar->setSegmentSelectDelegate(screen);
//   bar->setBtnMsgArray(tabs);
//   bar->showJWSegment();
//   bar->setBtnSelect(firstId);

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elearning/shell/ui/CBank.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class JWSegmentDelegate {
 public:
  virtual ~JWSegmentDelegate() = default;
  virtual void jwSegmentSelectBtn(long long /*bankId*/) {}
};

class JWSegmentView : public plat::View {
 public:
  static constexpr long long kTagOffset = 30;

  // The look of the bar, in the order of the long initialiser. Empty names and absent colours
  // are "not set".
  struct Config {
    int m_position = 1;  // 1 horizontal, anything else vertical
    std::string m_bgName;
    std::optional<plat::Color> m_bgColor;
    std::string m_btnSlideBgName;
    std::string m_btnSlideName;
    std::optional<plat::Color> m_btnSlideColor;
    plat::Size m_btnSlideSize;
    plat::Color m_btnTitleColor = plat::Color::blackColor();
    std::optional<plat::Color> m_btnSepline;
    std::string m_btnSeplineName;
    long long m_btnSpace = 0;
    plat::Size m_btnSize;
    plat::Point m_btnPoint;                            // kept only
    plat::Point m_btnBgPoint;                          // origin of the slider and of its track
    std::optional<plat::Color> m_btnTitleSelectColor;  // kept only
  };

  // initWithFram:Position:...: stores the look; showJWSegment builds the bar.
  JWSegmentView(plat::Rect frame, Config config);
  // A plain bar whose look is set afterwards.
  explicit JWSegmentView(plat::Rect frame = {});
  std::string className() const override { return "JWSegmentView"; }

  Config& config() { return config_; }
  const Config& config() const { return config_; }

  const std::optional<std::vector<CBank>>& btnMsgArray() const { return items_; }
  void setBtnMsgArray(std::vector<CBank> items) { items_ = std::move(items); }

  // Builds background, track, slider and buttons; nothing without items. Call once.
  void showJWSegment();
  // Selects the tab with that id as a tap would; false (nothing happens) when there is none.
  bool setBtnSelect(long long bankId);
  // The buttons' action.
  void btnPress(plat::Button& button);
  // Moves the slider under the button (0.2 s).
  void slideTabBg(const plat::Button& button);
  void setBtnTitleColor(const plat::Color& color, unsigned state);

  const std::shared_ptr<plat::ImageView>& atransitionBgView() const { return slider_; }
  long long selectBtnTag() const { return selectBtnTag_; }
  const std::vector<std::shared_ptr<plat::Button>>& btnArray() const { return buttons_; }
  std::shared_ptr<JWSegmentDelegate> segmentSelectDelegate() const { return delegate_.lock(); }
  void setSegmentSelectDelegate(const std::shared_ptr<JWSegmentDelegate>& delegate) { delegate_ = delegate; }

 private:
  bool horizontal() const { return config_.m_position == 1; }
  std::shared_ptr<plat::Button> buttonWithTag(long long tag) const;

  Config config_;
  std::optional<std::vector<CBank>> items_;
  std::shared_ptr<plat::ImageView> slider_;
  std::vector<std::shared_ptr<plat::Button>> buttons_;
  long long selectBtnTag_ = 0;
  std::weak_ptr<JWSegmentDelegate> delegate_;
};
