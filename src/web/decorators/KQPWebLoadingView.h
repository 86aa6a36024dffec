#pragma once
// The 2-point load progress strip of each web controller family: it paints itself in its
// current tint colour whenever that changes.

#include "platform/ui/View.h"

class KQPWebLoadingView : public plat::View {
 public:
  using plat::View::View;
  std::string className() const override { return "KQPWebLoadingView"; }
  void tintColorDidChange() override { setBackgroundColor(tintColor()); }
};

class QYVWebLoadingView : public KQPWebLoadingView {
 public:
  using KQPWebLoadingView::KQPWebLoadingView;
  std::string className() const override { return "QYVWebLoadingView"; }
};

class QYVPluginLoadingView : public KQPWebLoadingView {
 public:
  using KQPWebLoadingView::KQPWebLoadingView;
  std::string className() const override { return "QYVPluginLoadingView"; }
};
