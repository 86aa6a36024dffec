#pragma once
// The reusable row for one person: round avatar with a tappable overlay, a status image, name
// and memo lines, a count badge on the right edge, a right-hand button whose look and report are
// chosen by its style (0 none, 1 add, 2 delete, 3 check box, 4 radio; anything else hides it),
// and a bottom separator. The owner fills the texts and sets `delegate` and `indexPath` on every
// reuse; taps without both, or to a delegate that does not answer, are dropped.
//
// Layout (W x H): avatar (30, 8, 40, 40), overlay (32, 10, 36, 36), status (53, 31, 15, 15); the
// button at (W - 70, centred, 50 x 30) for styles 1-2 and (W - 43, centred, 23 x 23) for 3-4;
// with B the visible button's width, name at (80, 8 with a memo or 18 without, W - 100 - B, 19)
// and memo at (80, 27, W - 100 - B, 19).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "im/ui/common/CircleAvatarView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "uikit/CountBubble.h"

class UserHeadClickDelegate {
 public:
  virtual ~UserHeadClickDelegate() = default;
  virtual void userfaceDidClickWithIndexPath(plat::IndexPath /*indexPath*/) {}
  virtual void addButtonDidClickWithIndexPath(plat::IndexPath /*indexPath*/) {}
  virtual void deleteButtonDidClickWithIndexPath(plat::IndexPath /*indexPath*/) {}
  virtual void selectButtonDidClickWithIndexPath(plat::IndexPath /*indexPath*/) {}
};

enum eUserCellButtonStyle : std::int32_t {
  eUserCellButtonStyleNone = 0,
  eUserCellButtonStyleAdd = 1,
  eUserCellButtonStyleDelete = 2,
  eUserCellButtonStyleCheckBox = 3,
  eUserCellButtonStyleRadio = 4,
};

class UserCell : public plat::TableViewCell {
 public:
  template <class T = UserCell>
  static std::shared_ptr<T> create(Style style, const std::string& reuseIdentifier,
                                   std::int32_t buttonStyle) {
    auto cell = std::make_shared<T>(style, reuseIdentifier);
    cell->initSubViews();
    cell->setEbuttonStyle(buttonStyle);
    cell->initButtonWithStyle(buttonStyle);
    return cell;
  }
  // A cell with its subviews and no right-hand button yet.
  template <class T = UserCell>
  static std::shared_ptr<T> create(Style style, const std::string& reuseIdentifier) {
    auto cell = std::make_shared<T>(style, reuseIdentifier);
    cell->initSubViews();
    return cell;
  }
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "UserCell"; }

  virtual void initSubViews();
  // Both store the style, make the button on first use and dress it.
  void setEbuttonStyle(std::int32_t style);
  void initButtonWithStyle(std::int32_t style);
  void setNotifyNum(std::int32_t count);
  void doInitialSelect(bool selected);
  void doSelect(bool selected);
  void onFaceClick();
  void onAddClick();
  void layoutSubviews() override;

  std::shared_ptr<CircleAvatarView> ivAvatar() const { return ivAvatar_; }
  std::shared_ptr<plat::Button> btnFaceContent() const { return btnFaceContent_; }
  std::shared_ptr<plat::ImageView> ivStatus() const { return ivStatus_; }
  std::shared_ptr<plat::Label> lbName() const { return lbName_; }
  std::shared_ptr<plat::Label> lbMemo() const { return lbMemo_; }
  std::shared_ptr<CountBubble> lbNotify() const { return lbNotify_; }
  std::shared_ptr<UserHeadClickDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<UserHeadClickDelegate>& d) { delegate_ = d; }
  const std::optional<plat::IndexPath>& indexPath() const { return indexPath_; }
  void setIndexPath(std::optional<plat::IndexPath> p) { indexPath_ = p; }
  std::shared_ptr<plat::Button> btnAdd() const { return btnAdd_; }
  std::int32_t ebuttonStyle() const { return ebuttonStyle_; }
  std::shared_ptr<plat::View> lineView() const { return lineView_; }

 protected:
  void setLineView(std::shared_ptr<plat::View> line) { lineView_ = std::move(line); }

 private:
  void dressButton();

  std::shared_ptr<CircleAvatarView> ivAvatar_;
  std::shared_ptr<plat::Button> btnFaceContent_;
  std::shared_ptr<plat::ImageView> ivStatus_;
  std::shared_ptr<plat::Label> lbName_;
  std::shared_ptr<plat::Label> lbMemo_;
  std::shared_ptr<CountBubble> lbNotify_;
  std::weak_ptr<UserHeadClickDelegate> delegate_;
  std::optional<plat::IndexPath> indexPath_;
  std::shared_ptr<plat::Button> btnAdd_;
  std::int32_t ebuttonStyle_ = 0;
  std::shared_ptr<plat::View> lineView_;
};

// A user cell for the group member administration page, with the member's role text on the right.
class GroupMemberCell : public UserCell {
 public:
  using UserCell::UserCell;
  std::string className() const override { return "GroupMemberCell"; }
  void initSubViews() override;
  void layoutSubviews() override;
  std::shared_ptr<plat::Label> lbGrade() const { return lbGrade_; }

 private:
  std::shared_ptr<plat::Label> lbGrade_;
};
