/*
 * Holds an on/off state that both code and a touch released inside change through setOn, which
 * reports it under "on"; only the touch then sends ValueChanged.
 */
#include "platform/ui/Switch.h"

namespace plat {

// Only the frame's origin is used; its size gives way to kSize.
Switch::Switch(Rect frame) : Control(Rect{frame.origin, kSize}) {}

const KeyTable& Switch::classKeys() {
  static const KeyTable table = KeyTable(&Control::classKeys())
                                    .add<Switch>(
                                        "on", [](const Switch& s) { return Value(s.isOn()); },
                                        [](Switch& s, const Value& v) { s.setOn(v.boolValue()); });
  return table;
}

void Switch::setOn(bool on, bool) {
  if (on == on_) return;
  changeValueForKey("on", [&] { on_ = on; });
  setNeedsDisplay();
}

void Switch::endTracking(const Touch&, bool inside) {
  if (!inside) return;
  setOn(!on_, true);
  sendActionsForControlEvents(kValueChanged);
}

}  // namespace plat
