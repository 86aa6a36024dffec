/*
 * Turns a held finger into an edit menu. A press starts a timer, moving too far or lifting cancels
 * it, and if it fires the input is focused and the shared menu controller gets items built from
 * the input's current text and selection. The input is held weakly by the timer and the items, so
 * neither keeps a closed screen's view alive.
 */
#include "platform/ui/TextEditMenu.h"

#include <chrono>
#include <cmath>

#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace plat {

namespace {

bool isSecure(const View& input) {
  if (const auto* field = dynamic_cast<const TextField*>(&input)) return field->isSecureTextEntry();
  if (const auto* view = dynamic_cast<const TextView*>(&input)) return view->isSecureTextEntry();
  return false;
}

// Each item acts on the input as it stands when picked, and on nothing once it is gone.
MenuItem item(const char* title, const char* action, const std::shared_ptr<View>& input,
              void (*perform)(View&, TextInput&)) {
  std::weak_ptr<View> weakInput = input;
  // The lock holds the view for the whole action, and a null view makes the cast give null too, so
  // one test covers both cases.
  return {title, action, [weakInput, perform] {
            const auto view = weakInput.lock();
            auto* text = dynamic_cast<TextInput*>(view.get());
            if (text) perform(*view, *text);
          }};
}

std::string selectedText(const TextInput& text) {
  const Range r = text.selectedRange();
  return text::substring(text.text(), r.location, r.length);
}

}  // namespace

std::vector<MenuItem> TextEditMenu::itemsFor(const std::shared_ptr<View>& input) {
  std::vector<MenuItem> items;
  const auto* text = dynamic_cast<const TextInput*>(input.get());
  if (!text) return items;
  const Range selection = text->selectedRange();
  const std::size_t length = text::utf16Length(text->text());
  if (selection.length > 0 && !isSecure(*input)) {
    // The text is copied before the deletion, which removes the selection. If a text field's
    // delegate refuses the deletion, the pasteboard still keeps the copy.
    items.push_back(item("剪切", "cut:", input, [](View&, TextInput& t) {
      Pasteboard::general().setString(selectedText(t));
      t.deleteBackward();
    }));
    items.push_back(item("拷贝", "copy:", input,
                         [](View&, TextInput& t) { Pasteboard::general().setString(selectedText(t)); }));
  }
  if (Pasteboard::general().hasStrings() && !Pasteboard::general().string().empty())
    items.push_back(item("粘贴", "paste:", input,
                         [](View&, TextInput& t) { t.insertText(Pasteboard::general().string()); }));
  // Left out for empty text and when everything is selected: with 5 units of text, a selection of
  // 4 offers it and one of 5 does not.
  if (length > 0 && selection.length < length)
    items.push_back(item("全选", "selectAll:", input, [](View&, TextInput& t) {
      t.setSelectedRange({0, text::utf16Length(t.text())});
    }));
  return items;
}

bool TextEditMenu::show(const std::shared_ptr<View>& input) {
  if (!input || !dynamic_cast<TextInput*>(input.get())) return false;
  // Focus comes before the items are built, because a text field moves its caret to the end, and
  // may clear its text, when editing begins. The input keeps the focus even if no items result.
  if (!input->isFirstResponder() && !input->becomeFirstResponder()) return false;
  auto items = itemsFor(input);
  if (items.empty()) return false;
  auto& menu = MenuController::sharedMenuController();
  menu.setMenuItems(std::move(items));
  menu.setTargetRect(input->bounds(), input);
  menu.setMenuVisible(true, true);
  return true;
}

void TextEditMenu::pressBegan(const std::shared_ptr<View>& input, Point at) {
  start_ = at;
  shown_ = false;
  std::weak_ptr<View> weakInput = input;
  timer_ = DispatchQueue::main()->schedule(
      std::chrono::duration_cast<Duration>(std::chrono::duration<double>(kPressDuration)), [this, weakInput] {
        if (const auto input = weakInput.lock()) shown_ = show(input);
      });
}

void TextEditMenu::pressMoved(Point at) {
  // Measured from where the press began, not from the last point. A move of 6 across and 8 down is
  // exactly 10 and still counts as holding. Once cancelled, moving back does not restart the
  // timer.
  if (std::hypot(at.x - start_.x, at.y - start_.y) > kAllowableMovement) timer_.cancel();
}

bool TextEditMenu::pressEnded() {
  // Also stops a press that was lifted early from bringing the menu later. The flag is cleared so
  // the next press starts afresh.
  timer_.cancel();
  const bool shown = shown_;
  shown_ = false;
  return shown;
}

}  // namespace plat
