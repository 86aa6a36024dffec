/*
 * Creates, switches and places a spinner and label that the calling cell owns, keeping no state
 * itself. addTo must run before the other two, which take the views by reference.
 */
#include "im/ui/search/CommonSearch/View/CommonSearchLoadingIndicator.h"

#include <algorithm>

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {
constexpr double kLabelHeight = 30;
constexpr double kIndicatorSide = 20;
constexpr double kGap = 5;
}  // namespace

void CommonSearchLoadingIndicator::addTo(plat::View& content,
                                         std::shared_ptr<plat::ActivityIndicatorView>& spinner,
                                         std::shared_ptr<plat::Label>& label) {
  spinner = std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::Gray);
  // Stopping does not hide the spinner by itself, so its visibility rests on the explicit
  // setHidden calls here and in setLoading.
  spinner->setHidesWhenStopped(false);
  spinner->startAnimating();
  spinner->setHidden(false);
  content.addSubview(spinner);
  label = std::make_shared<plat::Label>();
  label->setFont(plat::Font::systemFont(14));
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setText(IMBundleManager::localizedText("CommonSearchComponent_Loading"));
  content.addSubview(label);
}

void CommonSearchLoadingIndicator::setLoading(plat::ActivityIndicatorView& spinner, plat::Label& label,
                                              bool loading) {
  if (loading) {
    spinner.startAnimating();
    spinner.setHidden(false);
    label.setHidden(false);
  } else {
    label.setHidden(true);
    spinner.stopAnimating();
    spinner.setHidden(true);
  }
}

void CommonSearchLoadingIndicator::layout(const plat::View& content, plat::ActivityIndicatorView& spinner,
                                          plat::Label& label) {
  const plat::Rect bounds = content.bounds();
  const double midY = bounds.height() / 2;
  // Capped at the row's width, so a long text cannot make the label wider than the row.
  const double textWidth = std::min(plat::TextMetrics::width(label.text(), label.font()), bounds.width());
  // The free screen width on each side of the group, applied from the row's right edge. With a
  // 375-point screen and row and a 50-point text it is 150: the label starts at 175, the spinner
  // at 150, and the group ends at 225.
  const double margin = (plat::Screen::main().bounds().width() - textWidth - kIndicatorSide - kGap) / 2;
  const double labelX = bounds.width() - margin - textWidth;
  label.setFrame({{labelX, midY - kLabelHeight / 2}, {textWidth, kLabelHeight}});
  spinner.setFrame(
      {{labelX - kGap - kIndicatorSide, midY - kIndicatorSide / 2}, {kIndicatorSide, kIndicatorSide}});
}
