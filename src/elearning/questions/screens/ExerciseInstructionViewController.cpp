/*
 * Shows one piece of server text in a web view. buildNib places the view, CREATE_VIEWS sets up the
 * bar, and LOAD_DATAS cleans the text and loads it. setExerciseInfo only stores the text, so it
 * has to be called before LOAD_DATAS; a later call does not change the page shown.
 */
#include "elearning/questions/screens/ExerciseInstructionViewController.h"

#include "elearning/questions/engine/QuestionHtml.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Color.h"

namespace {

constexpr const char* kBlankPage = "about:blank";

}  // namespace

// The root view owns the web view and the screen keeps only a weak pointer to it. On a 320 by 568
// view from system version 7.0 on, the page starts at 64 and is 504 high. An owner of another
// class gets an empty list.
appfw::NibRegistry::Objects ExerciseInstructionViewController::buildNib(
    const std::shared_ptr<plat::Object>& owner) {
  const auto screen = std::dynamic_pointer_cast<ExerciseInstructionViewController>(owner);
  if (!screen) return {};
  const auto root = screen->view();
  const plat::Size size = root->frame().size;
  const double top = systemVersionLowerThan("7.0") ? 44 : 64;
  auto web = std::make_shared<plat::WebView>(plat::Rect{{0, top}, {size.width, size.height - top}});
  root->addSubview(web);
  screen->webViewExerciseInfo_ = web;
  return {web};
}

// The layout comes before the base class's own work, so that the base finds the web view in place.
void ExerciseInstructionViewController::viewDidLoad() {
  const auto me = shared_from_this();
  appfw::NibRegistry::shared().loadNibNamedOr(kNibName, me, [&](const auto&) { return buildNib(me); });
  BaseViewController::viewDidLoad();
}

void ExerciseInstructionViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS: {
      view()->setBackgroundColor(plat::Color::rgb255(0xF5, 0xF5, 0xF5));
      const auto& bar = navigationView();
      bar->setTitle(localStringByKey("ls_exam_intru"), std::nullopt);
      bar->setLeftBtnTitle(localStringByKey("ls_close"), "", "", kCloseTag);
      break;
    }
    case appfw::BoardSignal::LOAD_DATAS:
      if (const auto web = webViewExerciseInfo()) {
        // The delegate is set before the load so that shouldStartLoadWithRequest also judges this
        // first document. A missing description loads as an empty page.
        web->setDelegate(std::weak_ptr<plat::WebViewDelegate>(self<ExerciseInstructionViewController>()));
        web->loadHTMLString(question_html::sanitize(exerciseInfo_.value_or("")), "");
      }
      break;
    default:
      break;
  }
}

void ExerciseInstructionViewController::defaultMsgCenter(long long tag) {
  if (tag == kCloseTag) dismissViewController(true);
}

// The navigation type plays no part: an address that is neither empty nor the blank page is
// refused.
bool ExerciseInstructionViewController::shouldStartLoadWithRequest(plat::WebView&,
                                                                   const plat::URLRequest& request,
                                                                   plat::WebViewNavigationType) {
  const std::string& url = request.url;
  return url.empty() || url == kBlankPage;
}
