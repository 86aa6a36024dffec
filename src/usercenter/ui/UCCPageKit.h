#pragma once
// The pieces the account pages (password reset, registration, complete information, change
// password) build their forms from: the skin's back button, rules, fields, labels and commit
// button, the commit rule over the fields, and the notices and busy HUDs they show.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "usercenter/ui/UCCCountDownButton.h"

namespace UCCPageKit {

inline constexpr double kNoticeSeconds = 1;
inline constexpr double kBackButtonSide = 22;
inline constexpr double kCommitWidth = 290;
inline constexpr double kCommitHeight = 33;
inline constexpr double kRowHeight = 47;
inline constexpr double kLineHeight = 0.5;

// Where a page's content goes: the page's view below the status and navigation bars while it
// sits under a shown navigation bar (the pages keep their content off the opaque bar), else the
// whole view.
plat::Rect contentFrame(plat::ViewController& page);

// The custom 22 × 22 "back.png" button as the page's left bar item.
void setBackButton(plat::ViewController& page, std::function<void()> action);
// A full-width rule 0.5 high at `y`, in the skin colour of `colorKey`.
std::shared_ptr<plat::View> line(double y, double width,
                                 const std::string& colorKey = "UCCSegmentLineBackgroundColor");
// A plain field in the form's style: skin text and placeholder colours, the localised
// placeholder, system font 13, the skin's clear button while editing.
std::shared_ptr<plat::TextField> field(plat::Rect frame, const std::string& placeholderKey);
// The form's field style on any field: clear button while editing with "delete.png", font 13.
void setTextFieldStyle(plat::TextField& field, double fontSize = 13);
// A label in system font 13 and the skin colour, with the localised text.
std::shared_ptr<plat::Label> label(plat::Rect frame, const std::string& textKey,
                                   const std::string& colorKey = "UCCLabelTextColor");
// The "login.png" button (caps 17 and 16) with the localised title and the skin's title colours.
std::shared_ptr<plat::Button> commitButton(plat::Rect frame, const std::string& titleKey,
                                           const std::string& normalColorKey,
                                           const std::string& highlightedColorKey);

// The two rows of a form that asks for an SMS code, from `top` down: the full-width phone field
// ("<prefix>input_mobile", number pad) over a rule, then the code field ("<prefix>input_msg_code")
// beside its count-down button, which calls `send`, over a rule. `add` puts each view in the form.
struct CodeRows {
  std::shared_ptr<plat::TextField> phone;
  std::shared_ptr<plat::TextField> code;
  std::shared_ptr<UCCCountDownButton> send;
  double bottom = 0;  // below the second rule
};
CodeRows codeRows(const std::function<void(const plat::ViewPtr&)>& add, double top, double width,
                  const std::string& prefix, std::function<void()> send);

// Whether every field holds text, `edited` counted with `editedText` instead of its own.
bool allFilled(const std::vector<std::shared_ptr<plat::TextField>>& fields, const plat::TextField* edited,
               const std::string& editedText);

// A text-only notice with the text in the detail line, added animated to `view` and hidden
// animated after `seconds`; `disappeared` runs once it has gone. Nothing without a view.
std::shared_ptr<plat::ProgressHUD> showNotice(const plat::ViewPtr& view, const std::string& text,
                                              double seconds = kNoticeSeconds,
                                              std::function<void()> disappeared = nullptr);
// The same on the key window.
std::shared_ptr<plat::ProgressHUD> showNoticeOnKeyWindow(const std::string& text,
                                                         double seconds = kNoticeSeconds);
// The page's busy HUD with the label: made on first use over `view` and kept in `hud`.
void showBusy(std::shared_ptr<plat::ProgressHUD>& hud, const plat::ViewPtr& view, const std::string& label);

// Runs `work` on the default global queue and then `done` on the main queue; `done` gets the
// page only while it still exists (a page that went away drops the result).
template <class Page, class Result>
void inBackground(const std::shared_ptr<Page>& page, std::function<Result()> work,
                  std::function<void(Page&, const Result&)> done) {
  const std::weak_ptr<Page> weak = page;
  plat::DispatchQueue::global()->async([weak, work = std::move(work), done = std::move(done)] {
    Result result = work();
    plat::DispatchQueue::main()->async([weak, done, result = std::move(result)] {
      if (const auto alive = weak.lock()) done(*alive, result);
    });
  });
}

}  // namespace UCCPageKit
