/*
 * Stateless helpers that turn frames and string keys into styled controls, which the calling page
 * owns and adds to its view. Colours come from the skin and texts from the localised strings, both
 * looked up by key. codeRows builds on field and line and hands each view to the caller as it
 * goes. Notices all pass through showNotice, which makes a new HUD, shifts it off the controls and
 * lets it remove itself, while showBusy reuses one HUD that the caller keeps and has to hide.
 */
#include "usercenter/ui/UCCPageKit.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/app/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "usercenter/ui/UCCColor.h"
#include "usercenter/ui/UCCImage.h"
#include "usercenter/ui/UCComponentHelper.h"

namespace UCCPageKit {

plat::Rect contentFrame(plat::ViewController& page) {
  plat::Rect frame = page.view()->bounds();
  const auto navigation = page.navigationController();
  if (!navigation || navigation->isNavigationBarHidden()) return frame;
  const double bars = plat::Application::kStatusBarHeight + plat::NavigationBar::kHeight;
  frame.origin.y += bars;
  // The height shrinks by what the origin moved, so the bottom edge stays put. A view shorter than
  // the bars gets height 0, not a negative one.
  frame.size.height = std::max(0.0, frame.size.height - bars);
  return frame;
}

void setBackButton(plat::ViewController& page, std::function<void()> action) {
  auto back = std::make_shared<plat::Button>(plat::Rect{0, 0, kBackButtonSide, kBackButtonSide});
  back->setImage(UCCImage::imageNamed("back.png"));
  // The action is called untested on every tap, so it must hold a callable; an empty one would
  // throw.
  back->addTarget([action = std::move(action)](plat::Control&) { action(); }, plat::kTouchUpInside);
  page.navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(back));
}

std::shared_ptr<plat::View> line(double y, double width, const std::string& colorKey) {
  auto rule = std::make_shared<plat::View>(plat::Rect{0, y, width, kLineHeight});
  rule->setBackgroundColor(UCCColor::colorWithKey(colorKey));
  return rule;
}

// Sets no colours, so a field styled only through here keeps its own; field() adds the skin's.
void setTextFieldStyle(plat::TextField& field, double fontSize) {
  field.setClearButtonMode(plat::TextField::ViewMode::WhileEditing);
  const plat::Image clear = UCCImage::imageNamed("delete.png");
  field.setClearButtonImage(clear, plat::kStateNormal);
  field.setClearButtonImage(clear, plat::kStateHighlighted);
  field.setFont(plat::Font::systemFont(fontSize));
}

std::shared_ptr<plat::TextField> field(plat::Rect frame, const std::string& placeholderKey) {
  auto made = std::make_shared<plat::TextField>(frame);
  // A key without a colour leaves the control's default text colour in place.
  if (const auto color = UCCColor::colorWithKey("UCCTextFieldTextColor")) made->setTextColor(*color);
  made->setPlaceholder(UCCLocalizedString(placeholderKey));
  made->setPlaceholderColor(UCCColor::colorWithKey("UCCTextFieldPlaceHolderTextColor"));
  setTextFieldStyle(*made);
  return made;
}

std::shared_ptr<plat::Label> label(plat::Rect frame, const std::string& textKey,
                                   const std::string& colorKey) {
  auto made = std::make_shared<plat::Label>(frame, UCCLocalizedString(textKey));
  made->setFont(plat::Font::systemFont(13));
  if (const auto color = UCCColor::colorWithKey(colorKey)) made->setTextColor(*color);
  return made;
}

std::shared_ptr<plat::Button> commitButton(plat::Rect frame, const std::string& titleKey,
                                           const std::string& normalColorKey,
                                           const std::string& highlightedColorKey) {
  auto button = std::make_shared<plat::Button>(frame);
  const plat::Image background = UCCImage::imageNamed("login.png").stretchableImage(17, 16);
  button->setBackgroundImage(background, plat::kStateNormal);
  button->setBackgroundImage(background, plat::kStateHighlighted);
  button->setTitle(UCCLocalizedString(titleKey));
  if (const auto color = UCCColor::colorWithKey(normalColorKey))
    button->setTitleColor(*color, plat::kStateNormal);
  if (const auto color = UCCColor::colorWithKey(highlightedColorKey))
    button->setTitleColor(*color, plat::kStateHighlighted);
  // Until the page is filled in: grey, yet its title read as well as any text of the page (the
  // blue faded, the white title went pale on it).
  button->setBackgroundImage(plat::Image::fromPixels(1, 1, plat::Data{0xDC, 0xDC, 0xDC, 0xFF}),
                             plat::kStateDisabled);
  button->setTitleColor(plat::Color::rgb255(0x5F, 0x5F, 0x5F), plat::kStateDisabled);
  return button;
}

// Lets a page pass the text a field is about to hold while the field still returns the old one.
// With fields "a" and "" and the second edited to "b", the result is true. A null `edited` makes
// each field count with its own text, an empty list gives true, and spaces count as text.
bool allFilled(const std::vector<std::shared_ptr<plat::TextField>>& fields, const plat::TextField* edited,
               const std::string& editedText) {
  for (const auto& one : fields) {
    const std::string text = one.get() == edited ? editedText : one->text();
    if (text.empty()) return false;
  }
  return true;
}

namespace {

// A notice tells; it never hides what a person works with. Its box moves below a control it would
// lie over (above it when no room is left below), within the view it is shown on.
void keepClearOfControls(plat::ProgressHUD& hud, const plat::View& shownOn) {
  constexpr double kGap = 12;
  std::vector<plat::Rect> controls;
  std::function<void(const plat::View&)> collect = [&](const plat::View& view) {
    // A hidden or nearly transparent view is skipped with its whole subtree. The HUD is skipped
    // because it already sits among the subviews of the view being searched.
    if (view.isHidden() || view.alpha() < 0.05 || &view == &hud) return;
    if (dynamic_cast<const plat::Control*>(&view)) {
      // Converted to the HUD's coordinates so that it can be compared with boxFrame(). The search
      // stops at a control, as its outer bounds stand for whatever it contains.
      controls.push_back(view.convertRectTo(view.bounds(), &hud));
      return;
    }
    for (const auto& child : view.subviews())
      collect(*child);
  };
  collect(shownOn);
  // The box has to be laid out for the current text before its frame is read.
  hud.layoutIfNeeded();
  // Bounded: a form too crowded for the box anywhere keeps the last place tried.
  for (std::size_t moves = 0; moves <= controls.size(); ++moves) {
    const plat::Rect box = hud.boxFrame();
    const auto covered = std::find_if(controls.begin(), controls.end(),
                                      [&](const plat::Rect& c) { return c.intersects(box); });
    if (covered == controls.end()) return;
    // Example: a box from 200 to 260 over a control from 230 to 277 gets down = 277 + 12 - 200 =
    // 89 and up = 230 - 12 - 260 = -42. In a HUD 480 high the box would end at 349, so it moves
    // down; in one 340 high it moves up to 158.
    const double down = covered->maxY() + kGap - box.minY();
    const double up = covered->minY() - kGap - box.maxY();
    hud.setYOffset(hud.yOffset() + (box.maxY() + down <= hud.bounds().height() ? down : up));
    hud.setNeedsLayout();
    // The next round reads boxFrame() again, so the new offset must be laid out by then.
    hud.layoutIfNeeded();
  }
}

}  // namespace

std::shared_ptr<plat::ProgressHUD> showNotice(const plat::ViewPtr& view, const std::string& text,
                                              double seconds, std::function<void()> disappeared) {
  // Here `disappeared` is dropped without being run, so nothing essential may depend on it when
  // the view can be null.
  if (!view) return nullptr;
  const auto hud = plat::ProgressHUD::showHUDAddedTo(view, true);
  hud->setMode(plat::ProgressHUD::Mode::Text);
  hud->setDetailsLabelText(text);
  // Comes after the mode and text, which decide the size of the box.
  keepClearOfControls(*hud, *view);
  hud->setRemoveFromSuperViewOnHide(true);
  if (disappeared) hud->setCompletionBlock(std::move(disappeared));
  hud->hide(true, seconds);
  return hud;
}

std::shared_ptr<plat::ProgressHUD> showNoticeOnKeyWindow(const std::string& text, double seconds) {
  return showNotice(plat::Window::keyWindow(), text, seconds);
}

// `hud` is the caller's own slot, filled on the first call and reused later. `view` must not be
// null.
void showBusy(std::shared_ptr<plat::ProgressHUD>& hud, const plat::ViewPtr& view, const std::string& label) {
  if (!hud) {
    hud = std::make_shared<plat::ProgressHUD>(*view);
    view->addSubview(hud);
  } else if (hud->superview() != view) {
    // The page may show its HUD over another view than last time, so it moves there.
    view->addSubview(hud);
  }
  hud->setMode(plat::ProgressHUD::Mode::Indeterminate);
  hud->setLabelText(label);
  // Views added since the last call would otherwise cover the HUD.
  view->bringSubviewToFront(hud);
  hud->show(true);
}

// With top 0 and width 320, the phone field spans x 14 to 306 and y 0 to 47, with its rule down to
// 47.5. The code field spans x 14 to 214, and the button starts at 224 with width 320 - 214 - 10 -
// 14 = 82. The second rule ends at 95, which is `bottom`. The button has a positive width only
// when `width` is above 238.
CodeRows codeRows(const std::function<void(const plat::ViewPtr&)>& add, double top, double width,
                  const std::string& prefix, std::function<void()> send) {
  CodeRows rows;
  rows.phone = field({14, top, width - 28, kRowHeight}, prefix + "input_mobile");
  rows.phone->setKeyboardType(plat::KeyboardType::NumberPad);
  add(rows.phone);
  const auto rule = line(top + kRowHeight, width);
  add(rule);
  const double second = rule->frame().maxY();
  rows.code = field({14, second, 200, kRowHeight}, prefix + "input_msg_code");
  rows.code->setKeyboardType(plat::KeyboardType::NumberPad);
  add(rows.code);
  const double codeRight = rows.code->frame().maxX();
  rows.send = std::make_shared<UCCCountDownButton>(
      plat::Rect{codeRight + 10, second, width - codeRight - 10 - 14, kRowHeight});
  rows.send->addTarget(
      [send = std::move(send)](plat::Control&) {
        // `send` may be empty; a tap then does nothing here.
        if (send) send();
      },
      plat::kTouchUpInside);
  rows.send->initButton();
  add(rows.send);
  const auto below = line(second + kRowHeight, width);
  add(below);
  rows.bottom = below->frame().maxY();
  return rows;
}

}  // namespace UCCPageKit
