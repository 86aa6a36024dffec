#pragma once
// A row of the training reminders: the unread dot, the reminder's text (15 pt, at most 150
// points high, cut at the tail), its relative time under it and the separator. The row is the
// text's height plus 49 points.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TrainRemindCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "TrainRmindCell";
  // The texts start 30 points in and stop 15 short of the right edge.
  static constexpr double kTextLeft = 30;
  static constexpr double kRightMargin = 15;
  static constexpr double kTextMaxHeight = 150;

  TrainRemindCell();
  std::string className() const override { return "TrainRemindCell"; }

  // The text's height in a row of the given width (at most 150 points) in the 15-point font.
  static double titleHeight(const std::string& title, double rowWidth);
  static double rowHeight(const std::string& title, double rowWidth) {
    return titleHeight(title, rowWidth) + 49;
  }

  // Lays the row out for the reminder at the cell's width.
  void fill(const std::string& title, const std::string& timeText, bool unread);

  const std::shared_ptr<plat::ImageView>& tishiImage() const { return tishiImage_; }
  const std::shared_ptr<plat::Label>& labContent() const { return labContent_; }
  const std::shared_ptr<plat::Label>& labTime() const { return labTime_; }
  const std::shared_ptr<plat::ImageView>& mySeparatorView() const { return mySeparatorView_; }

 private:
  std::shared_ptr<plat::ImageView> tishiImage_;
  std::shared_ptr<plat::Label> labContent_;
  std::shared_ptr<plat::Label> labTime_;
  std::shared_ptr<plat::ImageView> mySeparatorView_;
};
