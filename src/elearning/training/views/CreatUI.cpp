/*
 * Creates ready-set views and hands ownership to the caller, keeping no state of its own;
 * creatButton uses creatLabel for its text.
 */
#include "elearning/training/views/CreatUI.h"

#include "elearning/shell/ui/ElearningResources.h"

std::shared_ptr<plat::Label> CreatUI::creatLabel(const std::string& text, plat::Rect frame,
                                                 const plat::Color& textColor, const plat::Font& font) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setBackgroundColor(plat::Color::clearColor());
  label->setText(text);
  label->setTextColor(textColor);
  label->setFont(font);
  return label;
}

std::shared_ptr<plat::Button> CreatUI::creatButton(const std::string& text, plat::Rect frame,
                                                   const plat::Color& textColor, const plat::Font& font,
                                                   const plat::Image& backImage) {
  auto button = std::make_shared<plat::Button>(frame);
  button->setBackgroundColor(plat::Color::clearColor());
  // Children are placed in the button's own coordinates, so the origin is zero: a button at (10,
  // 20) sized 100 × 40 gets children at (0, 0) of that size. The picture is added first, or it
  // would cover the text.
  const plat::Rect whole{{0, 0}, frame.size};
  auto picture = std::make_shared<plat::ImageView>(whole);
  picture->setImage(backImage);
  button->addSubview(picture);
  auto label = creatLabel(text, whole, textColor, font);
  label->setTextAlignment(plat::TextAlignment::Center);
  button->addSubview(label);
  return button;
}

// imageUrl is looked up as a bundle picture name, not fetched. The stretch point is cut to whole
// numbers: a 21 × 9 picture gives 10 and 4.
std::shared_ptr<plat::ImageView> CreatUI::creatImageViewframe(plat::Rect frame, const std::string& imageUrl,
                                                              bool ifStrech) {
  auto view = std::make_shared<plat::ImageView>(frame);
  plat::Image image = imageFrombundle(imageUrl);
  if (ifStrech)
    image = image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
  view->setImage(std::move(image));
  return view;
}
