#pragma once
// The row of the chat settings pages: a title, an optional content text, an optional round
// avatar and one accessory (an arrow or the switch), placed by the cell style and the accessory
// type at the next layout. Switch changes and avatar taps go to the delegate.

#include <cstdint>
#include <memory>
#include <string>

#include "im/ui/chatsettings/CustomUISwitch.h"
#include "im/ui/chatsettings/SettingContentCell.h"
#include "im/ui/common/CircleAvatarView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ChatSettingCellDelegate {
 public:
  virtual ~ChatSettingCellDelegate() = default;
  virtual void settingCell(plat::TableViewCell& /*cell*/, CustomUISwitch& /*sender*/) {}
  // The argument is the cell whose avatar was tapped.
  virtual void userfaceDidClickWithIndexPath(plat::TableViewCell& /*cell*/) {}
};

// Accessory types of ChatSettingCell.
enum : std::int32_t {
  kChatSettingAccessoryNone = 0,
  kChatSettingAccessoryUnfold = 1,
  kChatSettingAccessoryRightArrow = 2,
  kChatSettingAccessorySwitch = 3,
};

class ChatSettingCell : public SettingContentCell, public CustomUISwitchDelegate {
 public:
  static std::shared_ptr<ChatSettingCell> create(const std::string& reuseIdentifier);
  ChatSettingCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "ChatSettingCell"; }

  std::shared_ptr<plat::Label> lbCellTitle;
  std::shared_ptr<plat::Label> lbCellContent;
  std::shared_ptr<plat::ImageView> ivCellIcon;
  std::shared_ptr<CustomUISwitch> cellSwitch;
  std::shared_ptr<CircleAvatarView> ivCellImage;
  std::shared_ptr<plat::View> lineView;

  std::int32_t cellStyle = 0;
  std::int32_t cellAccessoryType = 0;
  bool bIsCheckOn = false;
  bool bIsEnable = false;
  std::weak_ptr<ChatSettingCellDelegate> delegate;

  // The cell's tag, also given to its switch.
  void setTag(long tag);
  void setSwitchStatus(bool on, bool enable);
  void hideSeparatorView(bool hidden);
  void valueChangedInView(CustomUISwitch& sender) override;
  void onFaceClick();
  void prepareForReuse() override;
  void layoutSubviews() override;

  // The wrapped height of the text in the 16-point system font within the screen width − 140,
  // plus 20; at least 44.
  static double computeCellHeight(const std::string& text);

 private:
  void build();
};
