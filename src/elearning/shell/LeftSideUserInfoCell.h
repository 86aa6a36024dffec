/*
 * Keeps the header's five views and a weak link to the delegate that hears of button presses. The
 * cell itself sets neither the learner's name nor the avatar picture; the accessors hand out the
 * views so that its user can fill them in.
 */
#pragma once
// The side drawer's header: background, the learner's round avatar in its frame, the name and
// the my-trains button, whose press goes to the delegate.

#include <memory>
#include <string>

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

// Declared ahead because the delegate's method names the cell before the cell is defined.
class LeftSideUserInfoCell;

class LeftSideUserInfoCellDelegate {
 public:
  virtual ~LeftSideUserInfoCellDelegate() = default;
  virtual void leftSideUserInfoCell(LeftSideUserInfoCell& cell, plat::Button& trainBtn) = 0;
};

class LeftSideUserInfoCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "LeftSideUserInfoCell";
  static constexpr LocalString kTrainButtonTitle{"ls_my_trains"};
  // The constructor sizes both the cell and its background with this value and heightOfCell hands
  // out the same one, so a table that asks there gets rows that fit the layout.
  static constexpr double kHeight = 117;

  explicit LeftSideUserInfoCell(const std::string& reuseIdentifier);
  std::string className() const override { return "LeftSideUserInfoCell"; }

  static double heightOfCell() { return kHeight; }
  static std::shared_ptr<LeftSideUserInfoCell> cellWithReuseIdentifier(const std::string& reuseIdentifier);
  static void registerNib();

  void trainBtnPress();

  // Held weakly: the cell does not keep its delegate alive, and whoever sets it must own it
  // elsewhere.
  void setDelegate(std::weak_ptr<LeftSideUserInfoCellDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<plat::ImageView>& bgImageView() const { return bgImageView_; }
  const std::shared_ptr<plat::ImageView>& userInfoBgView() const { return userInfoBgView_; }
  const std::shared_ptr<plat::ImageView>& userPicImageView() const { return userPicImageView_; }
  const std::shared_ptr<plat::Label>& nicknameLabel() const { return nicknameLabel_; }
  const std::shared_ptr<plat::Button>& trainBtn() const { return trainBtn_; }

 private:
  void initUI();

  // The constructor makes all five views and nothing replaces them later, so the accessors do not
  // return null.
  std::shared_ptr<plat::ImageView> bgImageView_;
  std::shared_ptr<plat::ImageView> userInfoBgView_;
  std::shared_ptr<plat::ImageView> userPicImageView_;
  std::shared_ptr<plat::Label> nicknameLabel_;
  std::shared_ptr<plat::Button> trainBtn_;
  std::weak_ptr<LeftSideUserInfoCellDelegate> delegate_;
};
