#pragma once
// The form controls of a page the web view shows among its text, so that a person can fill a
// form and send it: a text field for each <input> that takes text (no type, "text", "email",
// "number", "tel", "url", "search", "password") and each <textarea>, holding the element's
// value, which every edit writes back to the page's element; a button for each <button>, each
// <input> of type "submit", "button" or "reset", and each link that a script acts on (an <a>
// with an onclick). A tap on a button clicks its element in the page: its onclick runs, and
// unless that returns false a link goes to its address and a submit button sends its form.
//
// The web view lays each control out as a block of its own between the paragraphs around it
// (its place is a blank picture of the control's height among the page's pictures).

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace plat {

class ScriptContext;
class View;

class WebFormControls {
 public:
  static constexpr double kFieldHeight = 32;
  static constexpr double kButtonHeight = 36;

  struct FormControl {
    enum class Kind { Field, Button };
    Kind kind = Kind::Field;
    std::string tag;        // lower case
    std::size_t index = 0;  // among the document's elements of the tag, in document order
    std::string text;       // a field's value, a button's title
    std::string placeholder;
    bool secure = false;      // a password field
    std::size_t picture = 0;  // the blank picture that holds its place
    double height() const { return kind == Kind::Field ? kFieldHeight : kButtonHeight; }
  };

  // The control an element of the body is, none for any other element. Called for every element
  // of the body in document order: `counts` numbers the elements of each tag as it goes.
  static std::optional<FormControl> controlOf(const std::string& tag,
                                              const std::function<std::string(const char*)>& attribute,
                                              const std::string& text,
                                              std::map<std::string, std::size_t>& counts);

  // Makes the views of a new page's controls in `browser` (the last page's go); edits and taps
  // reach the page through `context`.
  void show(const std::vector<FormControl>& controls, View& browser, std::weak_ptr<ScriptContext> context);
  // Puts each control where its place lies (`placeOf` gives a picture's frame), `width` wide.
  void layOut(const std::function<Rect(std::size_t picture)>& placeOf, double width);
  void clear();

  // The views, in the order of the controls (tests).
  const std::vector<std::shared_ptr<View>>& views() const { return views_; }

 private:
  std::vector<FormControl> controls_;
  std::vector<std::shared_ptr<View>> views_;
};

}  // namespace plat
