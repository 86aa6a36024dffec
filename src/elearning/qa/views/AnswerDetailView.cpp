/*
 * Builds its views in one go on CREATE_VIEWS from the public fields the caller has filled in, so a
 * field changed after that does not reach the screen. The views hang in one white content view
 * under the bar, at fixed coordinates. The text page comes last, with this screen as its delegate:
 * its load is put to shouldStartLoadWithRequest, which grants it once, and the end of the load
 * reaches webViewDidFinishLoad, which gives the page the height of its text.
 */
#include "elearning/qa/views/AnswerDetailView.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "platform/app/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"

namespace {

// The avatar's top (15) plus half its height (30) is 30, the line on which makeLabel centres the
// labels beside it.
constexpr double kAvatarCentreY = 15 + 30 / 2.0;
// Two sides of 7 points and 3 for the scroll bar: 320 - 17 = 303.
constexpr double kPageSideRoom = 17;

// The main screen less the status bar, which takes its height off the top unless it is hidden.
plat::Rect applicationFrame() {
  const plat::Rect screen = plat::Screen::main().bounds();
  const double statusBar =
      plat::Application::shared().isStatusBarHidden() ? 0 : plat::Application::kStatusBarHeight;
  return {{screen.origin.x, screen.origin.y + statusBar},
          {screen.size.width, screen.size.height - statusBar}};
}

std::shared_ptr<plat::Label> makeLabel(plat::Rect frame, const std::string& text, double fontSize,
                                       const plat::Color& color) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setText(text);
  label->setFont(plat::Font::systemFont(fontSize));
  label->setTextColor(color);
  label->setBackgroundColor(plat::Color::clearColor());
  // Overrides the y of the frame passed in, which serves for x, width and height. A label 14
  // points high given y 15 ends up at 30 - 7 = 23, level with the avatar's middle.
  label->setCenter({label->center().x, kAvatarCentreY});
  return label;
}

}  // namespace

void AnswerDetailView::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) buildViews();
}

void AnswerDetailView::buildViews() {
  const bool before7 = systemVersionLowerThan("7.0");
  if (!before7) {
    setAutomaticallyAdjustsScrollViewInsets(true);
    setEdgesForExtendedLayout(plat::ViewController::kRectEdgeNone);
  }
  // The screen's own bar stands in place of the platform's.
  setNavigationBarShown(false);
  navigationView()->setTitle(courseLabelText, std::nullopt);
  navigationView()->setLeftBtnTitle(" ", "nav_back", "nav_back_hover", kBackTag);

  const plat::Rect app = applicationFrame();
  // The height takes off the bar's 44 points in both cases, because app already leaves out the
  // status bar: a 568-point screen with a 20-point status bar gives 548 - 44 = 504.
  contentView_ = std::make_shared<plat::View>(
      plat::Rect{{0, before7 ? 44.0 : 64.0}, {app.size.width, app.size.height - 44}});
  contentView_->setBackgroundColor(plat::Color::whiteColor());
  view()->addSubview(contentView_);

  // The author's picture, as his reply row shows it, where a plain disc would name nobody.
  logoImage_ = std::make_shared<plat::ImageView>(plat::Rect{{15, 15}, {30, 30}});
  // Put in place before any fetch, so the disc is not blank while the picture loads and keeps this
  // image when there is no address.
  plat::PictureSources::showPlaceholder(*logoImage_, imageFrombundle("faq_default_photo"));
  if (!myLogoUrl.empty()) GET(logoImage_, myLogoUrl, imageFrombundle("user_photo_defult.jpg"), 1);
  // Half of the 30-point side makes a circle; without the clipping below, the square picture would
  // show past the corners.
  logoImage_->layer().setCornerRadius(15);
  logoImage_->setClipsToBounds(true);
  contentView_->addSubview(logoImage_);

  const plat::Color nameGrey = plat::Color::white(0.4);
  myLabelName_ = makeLabel({{50, 15}, {80, 14}}, myLabelNameText, 14, nameGrey);
  contentView_->addSubview(myLabelName_);

  // Measured with the label's own font and size, so the teacher tag can follow the name at a gap
  // of 8: a name 40 points wide puts the tag at 50 + 40 + 8 = 98.
  const double nameWidth =
      plat::TextMetrics::boundingSize(myLabelNameText, plat::Font::systemFont(14), 290).width;
  teacherLabel_ =
      makeLabel({{50 + nameWidth + 8, 15}, {55, 14}}, localStringByKey("ls_teacher_tag"), 14, nameGrey);
  teacherLabel_->setHidden(ReplyType != kTeacherReplyType);
  contentView_->addSubview(teacherLabel_);

  // Starting 165 from the right edge and 150 wide, the right-aligned time ends 15 points short of
  // that edge.
  myTimeLabel_ = makeLabel({{contentView_->frame().size.width - 165, 15}, {150, 12}}, myTimeLabelText, 12,
                           plat::Color::rgb255(0x81, 0x81, 0x81));
  myTimeLabel_->setTextAlignment(plat::TextAlignment::Right);
  contentView_->addSubview(myTimeLabel_);

  auto separator =
      std::make_shared<plat::ImageView>(plat::Rect{{15, 53}, {view()->frame().size.width - 15, 0.5}});
  separator->setImage(imageFrombundle("separator.png"));
  separator->setContentMode(plat::ContentMode::ScaleToFill);
  contentView_->addSubview(separator);

  // As wide as the content less 7 points a side and the scroll bar's room (303 on a 320-point
  // screen), so a wider screen's width is not left empty.
  myWebView_ = std::make_shared<AnswerTextPage>(
      plat::Rect{{7, 53.5}, {contentView_->frame().size.width - kPageSideRoom, 258}});
  myWebView_->setBackgroundColor(plat::Color::clearColor());
  myWebView_->setOpaque(false);
  myWebView_->scrollView()->setBackgroundColor(plat::Color::clearColor());
  myWebView_->scrollView()->setBounces(true);
  myWebView_->setUserInteractionEnabled(true);
  // Weak, because the screen owns the page; a strong pointer back would keep both alive.
  myWebView_->setDelegate(std::weak_ptr<plat::WebViewDelegate>(self<AnswerDetailView>()));
  contentView_->addSubview(myWebView_);
  // Must be set before loadText, whose load asks shouldStartLoadWithRequest and would otherwise be
  // refused, leaving the page blank.
  initialLoadAllowed_ = true;
  myWebView_->loadText(myTextViewText);
}

bool AnswerDetailView::shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                                  plat::WebViewNavigationType) {
  // Only the page's own text load, once; links, redirects and sub-frames go nowhere.
  if (&webView != myWebView_.get() || !initialLoadAllowed_ || request.url != "about:blank") return false;
  // Spent as it is granted, so a second request for "about:blank" is refused as well.
  initialLoadAllowed_ = false;
  return true;
}

// Replaces the provisional height of 258. AnswerTextPage's sizeThatFits ignores the size passed
// and measures the text at the page's current width, so the width stays as it is and the line
// breaks with it.
void AnswerDetailView::webViewDidFinishLoad(plat::WebView& webView) {
  plat::Rect frame = webView.frame();
  frame.size.height = webView.sizeThatFits({0, 0}).height;
  webView.setFrame(frame);
}
