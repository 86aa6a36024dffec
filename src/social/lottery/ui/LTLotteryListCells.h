/*
 * Declares table views that are made with a frame, filled through setters and reused for other
 * ranks or prizes. The prize row draws its winners through record views that it creates when
 * needed, and the row without winners takes over its name label and picture box but puts a tip and
 * a button in the winners' place. Taps leave through two small delegate interfaces that the cells
 * hold weakly, so whoever sets a delegate must keep it alive.
 */
#pragma once
// The rows and section header of the lottery record list: a rank's header with medal, person
// count and more button; a prize row with its first two winners; a prize row without winners
// that offers to try; and one winner line.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "social/lottery/sdk/LotteryModels.h"
#include "social/lottery/ui/LTBaseCell.h"

class UCECircleAvatarView;

class LTLotteryListHeaderCellDelegate {
 public:
  virtual ~LTLotteryListHeaderCellDelegate() = default;
  // Receives the rank given to the last setRank, which is 0 if none was set.
  virtual void onMoreAction(std::uint64_t rank) = 0;
};

class LTLotteryListNoRecordCellDelegate {
 public:
  virtual ~LTLotteryListNoRecordCellDelegate() = default;
  virtual void onTryAction() = 0;
};

// setRank and setRecordCount may come in either order, as each places both labels again. A reused
// cell needs both, or it keeps the text of the rank it showed before.
class LTLotteryListHeaderCell : public LTBaseCell {
 public:
  static constexpr const char* kReuseIdentifier = "LTLotteryListHeaderCell";
  static constexpr const char* kMoreKey = "LTLotteryListViewController_More";
  static constexpr double kHeight = 40;

  LTLotteryListHeaderCell(const plat::Rect& frame, std::string reuseIdentifier);
  std::string className() const override { return "LTLotteryListHeaderCell"; }

  void setDelegate(std::weak_ptr<LTLotteryListHeaderCellDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  void setRank(std::uint64_t rank);
  std::uint64_t rank() const { return rank_; }
  void setRecordCount(std::uint64_t count);
  // Public so that the more action can also be run without a tap.
  void onMore();
  void layoutSubviews() override;

  const std::shared_ptr<plat::ImageView>& rankImageView() const { return rankImageView_; }
  const std::shared_ptr<plat::Label>& rankLabel() const { return rankLabel_; }
  const std::shared_ptr<plat::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<plat::Button>& moreButton() const { return moreButton_; }

 private:
  void placeLabels();

  std::weak_ptr<LTLotteryListHeaderCellDelegate> delegate_;
  std::uint64_t rank_ = 0;
  std::shared_ptr<plat::ImageView> rankImageView_;
  std::shared_ptr<plat::Label> rankLabel_;
  std::shared_ptr<plat::Label> countLabel_;
  std::shared_ptr<plat::Button> moreButton_;
};

// One winner as avatar, name and date, centred vertically in whatever height it is given;
// LTLotteryListCell gives it 24 points.
class LTLotteryListRecordView : public plat::View {
 public:
  explicit LTLotteryListRecordView(plat::Rect frame);
  std::string className() const override { return "LTLotteryListRecordView"; }
  void setRecord(const LTLotteryRecord& record);
  void layoutSubviews() override;

  const std::shared_ptr<UCECircleAvatarView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& dateLabel() const { return dateLabel_; }

 private:
  std::shared_ptr<UCECircleAvatarView> avatarImageView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> dateLabel_;
};

using LTRecordArray = std::shared_ptr<const std::vector<LTLotteryRecord>>;

// setRecords touches the winner lines only. The prize's name and picture are set from outside
// through prizeNameLabel() and prizeImageView(), and must be set again when the cell is reused.
class LTLotteryListCell : public LTBaseCell {
 public:
  static constexpr const char* kReuseIdentifier = "LTLotteryListCell";
  // The content ends at 18 + 5 + 51 = 74, which leaves 11 points free below the picture box.
  static constexpr double kHeight = 85;

  LTLotteryListCell(const plat::Rect& frame, std::string reuseIdentifier);
  std::string className() const override { return "LTLotteryListCell"; }

  // The very array already held changes nothing.
  virtual void setRecords(LTRecordArray records);
  // Null until the first setRecords. The array is shared with whoever passed it and is read-only
  // here.
  const LTRecordArray& records() const { return records_; }
  void layoutSubviews() override;

  const std::shared_ptr<plat::Label>& prizeNameLabel() const { return prizeNameLabel_; }
  const std::shared_ptr<plat::View>& prizeBgView() const { return prizeBgView_; }
  const std::shared_ptr<plat::ImageView>& prizeImageView() const { return prizeImageView_; }
  // Made on first use.
  const std::shared_ptr<LTLotteryListRecordView>& recordView1();
  const std::shared_ptr<LTLotteryListRecordView>& recordView2();
  // Asks without creating the view, which recordView2() would do. It stays true once the view
  // exists, even while the view is hidden.
  bool hasRecordView2() const { return recordView2_ != nullptr; }

 protected:
  plat::Rect recordFrame(int line) const;

 private:
  std::shared_ptr<plat::Label> prizeNameLabel_;
  std::shared_ptr<plat::View> prizeBgView_;
  std::shared_ptr<plat::ImageView> prizeImageView_;
  LTRecordArray records_;
  std::shared_ptr<LTLotteryListRecordView> recordView1_;
  std::shared_ptr<LTLotteryListRecordView> recordView2_;
};

// Shares the prize row's label and box and lays out after it, as its own frames are measured from
// theirs.
class LTLotteryListNoRecordCell : public LTLotteryListCell {
 public:
  static constexpr const char* kReuseIdentifier = "LTLotteryListNoRecordCell";
  static constexpr const char* kTryKey = "LTLotteryListViewController_Me_Try";
  static constexpr const char* kTipKey = "LTLotteryListViewController_No_One_Win_Tip";

  LTLotteryListNoRecordCell(const plat::Rect& frame, std::string reuseIdentifier);
  std::string className() const override { return "LTLotteryListNoRecordCell"; }

  void setDelegate(std::weak_ptr<LTLotteryListNoRecordCellDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  // Takes no records: records() stays null and no winner lines are made, which leaves the space
  // beside the box to the tip and the button.
  void setRecords(LTRecordArray) override {}
  void onTry();
  void layoutSubviews() override;

  const std::shared_ptr<plat::Label>& noRecordLabel() const { return noRecordLabel_; }
  const std::shared_ptr<plat::Button>& tryButton() const { return tryButton_; }

 private:
  // Weak, so a row waiting for reuse does not keep its delegate alive; onTry does nothing once it
  // is gone.
  std::weak_ptr<LTLotteryListNoRecordCellDelegate> delegate_;
  std::shared_ptr<plat::Label> noRecordLabel_;
  std::shared_ptr<plat::Button> tryButton_;
};
