/*
 * Makes a label with a clear background and adds it to the parent, which is dereferenced and so
 * must not be null.
 */
#include "elearning/qa/views/QALabel.h"

std::shared_ptr<plat::Label> addQALabel(const std::shared_ptr<plat::View>& parent, plat::Rect frame,
                                        const plat::Font& font, const plat::Color& color) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(plat::Color::clearColor());
  parent->addSubview(label);
  return label;
}
