#pragma once
// One item of the Me page's header strip: with an icon, the icon above the name (left half) and
// the value (right half); without, the value above the name. A tap calls clickBlock.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace plat {
class WebImageOperation;
}

class HeadMenuItem : public plat::View {
 public:
  static std::shared_ptr<HeadMenuItem> initWithFrame(plat::Rect frame, bool isHavePic);
  HeadMenuItem(plat::Rect frame, bool isHavePic);
  ~HeadMenuItem() override;
  std::string className() const override { return "HeadMenuItem"; }

  // The icon (with icons) loads through the image cache over the placeholder avatar.
  void drawWithImageUrl(const std::optional<std::string>& url, const std::string& name,
                        const std::string& value, bool isHavePic);

  const std::shared_ptr<plat::ImageView>& itemIcon() const { return itemIcon_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& valueLabel() const { return valueLabel_; }

  std::string address;
  std::function<void()> clickBlock;

 private:
  void layoutWithIcon(bool isHavePic);

  std::shared_ptr<plat::ImageView> itemIcon_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> valueLabel_;
  std::shared_ptr<plat::WebImageOperation> iconLoad_;
};
