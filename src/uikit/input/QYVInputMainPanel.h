#pragma once
// The base of every panel that can take the keyboard's place under an input bar; it keeps to
// the bottom of its container when that resizes. QYVPanelInputMainPanel is the input bar's own
// variant of the same idea.

#include <memory>
#include <string>

#include "platform/ui/View.h"

class QYVInputMainPanel : public plat::View {
 public:
  explicit QYVInputMainPanel(plat::Rect frame);
  std::string className() const override { return "QYVInputMainPanel"; }

 protected:
  virtual void initMainPanel() {}
};

class QYVPanelInputMainPanel : public plat::View {
 public:
  explicit QYVPanelInputMainPanel(plat::Rect frame);
  std::string className() const override { return "QYVPanelInputMainPanel"; }

 protected:
  virtual void initMainPanel() {}
};
