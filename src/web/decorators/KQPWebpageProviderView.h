#pragma once
// The provider line behind a page's content: a centred dark-grey line naming the host that
// serves the page, seen where the content is pulled away from its edge. The two content
// decorator families each have one; they behave the same.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class WebpageProviderView : public plat::View {
 public:
  using plat::View::View;

  const std::optional<std::string>& text() const { return text_; }
  // With a text: the label shows it, sized to fit; once in a superview the label is centred
  // at y = 21 (or 85 when the superview fills more of the application frame than 44 points
  // short of it) and the view is shown. Without a text the view is hidden.
  void setText(std::optional<std::string> text);
  std::shared_ptr<plat::Label> webpageProviderLabel();

 private:
  std::optional<std::string> text_;
  std::shared_ptr<plat::Label> label_;
};

class KQPWebpageProviderView : public WebpageProviderView {
 public:
  using WebpageProviderView::WebpageProviderView;
  std::string className() const override { return "KQPWebpageProviderView"; }
};

class QYVWebpageProviderView : public WebpageProviderView {
 public:
  using WebpageProviderView::WebpageProviderView;
  std::string className() const override { return "QYVWebpageProviderView"; }
};
