/*
 * Stacks the bar from back to front: the blur view, the surface image view over it, and the title
 * and both buttons as subviews of that surface. LoadUI creates these views, and the setters use
 * them without a null check, so it has to run before any of them. A button's normal title colour
 * doubles as the bar's foreground: glyphs are drawn in it when they are set, and a style change
 * first replaces the colours and then repaints the glyphs already there. A tap travels from the
 * button's handler through receiveMsc to the weakly held delegate.
 */
#include "elearning/shell/ui/JWBackgroundView.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWImgServer.h"
#include "platform/base/ResourceMisses.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SystemColors.h"

namespace {

constexpr const char* kBlueSurface = "nav_bg_blue";
constexpr const char* kWhiteSurface = "nav_bg_white";
constexpr const char* kDivider = "title_div_right.png";

// Splits a 0xRRGGBB value into its channels: 0x007AFF gives red 0, green 122, blue 255.
plat::Color rgb(int hex, double alpha = 1) {
  return plat::Color::rgb255((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF, alpha);
}

// As wide as its picture but always one row high, so the line spans the button. The x counts from
// the left edge of the button that receives it.
std::shared_ptr<plat::ImageView> divider(double x) {
  const plat::Image image = JWImgServer::shareInstance()->getImageByName(kDivider, "png");
  auto view =
      std::make_shared<plat::ImageView>(plat::Rect{{x, 0}, {image.width(), JWBackgroundView::kRowHeight}});
  view->setImage(image);
  return view;
}

}  // namespace

// Drops the frame's origin, because the subviews are placed in the bar's own coordinates: a bar at
// (0, 100) still lays out from (0, 0).
JWBackgroundView::JWBackgroundView(plat::Rect frame) : plat::View(frame), layoutFrame_{{0, 0}, frame.size} {}

// Called after construction rather than from the constructor, where the loadMainView of a subclass
// could not be reached yet. A second call would add a second set of views over the first.
void JWBackgroundView::LoadUI() {
  const double rowY = systemVersionLowerThan("7.0") ? 0 : 20;
  const double width = layoutFrame_.size.width;

  // Only a height of exactly 568 gets the light tint; taller and shorter screens alike take 0.8.
  const double tint = plat::Screen::main().bounds().size.height == 568 ? 0.1 : 0.8;
  blurView_ = std::make_shared<appfw::BlurView>(layoutFrame_, tint);
  blurView_->setAutoresizingMask(plat::kFlexibleSize);
  addSubview(blurView_);

  navView_ = std::make_shared<plat::ImageView>(layoutFrame_);
  navView_->setAutoresizingMask(plat::kFlexibleSize);
  // The buttons are subviews of this image view, so touches must be let through it to reach them.
  navView_->setUserInteractionEnabled(true);
  navView_->setBackgroundColor(plat::colorWithPatternImage(imageFrombundle(kBlueSurface)));
  addSubview(navView_);

  auto& images = *JWImgServer::shareInstance();
  // The faces are a skin's option, not pictures the app lacks.
  const auto optionalImage = [&images](const char* name) {
    // Lives until the lambda returns, so it covers this one lookup and not the divider pictures,
    // which are fetched outside the lambda.
    const plat::ResourceMisses::Optional optional;
    return images.getImageByName(name, "png");
  };
  leftBtn_ = makeButton(0, rowY);
  // The faces are a skin's option: without them the button has none (an absent picture set as a
  // face would be drawn as a missing one) and a divider line stands beside it.
  const plat::Image leftBackground = optionalImage("title_left1");
  if (!leftBackground.isEmpty()) leftBtn_->setBackgroundImage(leftBackground, plat::kStateNormal);
  if (const plat::Image pressed = optionalImage("title_left_hover1"); !pressed.isEmpty())
    leftBtn_->setBackgroundImage(pressed, plat::kStateHighlighted);
  leftBtn_->setExclusiveTouch(true);
  if (leftBackground.isEmpty()) {
    const plat::Image line = images.getImageByName(kDivider, "png");
    // Ends the line flush with the button's right edge: a picture 2 points wide starts at 78 in
    // the 80 point button.
    leftBtn_->addSubview(divider(kButtonWidth - line.width()));
  }
  navView_->addSubview(leftBtn_);

  // The title takes what the two buttons leave: on a bar 320 wide it runs from 80 to 240.
  titleLabel_ =
      std::make_shared<plat::Label>(plat::Rect{{kButtonWidth, rowY}, {width - 2 * kButtonWidth, kRowHeight}});
  titleLabel_->setCenter({width / 2, rowY + kRowHeight / 2});
  titleLabel_->setTextColor(plat::Color::whiteColor());
  titleLabel_->setBackgroundColor(plat::Color::clearColor());
  titleLabel_->setFont(plat::Font::boldSystemFont(18));
  titleLabel_->setTextAlignment(plat::TextAlignment::Center);
  titleLabel_->setAutoresizingMask(plat::kFlexibleWidth);
  navView_->addSubview(titleLabel_);

  rightBtn_ = makeButton(width - kButtonWidth, rowY);
  // Here the line stands just outside the button: on a bar 320 wide the button starts at 240 and
  // the line at 238.
  if (optionalImage("title_right").isEmpty()) rightBtn_->addSubview(divider(-2));
  navView_->addSubview(rightBtn_);

  // Comes last, so a subclass finds the title, buttons and surface in place when it adds its own
  // views.
  loadMainView();
}

// Both buttons come from here, so they start with the same colours and stay hidden until a title
// setter shows them. The handler holds a plain pointer to the bar, since a shared one would make
// bar and button keep each other alive; a button must therefore not send taps once its bar is
// gone.
std::shared_ptr<plat::Button> JWBackgroundView::makeButton(double x, double rowY) {
  auto button = std::make_shared<plat::Button>(plat::Rect{{x, rowY}, {kButtonWidth, kRowHeight}});
  button->setHidden(true);
  button->addTarget([this](plat::Control& sender) { receiveMsc(static_cast<plat::Button&>(sender)); },
                    plat::kTouchUpInside);
  button->setTitleColor(plat::Color::whiteColor(), plat::kStateNormal);
  button->setTitleColor(plat::Color::whiteColor().withAlpha(0.3), plat::kStateHighlighted);
  button->setTitleColor(disabledTitleColor(), plat::kStateDisabled);
  button->titleLabel()->setFont(plat::Font::boldSystemFont(17));
  button->titleLabel()->setTextAlignment(plat::TextAlignment::Center);
  button->setAutoresizingMask(plat::kFlexibleRightMargin);
  return button;
}

// Keeps the two buttons in the same colours, which foregroundGlyph relies on. The normal colour
// set here is also the one glyphs are tinted with, so it has to change before they are repainted.
void JWBackgroundView::setButtonTitleColors(const plat::Color& color, const plat::Color& disabled) {
  for (const auto& button : {leftBtn_, rightBtn_}) {
    button->setTitleColor(color, plat::kStateNormal);
    button->setTitleColor(color.withAlpha(0.3), plat::kStateHighlighted);
    button->setTitleColor(disabled, plat::kStateDisabled);
  }
}

void JWBackgroundView::setBackgroundViewStyle(long long style) {
  if (style == kStyleBlue) {
    // The image lies in front of the background colour, so the one left by the white style has to
    // go for the blue pattern to show.
    navView_->setImage(plat::Image());
    navView_->setBackgroundColor(plat::colorWithPatternImage(imageFrombundle(kBlueSurface)));
    titleLabel_->setTextColor(plat::Color::whiteColor());
    setButtonTitleColors(rgb(0xFFFFFF), disabledTitleColor());
  } else if (style == kStyleWhite) {
    const plat::Image white = imageFrombundle(kWhiteSurface);
    // Caps of half the size leave the corners unstretched: a picture 10 points wide gets a left
    // cap of 5.
    navView_->setImage(
        white.stretchableImage(static_cast<int>(white.width() / 2), static_cast<int>(white.height() / 2)));
    navView_->setBackgroundColor(plat::Color::clearColor());
    titleLabel_->setTextColor(plat::Color::blackColor());
    setButtonTitleColors(rgb(0x007AFF), rgb(0x6D6D72));
  }
  // The glyphs set before take the new foreground.
  for (const auto& button : {leftBtn_, rightBtn_}) {
    // Read after the branches above, so it is already the new style's colour.
    const plat::Color foreground = button->titleColorForState(plat::kStateNormal);
    // The same fading that setForegroundImages applies, so a repainted glyph matches a newly set
    // one; a state without a picture is skipped.
    for (const auto& [state, alpha] :
         {std::pair{plat::kStateNormal, 1.0}, std::pair{plat::kStateHighlighted, kPressedGlyphAlpha},
          std::pair{plat::kStateDisabled, kDisabledTitleAlpha}})
      if (const plat::Image image = button->imageForState(state); !image.isEmpty())
        button->setImage(glyphInColour(image, foreground.withAlpha(alpha)), state);
  }
}

// The two arguments work independently. An empty title still counts as given and blanks the label,
// while an absent one leaves it. The pattern replaces only the background colour, so an image set
// by the white style stays in front of it.
void JWBackgroundView::setTitle(const std::optional<std::string>& title,
                                const std::optional<std::string>& imgName) {
  if (title) titleLabel_->setText(*title);
  if (imgName) navView_->setBackgroundColor(plat::colorWithPatternImage(imageFrombundle(*imgName)));
}

void JWBackgroundView::setForegroundImages(plat::Button& button, const std::string& imgName,
                                           const std::string& pressImgName) {
  // The button's title colour is the bar's foreground: its glyphs are drawn in it as its titles
  // are, white on the blue surface and blue on the white one, whatever colour the pictures have.
  const plat::Color foreground = button.titleColorForState(plat::kStateNormal);
  // An empty name yields an empty image, which clears the state it is set for.
  const auto face = [&](const std::string& name, double alpha) {
    if (name.empty()) return plat::Image();
    return glyphInColour(imageFrombundle(name), foreground.withAlpha(alpha));
  };
  button.setImage(face(imgName, 1), plat::kStateNormal);
  button.setImage(face(pressImgName, kPressedGlyphAlpha), plat::kStateHighlighted);
  // There is no separate picture for the disabled state: it is the normal one at 0.7 opacity.
  if (!imgName.empty()) button.setImage(face(imgName, kDisabledTitleAlpha), plat::kStateDisabled);
}

// Either button could supply the colour, as both are given the same. The result is a finished
// picture that does not follow later style changes, so the caller has to ask again after
// setBackgroundViewStyle.
plat::Image JWBackgroundView::foregroundGlyph(const std::string& name, bool pressed) const {
  const plat::Color foreground = rightBtn_->titleColorForState(plat::kStateNormal);
  return glyphInColour(imageFrombundle(name), foreground.withAlpha(pressed ? kPressedGlyphAlpha : 1));
}

void JWBackgroundView::setLeftBtnTitle(const std::string& title, const std::string& imgName,
                                       const std::string& pressImgName, long long btnTag) {
  leftBtn_->setHidden(false);
  leftBtn_->setTag(static_cast<long>(btnTag));
  leftBtn_->setTitle(title, plat::kStateNormal);
  auto frame = leftBtn_->frame();
  // A title alone starts at 8; with a picture, or with neither, the button sits at 0.
  frame.origin.x = !title.empty() && imgName.empty() ? 8 : 0;
  leftBtn_->setFrame(frame);
  setForegroundImages(*leftBtn_, imgName, pressImgName);
}

void JWBackgroundView::setLeftBtnTitle(const std::string& title, const std::string& imgName,
                                       long long btnTag) {
  setLeftBtnTitle(title, imgName, "nav_back_hover.png", btnTag);
}

void JWBackgroundView::setRightBtnTitle(const std::string& title, const std::string& imgName,
                                        const std::string& pressImgName, long long btnTag) {
  rightBtn_->setHidden(false);
  rightBtn_->setTag(static_cast<long>(btnTag));
  auto frame = rightBtn_->frame();
  // Measured from the current bounds, so a resized bar places the button by its new width. At 320
  // wide the button goes to 240, or to 232 for a title without a picture.
  const double right = bounds().size.width - frame.size.width;
  frame.origin.x = !title.empty() && imgName.empty() ? right - 8 : right;
  rightBtn_->setFrame(frame);
  rightBtn_->setTitle(title, plat::kStateNormal);
  setForegroundImages(*rightBtn_, imgName, pressImgName);
}

void JWBackgroundView::setRightBtnTitle(const std::string& title, const std::string& imgName,
                                        long long btnTag) {
  // The empty name also removes a pressed picture left by an earlier call.
  setRightBtnTitle(title, imgName, "", btnTag);
}

// The delegate is held weakly, so a tap after it has gone is dropped.
void JWBackgroundView::receiveMsc(const plat::Button& button) {
  if (auto target = delegate_.lock()) target->JWBackgroundViewBtnSelect(button.tag());
}
