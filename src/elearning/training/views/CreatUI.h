#pragma once
// Factories of the plain pieces the certification, exercise score and FAQ screens build from:
// a label, a button that shows a picture with a centred text over it, and a picture view with
// a bundle picture. The caller places them and adds any actions.

#include <memory>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class CreatUI {
 public:
  CreatUI() = delete;

  // A label with a clear background showing the text in the colour and font.
  static std::shared_ptr<plat::Label> creatLabel(const std::string& text, plat::Rect frame,
                                                 const plat::Color& textColor, const plat::Font& font);
  // A clear button holding, over its whole bounds, a picture view with the picture and above it
  // a centred clear label with the text, colour and font.
  static std::shared_ptr<plat::Button> creatButton(const std::string& text, plat::Rect frame,
                                                   const plat::Color& textColor, const plat::Font& font,
                                                   const plat::Image& backImage);
  // A picture view showing the bundle picture of that name, stretchable about its centre when
  // asked.
  static std::shared_ptr<plat::ImageView> creatImageViewframe(plat::Rect frame, const std::string& imageUrl,
                                                              bool ifStrech);
};
