#pragma once
// Labels and buttons made inside a parent view in one call.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"

class JWUIViewSRV {
 public:
  static std::shared_ptr<JWUIViewSRV> shareInstance();

  // A label with a clear background, the text, colour, alignment (the platform's values) and
  // the system font of that size, added to the parent.
  static std::shared_ptr<plat::Label> GetLabelByText(const std::string& text,
                                                     const std::shared_ptr<plat::View>& parentView,
                                                     plat::Rect borderFrame, const plat::Color& textColor,
                                                     long long aligment, double font_size);
  // A button with the title for the normal state and the action for the events, added to the
  // parent. The image name is not used: these buttons show no image.
  static std::shared_ptr<plat::Button> GetButton_title(const std::string& title,
                                                       const std::shared_ptr<plat::View>& parentView,
                                                       const std::string& borderImageName,
                                                       plat::Rect borderFrame, plat::Control::Action action,
                                                       unsigned forControlEvents);
};
