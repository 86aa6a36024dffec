#pragma once
// A search bar: a text field and a cancel button on one bar. Typing in the field (not setting the
// text in code) first asks the delegate shouldChangeTextInRange (refused: the text stays as it
// is), then tells it textDidChange; the field's return key is the search button; the
// cancel button, shown while showsCancelButton is on, tells cancelButtonClicked. A search display
// controller bound to the bar hears the same things after the delegate.
//
// The bar's own background is a view of its own, its first subview (behind the field), showing
// the bar's background image; a host may take it out while no search runs and put it back. The
// field's background image and the search icon image are kept for a skin to set.

#include <memory>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace plat {

class SearchBar;

class SearchBarDelegate {
 public:
  virtual ~SearchBarDelegate() = default;
  virtual void searchBarTextDidBeginEditing(SearchBar& /*bar*/) {}
  virtual void searchBarTextDidEndEditing(SearchBar& /*bar*/) {}
  virtual void searchBarTextDidChange(SearchBar& /*bar*/, const std::string& /*text*/) {}
  // `range` in UTF-16 units of the current text.
  virtual bool shouldChangeTextInRange(SearchBar& /*bar*/, Range /*range*/,
                                       const std::string& /*replacement*/) {
    return true;
  }
  virtual void searchBarSearchButtonClicked(SearchBar& /*bar*/) {}
  virtual void searchBarCancelButtonClicked(SearchBar& /*bar*/) {}
};

class SearchBar : public View {
 public:
  static constexpr double kCancelButtonWidth = 60;

  explicit SearchBar(Rect frame = {});
  std::string className() const override { return "SearchBar"; }

  std::string text() const { return field_->text(); }
  // Tells no one, like the platform.
  void setText(std::string text) { field_->setText(std::move(text)); }
  std::string placeholder() const { return field_->placeholder(); }
  void setPlaceholder(std::string placeholder) { field_->setPlaceholder(std::move(placeholder)); }
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool on) { translucent_ = on; }
  bool showsCancelButton() const { return !cancel_->isHidden(); }
  void setShowsCancelButton(bool shows, bool animated = false);

  const std::shared_ptr<TextField>& searchField() const { return field_; }
  const std::shared_ptr<Button>& cancelButton() const { return cancel_; }
  // The bar's own background view (an image view showing backgroundImage()).
  const std::shared_ptr<ImageView>& backgroundView() const { return background_; }
  const Image& backgroundImage() const { return background_->image(); }
  void setBackgroundImage(Image image) { background_->setImage(std::move(image)); }
  const Image& searchFieldBackgroundImage() const { return fieldBackground_; }
  void setSearchFieldBackgroundImage(Image image) { fieldBackground_ = std::move(image); }
  const Image& searchIconImage() const { return searchIcon_; }
  void setSearchIconImage(Image image) { searchIcon_ = std::move(image); }

  void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
  // The display controller's own listener, told after the delegate.
  void setDisplayListener(std::weak_ptr<SearchBarDelegate> listener) { listener_ = std::move(listener); }

  bool becomeFirstResponder() override { return field_->becomeFirstResponder(); }
  bool resignFirstResponder() override { return field_->resignFirstResponder(); }

  void layoutSubviews() override;

 private:
  class FieldDelegate;
  template <class F>
  void tell(F&& f);
  static SearchBar* barOf(Control& sender);

  std::shared_ptr<TextField> field_;
  // Asks the bar's delegate before a typed change; owned by the bar, which outlives its field's use.
  std::shared_ptr<FieldDelegate> fieldDelegate_;
  std::shared_ptr<Button> cancel_;
  std::shared_ptr<ImageView> background_;
  Image fieldBackground_;
  Image searchIcon_;
  std::weak_ptr<SearchBarDelegate> delegate_;
  std::weak_ptr<SearchBarDelegate> listener_;
  bool translucent_ = true;
};

using SearchBarPtr = std::shared_ptr<SearchBar>;

}  // namespace plat
