#pragma once
// The square's pinned items: one row view per item stacked on a coloured card 10 points below the
// cell's top. Every draw rebuilds the card and its rows; the last row has no separator. Taps go
// to the delegate with the row's item.

#include <memory>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"
#include "social/microblog/square/MicroblogHotTopView.h"

class MicroblogHotTopCellDelegate {
 public:
  virtual ~MicroblogHotTopCellDelegate() = default;
  virtual void clickListWithHotInfo(const MicroblogHotInfo& info) = 0;
};

class MicroblogHotTopCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "MicroblogHotTopCell";
  static constexpr double kCardTop = 10;

  explicit MicroblogHotTopCell(Style style = Style::Default, std::string reuseIdentifier = kReuseIdentifier);
  std::string className() const override { return "MicroblogHotTopCell"; }

  void drawMicroblogHotTopCellWithArray(const std::vector<MicroblogHotInfo>& items);
  // 10 + the rows' heights.
  static double calculateTopCellHeightWithArray(const std::vector<MicroblogHotInfo>& items);
  void onclickButton(const MicroblogHotTopView& view);
  void topViewClickWithInfo(const MicroblogHotInfo& info);
  void layoutSubviews() override;

  void setTopCellDelegate(std::weak_ptr<MicroblogHotTopCellDelegate> delegate) {
    topCellDelegate_ = std::move(delegate);
  }
  const std::shared_ptr<plat::ImageView>& bgImageView() const { return bgImageView_; }
  const std::shared_ptr<plat::ImageView>& bgView() const { return bgView_; }
  const std::vector<std::shared_ptr<MicroblogHotTopView>>& topviewArray() const { return topviewArray_; }

 private:
  std::weak_ptr<MicroblogHotTopCellDelegate> topCellDelegate_;
  std::shared_ptr<plat::ImageView> bgImageView_;
  std::shared_ptr<plat::ImageView> bgView_;
  std::vector<std::shared_ptr<MicroblogHotTopView>> topviewArray_;
};
