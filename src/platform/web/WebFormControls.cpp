/*
 * Turns form elements of a parsed page into native views and ties them back to the page. controlOf
 * describes one element as a control, show builds a view for each description, and layOut later
 * gives the views their frames. Tag and index are the only link to the page's element, so edits
 * and taps find it again by counting. controls_ and views_ run in parallel, and both are replaced
 * together for a new page.
 */
#include "platform/web/WebFormControls.h"

#include <algorithm>
#include <cctype>

#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"
#include "platform/web/ScriptContext.h"

namespace plat {

namespace {

constexpr double kFontSize = 15;

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Expects the type trimmed and in lower case. The empty entry stands for an input without a type;
// an input of a type such as "checkbox" gets no field.
bool takesText(const std::string& type) {
  static const char* const kTypes[] = {"", "text", "email", "number", "tel", "url", "search", "password"};
  return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

// The page's element of the control gets the field's text as its value.
void writeValue(ScriptContext& context, const WebFormControls::FormControl& control,
                const std::string& text) {
  // The JSON form serves as a script string literal, so a quote or line break in the text does not
  // end it. If no element stands at the index any more, nothing is written.
  context.evaluate("(function () { var e = document.getElementsByTagName(" + Value(control.tag).toJSON() +
                   ")[" + std::to_string(control.index) + "]; if (e) e.value = " + Value(text).toJSON() +
                   "; })();");
}

}  // namespace

std::optional<WebFormControls::FormControl> WebFormControls::controlOf(
    const std::string& tag, const std::function<std::string(const char*)>& attribute, const std::string& text,
    std::map<std::string, std::size_t>& counts) {
  const std::string name = lowered(tag);
  if (name != "input" && name != "textarea" && name != "button" && name != "a") return std::nullopt;
  FormControl control;
  control.tag = name;
  // Counts before any element is turned down, since getElementsByTagName counts those too: after a
  // hidden input, the next input has index 1. The caller also numbers plain links from this count.
  control.index = counts[name]++;
  const std::string type = lowered(trimmed(attribute("type")));
  if (name == "textarea" || (name == "input" && takesText(type))) {
    control.kind = FormControl::Kind::Field;
    control.text = name == "textarea" ? text : attribute("value");
    control.placeholder = attribute("placeholder");
    control.secure = type == "password";
    return control;
  }
  control.kind = FormControl::Kind::Button;
  if (name == "input") {
    if (type != "submit" && type != "button" && type != "reset") return std::nullopt;
    control.text = attribute("value");
    // Without a value, submit and reset get a default title; a plain "button" input stays
    // untitled.
    if (control.text.empty()) control.text = type == "reset" ? "Reset" : type == "submit" ? "Submit" : "";
    return control;
  }
  // A link without an onclick is no control, and the caller keeps it as text.
  if (name == "a" && attribute("onclick").empty()) return std::nullopt;
  control.text = trimmed(text);
  return control;
}

void WebFormControls::clear() {
  for (const auto& view : views_)
    view->removeFromSuperview();
  views_.clear();
  controls_.clear();
}

void WebFormControls::show(const std::vector<FormControl>& controls, View& browser,
                           std::weak_ptr<ScriptContext> context) {
  clear();
  controls_ = controls;
  for (const auto& control : controls_) {
    if (control.kind == FormControl::Kind::Field) {
      auto field = std::make_shared<TextField>();
      field->setBorderStyle(TextField::BorderStyle::RoundedRect);
      field->setFont(Font::systemFont(kFontSize));
      field->setTextColor(Color::blackColor());
      field->setText(control.text);
      field->setPlaceholder(control.placeholder);
      field->setSecureTextEntry(control.secure);
      // The handler holds its own copy of the control, so it does not depend on controls_, and
      // holds the page weakly: once the context is gone, an edit does nothing.
      field->addTarget(
          [context, control](plat::Control& sender) {
            const auto page = context.lock();
            if (const auto* edited = dynamic_cast<TextField*>(&sender); page && edited)
              writeValue(*page, control, edited->text());
          },
          kEditingChanged);
      // A text area's value is its text, which the page's element does not hold by itself.
      if (const auto page = context.lock(); page && control.tag == "textarea")
        writeValue(*page, control, control.text);
      browser.addSubview(field);
      // Pushed in the order of controls_, which layOut relies on to pair views_[i] with
      // controls_[i].
      views_.push_back(field);
    } else {
      auto button = std::make_shared<Button>(Rect{}, Button::Type::System);
      button->setTitle(control.text);
      button->setTitleColor(Color::rgb255(0, 122, 255));
      button->titleLabel()->setFont(Font::systemFont(kFontSize));
      button->layer().setBorderWidth(1);
      button->layer().setBorderColor(Color::rgb255(0, 122, 255));
      button->layer().setCornerRadius(6);
      button->addTarget(
          [context, control](plat::Control&) {
            if (const auto page = context.lock()) page->clickElement(control.tag, control.index);
          },
          kTouchUpInside);
      browser.addSubview(button);
      views_.push_back(button);
    }
  }
}

void WebFormControls::layOut(const std::function<Rect(std::size_t picture)>& placeOf, double width) {
  for (std::size_t i = 0; i < controls_.size() && i < views_.size(); ++i) {
    const Rect place = placeOf(controls_[i].picture);
    // A field takes the full width. A button takes its title's width plus 24, at least 88 but
    // never more than the page: a fitted width of 100 gives 124, one of 40 gives 88, and on a page
    // 80 wide both get 80.
    const double w =
        controls_[i].kind == FormControl::Kind::Field
            ? width
            : std::min(width, std::max(88.0, 24 + views_[i]->sizeThatFits({width, place.height()}).width));
    // Leaves 2 points free above and below, so a field in its place of 32 is 28 high; a place
    // lower than 4 gives height 0, not a negative one.
    views_[i]->setFrame({{place.x(), place.y() + 2}, {w, std::max(0.0, place.height() - 4)}});
  }
}

}  // namespace plat
