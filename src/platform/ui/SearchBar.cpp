/*
 * Builds the bar out of a background, a text field and a cancel button, and turns their control
 * events into delegate calls. The event handlers capture nothing: they find the bar through the
 * sender's superview, so the field and the button must stay direct subviews of it. The outcome
 * then goes through tell(), first to the delegate and then to the display listener, both held
 * weakly. Permission for a typed change takes another path, through FieldDelegate, which asks the
 * delegate alone.
 */
#include "platform/ui/SearchBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Appearance.h"
#include "platform/ui/SystemStrings.h"

namespace plat {

class SearchBar::FieldDelegate : public TextFieldDelegate {
 public:
  explicit FieldDelegate(SearchBar* bar) : bar_(bar) {}
  bool shouldChangeCharacters(TextField& /*field*/, Range range, const std::string& replacement) override {
    const auto delegate = bar_->delegate();
    // With no delegate set, or one already destroyed, the change is allowed.
    return !delegate || delegate->shouldChangeTextInRange(*bar_, range, replacement);
  }

 private:
  SearchBar* bar_;
};

SearchBar::SearchBar(Rect frame)
    : View(frame),
      field_(std::make_shared<TextField>()),
      fieldDelegate_(std::make_shared<FieldDelegate>(this)),
      cancel_(Button::withType(Button::Type::System)),
      background_(std::make_shared<ImageView>()) {
  background_->setUserInteractionEnabled(false);
  addSubview(background_);
  field_->setDelegate(fieldDelegate_);
  field_->setBorderStyle(TextField::BorderStyle::RoundedRect);
  field_->setReturnKeyType(ReturnKeyType::Search);
  field_->setClearButtonMode(TextField::ViewMode::WhileEditing);
  cancel_->setTitle(SystemStrings::text("Cancel"));
  cancel_->setHidden(true);
  const auto& look = Appearance::searchBar();
  // A plain background image wins; the positioned ones are looked up, for any position and default
  // metrics, when it is empty.
  background_->setImage(!look.backgroundImage.isEmpty()
                            ? look.backgroundImage
                            : Appearance::imageFor(look.positionedBackgroundImages,
                                                   std::pair{BarPosition::Any, BarMetrics::Default}));
  if (look.barTintColor) background_->setBackgroundColor(look.barTintColor);
  Appearance::applyTo(*cancel_, Appearance::barButtonItemInSearchBar());
  addSubview(field_);
  addSubview(cancel_);
  field_->addTarget(
      [](Control& sender) {
        if (auto* bar = barOf(sender))
          bar->tell([&](SearchBarDelegate& d) { d.searchBarTextDidBeginEditing(*bar); });
      },
      kEditingDidBegin);
  field_->addTarget(
      [](Control& sender) {
        if (auto* bar = barOf(sender))
          bar->tell([&](SearchBarDelegate& d) { d.searchBarTextDidEndEditing(*bar); });
      },
      kEditingDidEnd);
  field_->addTarget(
      [](Control& sender) {
        if (auto* bar = barOf(sender)) {
          // Copied before anyone is told, so the listener gets the same string as the delegate
          // even if the delegate sets the bar's text meanwhile.
          const std::string text = bar->text();
          bar->tell([&](SearchBarDelegate& d) { d.searchBarTextDidChange(*bar, text); });
        }
      },
      kEditingChanged);
  field_->addTarget(
      [](Control& sender) {
        if (auto* bar = barOf(sender))
          bar->tell([&](SearchBarDelegate& d) { d.searchBarSearchButtonClicked(*bar); });
      },
      kEditingDidEndOnExit);
  cancel_->addTarget(
      [](Control& sender) {
        if (auto* bar = barOf(sender))
          bar->tell([&](SearchBarDelegate& d) { d.searchBarCancelButtonClicked(*bar); });
      },
      kTouchUpInside);
}

// Null when the sender has no superview or sits in some other kind of view; the handlers then tell
// no one.
SearchBar* SearchBar::barOf(Control& sender) {
  return dynamic_cast<SearchBar*>(sender.superview().get());
}

template <class F>
void SearchBar::tell(F&& f) {
  // Both stay alive for the call even when one of them drops the bar.
  const auto self = weak_from_this().lock();
  if (auto d = delegate_.lock()) f(*d);
  // Locked after the delegate has returned, so a listener that the delegate replaced or destroyed
  // during its call is not told.
  if (auto l = listener_.lock()) f(*l);
}

void SearchBar::setShowsCancelButton(bool shows, bool /*animated*/) {
  cancel_->setHidden(!shows);
  setNeedsLayout();
}

void SearchBar::layoutSubviews() {
  const Rect b = bounds();
  // A host may have moved the background into another view, where the bar's coordinates would not
  // fit.
  if (background_->superview().get() == this) background_->setFrame({{0, 0}, b.size});
  const double cancelWidth = showsCancelButton() ? kCancelButtonWidth : 0;
  // The field keeps 8 points round it, but in a bar lower than the standard 44 it keeps its
  // standard 28 points of height (as far as the bar allows) and stands in the middle.
  const double height = std::max(b.height() - 16, std::min(28.0, b.height() - 4));
  field_->setFrame({{8, std::round((b.height() - std::max(0.0, height)) / 2)},
                    {std::max(0.0, b.width() - 16 - cancelWidth), std::max(0.0, height)}});
  // While hidden, the button shrinks to zero width at the right edge. Shown in a bar 320 wide it
  // starts at 260, and the field ends at 252.
  cancel_->setFrame({{b.width() - cancelWidth, 0}, {cancelWidth, b.height()}});
}

}  // namespace plat
