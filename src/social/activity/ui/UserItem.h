#pragma once
// One avatar of the member box (60 × 76): the round avatar and the name; a tap on either the
// avatar or the area under it runs the block with the uid.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "social/activity/sdk/ActivityModels.h"

class UserItem : public plat::View {
 public:
  static std::shared_ptr<UserItem> initWithFrame(const plat::Rect& frame);
  explicit UserItem(const plat::Rect& frame);
  std::string className() const override { return "UserItem"; }

  void fillByModel(const ActivityMember& member);

  std::function<void(const plat::Value& sender, std::int64_t uid)> onTapAvatarBlock;
  const std::shared_ptr<plat::ImageView>& header() const { return header_; }
  const std::shared_ptr<plat::Label>& name() const { return name_; }
  std::int64_t uid() const { return uid_; }

 private:
  void build();
  void tapped();

  std::shared_ptr<plat::Control> tapArea_;
  std::shared_ptr<plat::ImageView> header_;
  std::shared_ptr<plat::Label> name_;
  std::int64_t uid_ = 0;
};
