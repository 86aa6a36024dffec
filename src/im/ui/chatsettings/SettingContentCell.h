#pragma once
// What the two setting rows share: a clear, clipping view inside the content view that holds
// the row's parts, made on first use (the content view itself does not clip).

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

class SettingContentCell : public plat::TableViewCell {
 public:
  SettingContentCell(Style style, std::string reuseIdentifier)
      : plat::TableViewCell(style, std::move(reuseIdentifier)) {}

  const std::shared_ptr<plat::View>& settingContentView() {
    if (!settingContentView_) {
      settingContentView_ = std::make_shared<plat::View>();
      settingContentView_->setBackgroundColor(plat::Color::clearColor());
      settingContentView_->setClipsToBounds(true);
      contentView()->setClipsToBounds(false);
      contentView()->addSubview(settingContentView_);
    }
    return settingContentView_;
  }

 private:
  std::shared_ptr<plat::View> settingContentView_;
};
