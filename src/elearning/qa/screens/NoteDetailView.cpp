/*
 * Builds a screen for one note from fields that are filled in beforehand, and hands editing and
 * deletion on to other objects. CREATE_VIEWS copies those fields into the labels and the page, so
 * they have to be set before that signal. contentLabelText is the shared state: refreData
 * overwrites it when the editor reports a change, loadPage renders it and editNote passes it to
 * the next editor. A deletion runs through deleteNote, clickedButtonAtIndex and deleteAction, and
 * its answer comes back to ApiRoutine.
 */
#include "elearning/qa/screens/NoteDetailView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "elearning/qa/screens/NoteEditView.h"
#include "elearning/qa/screens/NoteTableviewCtrl.h"
#include "elearning/qa/screens/QAScreenSupport.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

void NoteDetailView::viewDidLoad() {
  BaseViewController::viewDidLoad();
  deleteData_ = appfw::Model::modelWithObserver<DeleteModel>(self<appfw::MessageResponder>());
}

void NoteDetailView::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS: {
      buildViews();
      // Held weakly, so the handler does not keep the screen alive; a notice that comes after the
      // screen is gone does nothing.
      const std::weak_ptr<NoteDetailView> weakSelf = self<NoteDetailView>();
      plat::NotificationCenter::defaultCenter()->addObserver(self<NoteDetailView>(), kNoteDetailNeedToUpdate,
                                                             [weakSelf](const plat::Notification& n) {
                                                               if (const auto s = weakSelf.lock())
                                                                 s->refreData(n);
                                                             });
      break;
    }
    case appfw::BoardSignal::WILL_APPEAR:
      setLeftPanPopCtrlEnabled(true);
      break;
    case appfw::BoardSignal::WILL_DISAPPEAR:
      setLeftPanPopCtrlEnabled(false);
      break;
    default:
      break;
  }
}

void NoteDetailView::buildViews() {
  if (!systemVersionLowerThan("7.0")) {
    setAutomaticallyAdjustsScrollViewInsets(true);
    setEdgesForExtendedLayout(kRectEdgeNone);
  }
  const auto& bar = navigationView();
  bar->setTitle(courseLabelText, std::nullopt);
  bar->setLeftBtnTitle("", "nav_back.png", 1);
  const bool before7 = systemVersionLowerThan("7.0");
  // The content starts under the bar and ends at the screen's bottom edge. With an application
  // frame 460 high both cases give 416: 460 - 44 before 7.0, and 460 - 64 + 20 from 7.0 on, where
  // the bar's 64 points include the status bar.
  const double top = before7 ? 44 : 64;
  const plat::Rect app = qa::applicationFrame();
  const double screenWidth = plat::Screen::main().bounds().size.width;
  contentView_ = std::make_shared<plat::View>(
      plat::Rect{{0, top}, {app.size.width, app.size.height - top + (before7 ? 0 : 20)}});
  contentView_->setBackgroundColor(plat::Color::whiteColor());
  view()->addSubview(contentView_);
  const double height = contentView_->frame().size.height;
  const double width = contentView_->frame().size.width;

  const plat::Font catalogFont = plat::Font::systemFont(14);
  // Measured on one line and capped at 150 by 13, so a long title ends at x = 165, short of the
  // time label that starts at 205.
  const plat::Size catalogSize = plat::TextMetrics::boundingSize(titleLabelText, catalogFont, 150, 1);
  catalogLabel_ = std::make_shared<plat::Label>(
      plat::Rect{{15, 19}, {std::min(catalogSize.width, 150.0), std::min(catalogSize.height, 13.0)}});
  catalogLabel_->setFont(catalogFont);
  catalogLabel_->setTextColor(plat::Color::rgb255(0x77, 0x77, 0x77));
  catalogLabel_->setText(titleLabelText);
  contentView_->addSubview(catalogLabel_);

  timeLable_ = std::make_shared<plat::Label>(plat::Rect{{205, 19}, {100, 13}});
  timeLable_->setText(timeLableText);
  timeLable_->setFont(plat::Font::systemFont(13));
  timeLable_->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  timeLable_->setTextAlignment(plat::TextAlignment::Right);
  timeLable_->setBackgroundColor(plat::Color::whiteColor());
  contentView_->addSubview(timeLable_);

  // Lies at 19 + 13 + 19 = 51, equally far from the time label as that label is from the top. The
  // page's fixed 57.5 depends on this: it leaves 6 points under the half-point line.
  auto separator = std::make_shared<plat::ImageView>(
      plat::Rect{{15, 19 + timeLable_->frame().size.height + 19}, {screenWidth - 15, 0.5}});
  separator->setImage(imageFrombundle("separator.png"));
  separator->setContentMode(plat::ContentMode::ScaleToFill);
  contentView_->addSubview(separator);

  // The text spans the content view, 7 points in from each side, on any screen width.
  contentWebview_ =
      std::make_shared<QATextPage>(plat::Rect{{7, 57.5}, {std::max(0.0, width - 14), height - 130}});
  contentWebview_->setBackgroundColor(plat::Color::clearColor());
  contentWebview_->setOpaque(true);
  contentWebview_->scrollView()->setBackgroundColor(plat::Color::clearColor());
  contentWebview_->scrollView()->setBounces(true);
  contentWebview_->setUserInteractionEnabled(true);
  // Set before loadPage below, so that the first load already reports to webViewDidFinishLoad.
  contentWebview_->setDelegate(std::weak_ptr<plat::WebViewDelegate>(self<NoteDetailView>()));
  contentView_->addSubview(contentWebview_);
  for (const auto& sub : contentWebview_->scrollView()->subviews())
    if (std::dynamic_pointer_cast<plat::ImageView>(sub)) sub->setHidden(true);
  loadPage();

  footer_ = std::make_shared<plat::ImageView>(plat::Rect{{0, height - 50}, {width, 50}});
  footer_->setImage(imageFrombundle("common-FooterBG"));
  footer_->setUserInteractionEnabled(true);
  contentView_->addSubview(footer_);
  // Sizes each button by its image, with 40 by 40 as the fallback, and places it by its centre, so
  // the zero origin of the frame does not matter. The 25 is the middle of the 50-point footer; in
  // a width of 320 edit sits at 80 and delete at 240.
  const auto button = [&](const char* normal, const char* pressed, double x,
                          void (NoteDetailView::*action)()) {
    const plat::Image image = imageFrombundle(normal);
    auto b = std::make_shared<plat::Button>(plat::Rect{{0, 0}, qa::imageSizeOr(image, {40, 40})});
    b->setImage(image);
    b->setImage(imageFrombundle(pressed), plat::kStateHighlighted);
    b->setImage(imageFrombundle(pressed), plat::kStateSelected);
    b->setCenter({x, 25});
    b->addTarget(self<NoteDetailView>(), action, plat::kTouchUpInside);
    footer_->addSubview(b);
    return b;
  };
  deleteButton_ = button("note-detail-deleteNormal", "note-detail-deletePress", width * 3 / 4,
                         &NoteDetailView::deleteNote);
  editButton_ =
      button("note-detail-EditNormal", "note-detail-EditPress", width / 4, &NoteDetailView::editNote);
}

void NoteDetailView::loadPage() {
  if (!contentWebview_) return;
  // The result goes into the markup as it is, so any escaping of the note has to happen in
  // pageText.
  const std::string text = QATextPage::pageText(contentLabelText);
  writeDebugTrace(text);
  // The block is as wide as the page less the body's margins, so lines use the view's width.
  const long blockWidth = std::lround(std::max(0.0, contentWebview_->frame().size.width - 10));
  // Doubled braces are fmt's way to write the literal braces of the style sheet. The arguments
  // fill size, colour, width and text in that order; a content view 320 wide gives a page of 306
  // and a block of 296px.
  contentWebview_->loadPage(
      fmt::format("<html> \n<head> \n<style type=\"text/css\"> \nbody {{font-size: {:f}; color: "
                  "{};}}\n</style> \n</head> \n"
                  "<body><div style=\"word-wrap:break-word;word-break:break-all;width:{}px;\"> {} "
                  "</div>\n</body></html>",
                  17.0, "black", blockWidth, text));
}

// Fits the page to its text once that can be measured. The cap keeps it clear of the footer:
// starting at 57.5 and at most height - 110 high, it ends at height - 52.5, while the footer
// begins at height - 50.
void NoteDetailView::webViewDidFinishLoad(plat::WebView& webView) {
  plat::Rect frame = webView.frame();
  frame.size.height = std::min(webView.sizeThatFits({0, 0}).height, contentView_->frame().size.height - 110);
  webView.setFrame(frame);
}

void NoteDetailView::defaultMsgCenter(long long tag) {
  if (tag == 1) backToNoteList();
}

void NoteDetailView::backToNoteList() {
  // Stops observing before the pop, so that a delete still under way no longer reports to a screen
  // that is being left.
  if (deleteData_) deleteData_->removeObserver(this);
  if (const auto nav = navigationController()) nav->popViewController(true);
}

void NoteDetailView::editNote() {
  auto editor = std::make_shared<NoteEditView>();
  editor->courseId = courseId;
  editor->noteId = noteId;
  editor->contentText = contentLabelText;
  presentViewController(editor, true);
}

void NoteDetailView::deleteNote() {
  auto sheet = std::make_shared<plat::ActionSheet>(
      localStringByKey(kConfirmTitleKey), localStringByKey("lk_cancel"), localStringByKey("lk_delete"));
  sheet->setDelegate(std::weak_ptr<plat::AlertViewDelegate>(self<NoteDetailView>()));
  sheet->showInView(view());
}

// Receives the choice made in deleteNote's sheet. Index 0 alone goes on to the delete; any other
// index leaves the note as it is.
void NoteDetailView::clickedButtonAtIndex(plat::AlertView&, long index) {
  if (index != 0) return;
  const std::weak_ptr<NoteDetailView> weakSelf = self<NoteDetailView>();
  plat::DispatchQueue::main()->after(qa::seconds(kDeleteDelaySeconds), [weakSelf] {
    if (const auto s = weakSelf.lock()) s->deleteAction();
  });
}

void NoteDetailView::deleteAction() {
  if (deleteData_) deleteData_->deleteData(noteId);
}

// Takes only answers of the delete request. A message that has neither succeeded nor failed, such
// as one still being sent, changes nothing, and a failure leaves the screen open with its note.
void NoteDetailView::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine || !routine->isResClass(DeleteModel::kResponseClass)) return;
  if (message.succeed()) {
    plat::NotificationCenter::defaultCenter()->post(NoteTableviewCtrl::kNoteListNeedToUpdate);
    presentSuccessTips(localStringByKey("Delete_success"));
    backToNoteList();
  } else if (message.failed()) {
    if (!RZPubFunction::isConnectNetWork()) presentFailureTips(localStringByKey("lk_download_Net_error"));
    writeDebugTrace("删除失败");
  }
}

// Reads the key "noteContent", which has to match the one NoteEditView posts. The text is stored
// before the page is loaded again, because loadPage renders the stored field and a later edit
// starts from it.
void NoteDetailView::refreData(const plat::Notification& notification) {
  contentLabelText = notification.userInfo["noteContent"].stringValue();
  loadPage();
  if (timeLable_) timeLable_->setText(plat::formatText(localStringByKey("ls_question_a_min_ago"), {"1"}));
}
