/*
 * Declares a view that shows a section's introduction and reports taps on it. Instances come from
 * create(), since the constructor alone leaves the button and labels null and the drawing methods
 * use them unchecked. The owner sets the callback, draws the text and passes the height it wants
 * for it; the view does not measure the introduction itself.
 */
#pragma once
// The introduction block of a section's information: a title and the introduction right-aligned
// in a 174-point column, wrapped by characters. A tap calls jumpToChangeIntro with the text.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class SectionIntroView : public plat::View {
 public:
  static constexpr const char* kTitleKey = "SectionIntroView.Title";
  static constexpr const char* kTitleColorKey = "forum_hotsectioncell_namelabel";
  static constexpr const char* kTextColorKey = "forum_searchresultcell_followcountlabel";
  static constexpr double kTextWidth = 174;
  static constexpr double kTextFontSize = 14;

  static std::shared_ptr<SectionIntroView> create(plat::Rect frame);
  explicit SectionIntroView(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "SectionIntroView"; }

  const std::shared_ptr<plat::Button>& backButton() const { return backButton_; }
  const std::shared_ptr<plat::Label>& introLabel() const { return introLabel_; }
  const std::shared_ptr<plat::Label>& introShowLabel() const { return introShowLabel_; }
  const std::optional<std::string>& intro() const { return intro_; }
  double introShowLabelHeight() const { return introShowLabelHeight_; }
  void setJumpToChangeIntro(std::function<void(const std::string&)> callback) {
    jumpToChangeIntro_ = std::move(callback);
  }

  // Moves the text label and refits the button, but leaves the view's own frame to the caller.
  void setIntroShowLabelHeight(double height);
  void drawIntroGotoCellWithIntro(const std::string& intro);
  void onclickbackButton(plat::Control& sender);

 private:
  void build();
  double textX() const;

  std::shared_ptr<plat::Button> backButton_;
  std::shared_ptr<plat::Label> introLabel_;
  std::shared_ptr<plat::Label> introShowLabel_;
  // Unset until the first draw, which is how a tap tells "nothing drawn yet" from an empty
  // introduction.
  std::optional<std::string> intro_;
  // The last height set from outside. It stays 0 until then, although build() makes the label 40
  // points high.
  double introShowLabelHeight_ = 0;
  std::function<void(const std::string&)> jumpToChangeIntro_;
};
