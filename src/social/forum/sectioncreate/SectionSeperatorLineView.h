#pragma once
// A block title of the section creation form: a line across the middle, broken around the title
// centred on it.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class SectionSeperatorLineView : public plat::View {
 public:
  static constexpr const char* kLineImage = "createCommunity_break_line.png";
  static constexpr const char* kTitleColorKey = "forum_mygroupcell_groupdetaillabel";
  static constexpr double kHeight = 32;
  // The clear space between the title's text and each half of the line.
  static constexpr double kTitleGap = 8;

  // initWithFrame:title:
  static std::shared_ptr<SectionSeperatorLineView> create(plat::Rect frame, const std::string& title);
  explicit SectionSeperatorLineView(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "SectionSeperatorLineView"; }

  // The line left of the title; lineAfterTitle() is its right half.
  const std::shared_ptr<plat::ImageView>& lineView() const { return lineView_; }
  const std::shared_ptr<plat::ImageView>& lineAfterTitle() const { return lineAfterTitle_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  void setTitleLabelText(const std::string& title);
  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::ImageView> lineView_;
  std::shared_ptr<plat::ImageView> lineAfterTitle_;
  std::shared_ptr<plat::Label> titleLabel_;
};
