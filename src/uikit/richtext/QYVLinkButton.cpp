/*
 * Keeps the highlight of the buttons that share one link element in step. A change set on one
 * button is applied there and posted with its element; the other buttons holding that element
 * apply the same state without posting, which ends the exchange. Painting then depends only on the
 * stored state.
 */
#include "uikit/richtext/QYVLinkButton.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Shared.h"

QYVLinkButton::QYVLinkButton(plat::Rect frame) : plat::Button(frame, plat::Button::Type::Custom) {}

std::shared_ptr<QYVLinkButton> QYVLinkButton::create(plat::Rect frame) {
  auto button = std::make_shared<QYVLinkButton>(frame);
  // setup takes a shared pointer to the button, so it has to run after make_shared owns the
  // object, not in the constructor.
  button->setup();
  return button;
}

QYVLinkButton::~QYVLinkButton() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void QYVLinkButton::setup() {
  setUserInteractionEnabled(true);
  setEnabled(true);
  setOpaque(false);
  // The callback holds the button weakly: a strong pointer stored in it would keep the button
  // alive, and the destructor that unregisters it would not run.
  std::weak_ptr<QYVLinkButton> weak = plat::shared(this);
  plat::NotificationCenter::defaultCenter()->addObserver(plat::shared(this),
                                                         kQYVLinkButtonDidHighlightNotification,
                                                         [weak](const plat::Notification& notification) {
                                                           if (const auto self = weak.lock())
                                                             self->highlightNotification(notification);
                                                         });
}

void QYVLinkButton::applyHighlighted(bool highlighted) {
  // The qualified call bypasses the override below, which would post again.
  plat::Button::setHighlighted(highlighted);
  setNeedsDisplay();
}

void QYVLinkButton::setHighlighted(bool highlighted) {
  applyHighlighted(highlighted);
  if (!element) return;
  plat::NotificationCenter::defaultCenter()->post(
      kQYVLinkButtonDidHighlightNotification, plat::Value(plat::shared(static_cast<plat::Object*>(this))),
      plat::Value::dictionary(
          {{"Highlighted", plat::Value(highlighted)}, {"ELEMENT", plat::Value(element)}}));
}

void QYVLinkButton::highlightNotification(const plat::Notification& notification) {
  if (notification.object.asObject().get() == static_cast<plat::Object*>(this)) return;
  // Elements are compared by identity, so two links with equal addresses light up independently.
  if (!element || notification.userInfo["ELEMENT"].asObject() != element) return;
  applyHighlighted(notification.userInfo["Highlighted"].boolValue());
}

void QYVLinkButton::drawRect(const plat::Rect& /*rect*/) {
  if (!isHighlighted()) return;
  auto& context = plat::GraphicsContext::current();
  context.setFillColor(highlightColor);
  context.beginPath();
  context.addRoundedRect(bounds(), cornerRadius);
  context.fillPath();
}
