#pragma once
// The two FAQ rows laid out in the interface resource "RZFAQCustomCell" of the component bundle,
// and the loader that takes one out of it: the question row of the course Q&A panel (tag 1) and
// the reply row of the FAQ ask screen (tag 2). The screens fill the rows; every load makes new
// copies of both.
//
// Question row, 320 x 70: the ask mark (15, 12, 16, 16), the question (38, 10, W - 53, 20; system
// 15, one line, tail truncation), its time (38, 42, 150, 14; system 12, #818181) and the answer
// count (W - 135, 42, 120, 14; system 12, #818181, right aligned).
// Reply row, 320 x 53: the reply (15, 8, W - 50, 37; system 14, two lines, word wrap; the screen
// lets it grow when the row is expanded) and the fold indicator (W - 30, 18, 16, 16).

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class RZQuestionTableViewCell : public plat::TableViewCell {
 public:
  static constexpr long kTag = 1;
  static constexpr double kHeight = 70;
  static constexpr const char* kReuseIdentifier = "RZQuestionTableViewCell";
  RZQuestionTableViewCell() : plat::TableViewCell(Style::Default, kReuseIdentifier) {}
  std::string className() const override { return "RZQuestionTableViewCell"; }

  std::shared_ptr<plat::Label> timeLabel() const { return timeLabel_.lock(); }
  std::shared_ptr<plat::Label> contentLabel() const { return contentLabel_.lock(); }
  std::shared_ptr<plat::Label> answerTotalLabel() const { return answerTotalLabel_.lock(); }
  std::shared_ptr<plat::ImageView> askImageView() const { return askImageView_.lock(); }

 private:
  friend class RZFAQCustomCell;
  std::weak_ptr<plat::Label> timeLabel_;
  std::weak_ptr<plat::Label> contentLabel_;
  std::weak_ptr<plat::Label> answerTotalLabel_;
  std::weak_ptr<plat::ImageView> askImageView_;
};

class RZAskReturnAnsTableViewCell : public plat::TableViewCell {
 public:
  static constexpr long kTag = 2;
  static constexpr double kHeight = 53;
  std::string className() const override { return "RZAskReturnAnsTableViewCell"; }

  std::shared_ptr<plat::Label> contentLabel() const { return contentLabel_.lock(); }
  std::shared_ptr<plat::Button> indicatorButton() const { return indicatorButton_.lock(); }

  // The text is too long for the collapsed row; the row shows its whole text.
  bool isNeedExpand = false;
  bool isExpand = false;

 private:
  friend class RZFAQCustomCell;
  std::weak_ptr<plat::Label> contentLabel_;
  std::weak_ptr<plat::Button> indicatorButton_;
};

class RZFAQCustomCell {
 public:
  static constexpr const char* kNibName = "RZFAQCustomCell";

  // The first top-level object of the resource whose tag is `tag`; nullptr when none has it.
  static std::shared_ptr<plat::TableViewCell> customCellsWithTag(long tag);
  // Registers the resource's builder (module start-up).
  static void registerNib();
};
