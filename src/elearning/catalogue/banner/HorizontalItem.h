#pragma once
// One recommended item of the sideways row: its picture, a title of at most two lines and the
// number of learners under a small figure. Sizes follow the main screen's width S, not the frame:
// item width W = (S − 60) × 0.45, picture height H = (S − 60) × 0.3. While a finger is down on
// the item its picture is half transparent.

#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class HorizontalItem : public plat::View {
 public:
  static constexpr const char* kPlaceholderImage = "Elearning_default_course";
  static constexpr const char* kLearnerIcon = "Elearning_home_icon_man";

  // W and H of the main screen.
  static double itemWidth();
  static double pictureHeight();

  // initWithFrame:imageURL:andTitle:andClassHour:anduserCount: — a missing or empty address
  // keeps the placeholder, a missing title shows nothing, a missing count shows 0.
  HorizontalItem(plat::Rect frame, const std::string& imageURL, const std::string& title,
                 plat::Value classHour, plat::Value userCount);
  std::string className() const override { return "HorizontalItem"; }

  const std::shared_ptr<plat::ImageView>& imageView() const { return imageView_; }
  const std::string& title() const { return title_; }
  const plat::Value& classHour() const { return classHour_; }  // kept, not shown
  const plat::Value& userCount() const { return userCount_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::ImageView>& learnerIcon() const { return learnerIcon_; }
  const std::shared_ptr<plat::Label>& userCountLabel() const { return userCountLabel_; }

  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesEnded(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesCancelled(const plat::TouchSet& touches, const plat::Event& event) override;

 private:
  std::string title_;
  plat::Value classHour_;
  plat::Value userCount_;
  std::shared_ptr<plat::ImageView> imageView_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::ImageView> learnerIcon_;
  std::shared_ptr<plat::Label> userCountLabel_;
};
