/*
 * Builds ready-styled labels and buttons and hands each back to the caller, adding it to a parent
 * view when one is given. The builders keep no state, so calls do not affect one another.
 */
#include "elearning/shell/ui/JWUIViewSRV.h"

#include "platform/base/SharedInstance.h"
#include "platform/ui/Font.h"

std::shared_ptr<JWUIViewSRV> JWUIViewSRV::shareInstance() {
  return plat::SharedInstance<JWUIViewSRV>::get();
}

std::shared_ptr<plat::Label> JWUIViewSRV::GetLabelByText(const std::string& text,
                                                         const std::shared_ptr<plat::View>& parentView,
                                                         plat::Rect borderFrame, const plat::Color& textColor,
                                                         long long aligment, double font_size) {
  auto label = std::make_shared<plat::Label>(borderFrame, text);
  label->setBackgroundColor(plat::Color::clearColor());
  label->setTextColor(textColor);
  // The number is cast unchecked, so it must be a valid plat::TextAlignment value.
  label->setTextAlignment(static_cast<plat::TextAlignment>(aligment));
  label->setFont(plat::Font::systemFont(font_size));
  // With a null parent the label is still returned, and the caller has to keep it and place it in
  // a view.
  if (parentView) parentView->addSubview(label);
  return label;
}

std::shared_ptr<plat::Button> JWUIViewSRV::GetButton_title(const std::string& title,
                                                           const std::shared_ptr<plat::View>& parentView,
                                                           const std::string& /*borderImageName*/,
                                                           plat::Rect borderFrame,
                                                           plat::Control::Action action,
                                                           unsigned forControlEvents) {
  auto button = std::make_shared<plat::Button>(borderFrame);
  button->setTitle(title, plat::kStateNormal);
  // An empty action registers no target, so the button shows but does nothing until the caller
  // adds one.
  if (action) button->addTarget(std::move(action), forControlEvents);
  if (parentView) parentView->addSubview(button);
  return button;
}
