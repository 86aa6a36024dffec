/*
 * Computes where the parts of a window's top alert stand, working from a copy of its texts and
 * buttons. forWindow gathers these from an alert controller or an alert view into one common form,
 * then layOut measures the text and fills in the rectangles. buttonAt and fieldAt only search
 * those rectangles, so a layout does not follow later changes to the alert or the window and has
 * to be made anew.
 */
#include "platform/screen/AlertLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

namespace plat {

namespace {

constexpr double kTextInset = 16;
constexpr double kTextMargin = 20;
constexpr double kFieldHeight = 30;
constexpr double kFieldGap = 8;

// Expects the texts, buttons and fields to be filled in and fieldRects to be empty, since it
// appends to that list.
void layOut(AlertLayout& a, const Rect& window) {
  const Font titleFont = a.sheet ? Font::boldSystemFont(13) : Font::boldSystemFont(17);
  const Font messageFont = Font::systemFont(13);
  const double width = a.sheet ? window.width() - 2 * AlertLayout::kSheetMargin : AlertLayout::kAlertWidth;
  const double textWidth = width - 2 * kTextInset;
  const Size titleSize = a.title.empty() ? Size{} : TextMetrics::boundingSize(a.title, titleFont, textWidth);
  const Size messageSize =
      a.message.empty() ? Size{} : TextMetrics::boundingSize(a.message, messageFont, textWidth);
  double textHeight = 0;
  if (!a.title.empty() || !a.message.empty()) {
    // Heights are rounded up before they are added, and again below where the rectangles are set,
    // so the two agree. A title 20.3 high and a message 15.5 high give 20 + 21 + 16 + 20, plus 4
    // between them: 81.
    textHeight = kTextMargin + std::ceil(titleSize.height) + std::ceil(messageSize.height) + kTextMargin;
    if (!a.title.empty() && !a.message.empty()) textHeight += 4;
  }
  const double fieldsTop = textHeight;
  // Two fields add 2 * (30 + 8) + 8 = 84. fieldsTop was taken before this, so it still marks where
  // the first field starts.
  if (!a.fields.empty())
    textHeight += static_cast<double>(a.fields.size()) * (kFieldHeight + kFieldGap) + kFieldGap;

  std::vector<std::size_t> inPanel;
  long cancel = -1;
  for (std::size_t i = 0; i < a.buttons.size(); ++i) {
    // Only a sheet's first cancel button leaves the panel. Indices are collected instead of moving
    // buttons, which keeps a.buttons in the alert's own order.
    if (a.sheet && a.buttons[i].cancel && cancel < 0)
      cancel = static_cast<long>(i);
    else
      inPanel.push_back(i);
  }
  const double buttonHeight = a.sheet ? AlertLayout::kSheetButtonHeight : AlertLayout::kAlertButtonHeight;
  const bool sideBySide = !a.sheet && inPanel.size() == 2;
  const double buttonsHeight = sideBySide ? buttonHeight : buttonHeight * static_cast<double>(inPanel.size());
  const Size panelSize{width, textHeight + buttonsHeight};

  if (a.sheet) {
    // A sheet is stacked from the bottom up. In a window 568 high starting at 0, the cancel panel
    // spans 503 to 560 and the main panel ends at 495; without a cancel button it ends at 560.
    double bottom = window.maxY() - AlertLayout::kSheetMargin;
    if (cancel >= 0) {
      a.cancelPanel = {{window.x() + AlertLayout::kSheetMargin, bottom - buttonHeight},
                       {width, buttonHeight}};
      a.buttons[static_cast<std::size_t>(cancel)].rect = a.cancelPanel;
      bottom = a.cancelPanel.y() - AlertLayout::kSheetMargin;
    } else {
      a.cancelPanel = Rect::null();
    }
    a.panel = {{window.x() + AlertLayout::kSheetMargin, bottom - panelSize.height}, panelSize};
  } else {
    a.cancelPanel = Rect::null();
    // The top is rounded to a whole point, as halving an odd difference in heights would put it
    // between two.
    a.panel = {{window.midX() - width / 2, std::round(window.midY() - panelSize.height / 2)}, panelSize};
  }
  const double textX = a.panel.x() + kTextInset;
  double y = a.panel.y() + kTextMargin;
  a.titleRect = {{textX, y}, {textWidth, std::ceil(titleSize.height)}};
  y += std::ceil(titleSize.height) + (a.title.empty() || a.message.empty() ? 0 : 4);
  a.messageRect = {{textX, y}, {textWidth, std::ceil(messageSize.height)}};

  for (std::size_t i = 0; i < a.fields.size(); ++i)
    a.fieldRects.push_back(
        {{textX, a.panel.y() + fieldsTop + static_cast<double>(i) * (kFieldHeight + kFieldGap)},
         {textWidth, kFieldHeight}});
  const double top = a.panel.y() + textHeight;
  for (std::size_t k = 0; k < inPanel.size(); ++k) {
    auto& b = a.buttons[inPanel[k]];
    if (sideBySide)
      b.rect = {{a.panel.x() + width / 2 * static_cast<double>(k), top}, {width / 2, buttonHeight}};
    else
      b.rect = {{a.panel.x(), top + buttonHeight * static_cast<double>(k)}, {width, buttonHeight}};
  }
}

}  // namespace

std::optional<AlertLayout> AlertLayout::forWindow(const Window& window) {
  AlertLayout a;
  // A presented controller wins over alert views, even if some are shown as well.
  if (auto ac = std::dynamic_pointer_cast<AlertController>(window.topViewController())) {
    a.sheet = ac->preferredStyle() == AlertController::Style::ActionSheet;
    a.title = ac->title();
    a.message = ac->message();
    for (const auto& action : ac->actions())
      a.buttons.push_back({action.title,
                           {},
                           action.style == AlertAction::Style::Cancel,
                           action.style == AlertAction::Style::Destructive,
                           action.enabled});
    a.fields = ac->textFields();
  } else if (!window.shownAlerts().empty()) {
    const auto& alert = *window.shownAlerts().back();
    a.sheet = alert.isActionSheet();
    a.title = alert.title();
    a.message = alert.message();
    for (std::size_t i = 0; i < alert.numberOfButtons(); ++i) {
      const long index = static_cast<long>(i);
      a.buttons.push_back({alert.buttonTitleAtIndex(index),
                           {},
                           index == alert.cancelButtonIndex(),
                           index == alert.destructiveButtonIndex(),
                           true});
    }
    // The field count is not asked for: the loop ends at the first index that gives null.
    for (std::size_t i = 0; alert.textFieldAtIndex(i); ++i)
      a.fields.push_back(alert.textFieldAtIndex(i));
  } else {
    return std::nullopt;
  }
  const auto responder = window.firstResponder();
  // Compares by identity, so a focused field of the page below does not count.
  a.typedInto = responder && std::any_of(a.fields.begin(), a.fields.end(),
                                         [&](const auto& field) { return field.get() == responder.get(); });
  layOut(a, window.bounds());
  return a;
}

std::shared_ptr<TextField> AlertLayout::fieldAt(Point p) const {
  // fieldRects[i] belongs to fields[i], as layOut adds one rectangle per field in the same order.
  for (std::size_t i = 0; i < fieldRects.size(); ++i)
    if (fieldRects[i].contains(p)) return fields[i];
  return nullptr;
}

long AlertLayout::buttonAt(Point p) const {
  // Disabled buttons are found too, so the caller has to look at enabled before pressing.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].rect.contains(p)) return static_cast<long>(i);
  return -1;
}

}  // namespace plat
