#pragma once
// The card of today's study task: the course's logo with its name across the bottom, a bar for
// the hours already studied, and the start-study caption.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class DailyTaskTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "DailyTaskTableViewCell";

  static double heightOfCell() { return 206; }
  // The card as its layout builds it (the identifier is the layout's own).
  static std::shared_ptr<DailyTaskTableViewCell> cellWithReuseIdentifier(const std::string& identifier = "");
  DailyTaskTableViewCell();
  std::string className() const override { return "DailyTaskTableViewCell"; }

  const std::shared_ptr<plat::View>& containerView() const { return containerView_; }
  const std::shared_ptr<plat::ImageView>& containerBgView() const { return containerBgView_; }
  const std::shared_ptr<plat::ImageView>& courseLogoView() const { return courseLogoView_; }
  const std::shared_ptr<plat::Label>& courseTitleLabel() const { return courseTitleLabel_; }
  // The progress bar: its width is the share of hours studied of the card's width.
  const std::shared_ptr<plat::View>& sepView() const { return sepView_; }
  const std::shared_ptr<plat::Label>& startStudyLabel() const { return startStudyLabel_; }
  const std::shared_ptr<plat::ImageView>& startStudyImageView() const { return startStudyImageView_; }

 private:
  std::shared_ptr<plat::View> containerView_;
  std::shared_ptr<plat::ImageView> containerBgView_;
  std::shared_ptr<plat::ImageView> courseLogoView_;
  std::shared_ptr<plat::Label> courseTitleLabel_;
  std::shared_ptr<plat::View> sepView_;
  std::shared_ptr<plat::Label> startStudyLabel_;
  std::shared_ptr<plat::ImageView> startStudyImageView_;
};
