#pragma once
// A full-screen overlay presenting one certification on a white card: badge picture, title
// between two thin lines, description, and either an achievement line or a progress bar. It
// removes itself three seconds after it was made, or at a tap above or below the card.
//
//   auto overlay = GetAutheView::create(screenBounds, badgeUrl, title, description);
//   overlay->AddUIWithDic(plat::Value::dictionary({{"process", 40}, {"process_desc", "2/5"}}));
//   keyWindow->addSubview(overlay);

#include <memory>
#include <string>

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/Value.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class GetAutheView : public plat::View {
 public:
  static constexpr double kCloseSeconds = 3.0;
  static constexpr LocalString kNotAchievedText{"ls_certification_not_achieved"};
  // The card's vertical band: taps within it (also beside the card) keep the overlay.
  static constexpr double kCardTop = 150;
  static constexpr double kCardBottom = 370;

  // initWithFrame:autheImg:autheTitle:autheDsc:
  static std::shared_ptr<GetAutheView> create(plat::Rect frame, std::string autheImg, std::string autheTitle,
                                              std::string autheDsc);
  GetAutheView(plat::Rect frame, std::string autheImg, std::string autheTitle, std::string autheDsc);
  ~GetAutheView() override;
  std::string className() const override { return "GetAutheView"; }

  // The achievement line; an absent or empty text reads "未达成认证".
  void AddUIWithString(const std::string& text);
  // The progress bar from "process" (percent, as an integer) and its caption "process_desc".
  void AddUIWithDic(const plat::Value& dic);

  const std::string& autheImgUrl() const { return autheImgUrl_; }
  const std::string& autheTitle() const { return autheTitle_; }
  const std::string& autheDsc() const { return autheDsc_; }
  const std::shared_ptr<plat::View>& contentBg() const { return contentBg_; }
  const std::shared_ptr<plat::TapGestureRecognizer>& tapGesture() const { return tapGesture_; }
  const std::shared_ptr<plat::ImageView>& badgeView() const { return badgeView_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::View>& leftLine() const { return leftLine_; }
  const std::shared_ptr<plat::View>& rightLine() const { return rightLine_; }
  const std::shared_ptr<plat::Label>& descLabel() const { return descLabel_; }

 private:
  void build();
  void tapped(plat::GestureRecognizer& tap);

  std::string autheImgUrl_;
  std::string autheTitle_;
  std::string autheDsc_;
  std::shared_ptr<plat::View> contentBg_;
  std::shared_ptr<plat::TapGestureRecognizer> tapGesture_;
  std::shared_ptr<plat::ImageView> badgeView_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::View> leftLine_;
  std::shared_ptr<plat::View> rightLine_;
  std::shared_ptr<plat::Label> descLabel_;
  std::shared_ptr<plat::Timer> closeTimer_;
};
