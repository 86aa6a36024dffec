#pragma once
// The row of the new-message reminder page: a title, a content text, a second text right of the
// title, a round avatar, a number badge and one accessory (arrows, a check box or the switch),
// placed by the cell style (0 to 5) and the accessory type at the next layout.

#include <cstdint>
#include <memory>
#include <string>

#include "im/ui/chatsettings/ChatSettingCell.h"
#include "im/ui/chatsettings/CustomUISwitch.h"
#include "im/ui/chatsettings/SettingContentCell.h"
#include "im/ui/common/CircleAvatarView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "uikit/CountBubble.h"

// The same two calls as the chat settings cell.
using SettingCellDelegate = ChatSettingCellDelegate;

// Accessory types of SettingCell.
enum : std::int32_t {
  kSettingAccessoryNone = 0,
  kSettingAccessoryUnfold = 1,
  kSettingAccessoryStowed = 2,
  kSettingAccessoryCheckBox = 3,
  kSettingAccessorySwitch = 4,
};

class SettingCell : public SettingContentCell, public CustomUISwitchDelegate {
 public:
  static std::shared_ptr<SettingCell> create(const std::string& reuseIdentifier);
  SettingCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "SettingCell"; }

  std::shared_ptr<plat::Label> lbCellTitle;
  std::shared_ptr<plat::Label> lbCellContent;
  std::shared_ptr<plat::Label> lbCellRight;
  std::shared_ptr<plat::ImageView> ivCellIcon;
  std::shared_ptr<CircleAvatarView> ivCellImage;
  std::shared_ptr<CustomUISwitch> cellSwitch;
  std::shared_ptr<CountBubble> blCellBubble;

  std::int32_t cellStyle = 0;
  std::int32_t cellAccessoryType = 0;
  bool bIsCheckOn = false;
  bool bIsEnable = false;
  std::weak_ptr<SettingCellDelegate> delegate;

  void setTag(long tag);
  void setSwitchStatus(bool on, bool enable);
  void setCheckBoxStatus(bool checked, bool enable);
  void setNotifyNum(std::int32_t count);
  void valueChangedInView(CustomUISwitch& sender) override;
  void onFaceClick();
  void layoutSubviews() override;

  static double computeCellHeight(const std::string& text) {
    return ChatSettingCell::computeCellHeight(text);
  }
  static std::string checkBoxImageName(bool checked, bool enable);

 private:
  void build();
};
