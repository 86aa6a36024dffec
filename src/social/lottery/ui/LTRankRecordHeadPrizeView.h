#pragma once
// One prize tile of the rank records strip: the short name, the number of winners and the
// framed picture, whose frame is coloured while the tile is selected. Only the framed picture
// takes taps.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class LTRankRecordHeadPrizeView;

class LTRankRecordHeadPrizeViewDelegate {
 public:
  virtual ~LTRankRecordHeadPrizeViewDelegate() = default;
  virtual void onClickPrizeView(LTRankRecordHeadPrizeView& tile) = 0;
};

class LTRankRecordHeadPrizeView : public plat::View {
 public:
  static constexpr double kWidth = 70;
  static constexpr double kHeight = 100;

  explicit LTRankRecordHeadPrizeView(plat::Rect frame);
  std::string className() const override { return "LTRankRecordHeadPrizeView"; }

  void setDelegate(std::weak_ptr<LTRankRecordHeadPrizeViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  void handleSingleTap();

  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<plat::ImageView>& prizeBgImageView() const { return prizeBgImageView_; }
  const std::shared_ptr<plat::ImageView>& prizeImageView() const { return prizeImageView_; }

 private:
  std::weak_ptr<LTRankRecordHeadPrizeViewDelegate> delegate_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> countLabel_;
  std::shared_ptr<plat::ImageView> prizeBgImageView_;
  std::shared_ptr<plat::ImageView> prizeImageView_;
  bool selected_ = false;
};
