#pragma once
// The transparent button over a link, mention or topic run. It paints a highlight while touched,
// and every button of the same link element lights up and goes dark together (a link that
// wraps onto two lines has two buttons): each change is posted as
// "kQYVLinkButtonDidHighlightNotification" with {"Highlighted", "ELEMENT"}.

#include <memory>
#include <string>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "uikit/richtext/QYVElement.h"

inline constexpr const char* kQYVLinkButtonDidHighlightNotification =
    "kQYVLinkButtonDidHighlightNotification";

class QYVLinkButton : public plat::Button {
 public:
  // init / initWithFrame: both finish with setup.
  static std::shared_ptr<QYVLinkButton> create(plat::Rect frame = {});
  explicit QYVLinkButton(plat::Rect frame = {});
  ~QYVLinkButton() override;
  std::string className() const override { return "QYVLinkButton"; }

  void setHighlighted(bool highlighted) override;
  void highlightNotification(const plat::Notification& notification);
  void drawRect(const plat::Rect& rect) override;

  std::string url;
  std::shared_ptr<QYVLinkElement> element;
  double cornerRadius = 0;
  plat::Color highlightColor = plat::Color(0, 0, 0, 0.2);

 private:
  void setup();
  void applyHighlighted(bool highlighted);
};
