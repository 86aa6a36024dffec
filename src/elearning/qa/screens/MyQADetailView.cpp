/*
 * Shows one question with its replies: a header holding the asker, the course and the question's
 * text, and below it a table of foldable replies or a blank view. Creation builds the views, then
 * the models, then asks for the first page; answers come back to ApiRoutine, which settles the
 * count, the buttons and the table. Layout runs downwards, as the text's height sets the header's
 * and the header's sets the table's. Edits open another screen, and notices bring changes back
 * here. Row heights are read from cells built for measuring and kept by reply id until the reply
 * folds or unfolds or the list starts anew.
 */
#include "elearning/qa/screens/MyQADetailView.h"

#include <chrono>

#include "appframework/TipCenter.h"
#include "elearning/qa/screens/QAScreenSupport.h"
#include "elearning/qa/views/AnswerDetailView.h"
#include "elearning/qa/views/QALabel.h"
#include "elearning/qa/views/QARelativeTime.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/SkinManage.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {

const plat::Color kGreyBackground = plat::Color::rgb255(240, 240, 240);
const plat::Color kGreyText = plat::Color::rgb255(0x81, 0x81, 0x81);
constexpr double kAnswerButtonHeight = 44;

void setX(const std::shared_ptr<plat::View>& view, double x) {
  plat::Rect frame = view->frame();
  frame.origin.x = x;
  view->setFrame(frame);
}

}  // namespace

void MyQADetailView::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    // Views come before setUp, whose last step asks for the replies: the handler of the answer
    // writes to the table, the count label and the answer button.
    case appfw::BoardSignal::CREATE_VIEWS:
      buildViews();
      setUp();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      // Done at each appearance rather than once, so the navigation bar is back whatever a screen
      // shown in between did with it.
      navigationView()->setHidden(true);
      if (const auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
      break;
    default:
      break;
  }
}

void MyQADetailView::buildViews() {
  const double width = view()->frame().size.width;
  const double screenWidth = plat::Screen::main().bounds().size.width;
  view()->setBackgroundColor(kGreyBackground);
  if (!systemVersionLowerThan("7.0")) setAutomaticallyAdjustsScrollViewInsets(true);

  const plat::Rect app = qa::applicationFrame();
  bgView_ = std::make_shared<plat::View>(
      plat::Rect{{0, systemVersionLowerThan("7.0") ? 44.0 : 64.0}, {app.size.width, app.size.height - 44}});
  bgView_->setBackgroundColor(kGreyBackground);
  view()->addSubview(bgView_);

  header_ = std::make_shared<plat::View>(
      plat::Rect{{0, 0}, {bgView_->frame().size.width, bgView_->frame().size.height}});
  header_->setBackgroundColor(plat::Color::whiteColor());
  bgView_->addSubview(header_);

  avatar_ = std::make_shared<plat::ImageView>(plat::Rect{{15, 10}, {30, 30}});
  plat::PictureSources::showPlaceholder(*avatar_, imageFrombundle("faq_default_photo"));
  avatar_->layer().setCornerRadius(15);
  avatar_->setClipsToBounds(true);
  header_->addSubview(avatar_);
  if (!myLogo.empty())
    GET(avatar_, CommonData::sharedInstance()->getFullQAUserLogo(myLogo),
        imageFrombundle("user_photo_defult.jpg"), 1);

  const plat::Font nameFont = plat::Font::systemFont(14);
  // The badge follows the measured name by 4 points: a name 60 wide puts it at 57 + 60 + 4 = 121.
  // Names are measured up to 290.
  const double nameWidth =
      plat::TextMetrics::boundingSize(myLabelNameText, nameFont, 290, 1, plat::LineBreakMode::TruncateTail)
          .width;
  name_ = addQALabel(header_, {{57, 12}, {nameWidth, 14}}, nameFont, plat::Color::blackColor());
  name_->setText(myLabelNameText);

  badge_ = addQALabel(header_, {{57 + nameWidth + 4, 11}, {15, 15}}, plat::Font::systemFont(12),
                      plat::Color::whiteColor());
  badge_->setText(localStringByKey("ls_me_badge"));
  badge_->setBackgroundColor(plat::Color::rgb255(0xBC, 0x86, 0x03));
  badge_->layer().setCornerRadius(3);
  badge_->setClipsToBounds(true);
  badge_->setTextAlignment(plat::TextAlignment::Center);
  badge_->setHidden(true);

  time_ = addQALabel(header_, {{57, 34}, {100, 14}}, plat::Font::systemFont(12), kGreyText);
  time_->setText(myTimeLabelText);

  course_ = addQALabel(header_, {{15, 70}, {245, 17}}, plat::Font::boldSystemFont(17),
                       plat::Color::rgb255(0x33, 0x33, 0x33));
  course_->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  course_->setText(courseLabelText);
  const double courseCentre = course_->center().y;

  const plat::Image iconImage = imageFrombundle("faq_listAnswer_normal");
  const plat::Size iconSize = qa::imageSizeOr(iconImage, {14, 14});
  // The icon ends at width - 38 and the count starts 4 points on: in a 320 point view a 14 point
  // icon spans 268 to 282 and the count starts at 286. Both are centred on the course line, at 70
  // + 17 / 2 = 78.5.
  auto icon = std::make_shared<plat::ImageView>(
      plat::Rect{{width - 38 - iconSize.width, courseCentre - iconSize.height / 2}, iconSize});
  icon->setImage(iconImage);
  header_->addSubview(icon);
  replyCount_ = addQALabel(header_, {{width - 38 + 4, courseCentre - 7}, {20, 14}},
                           plat::Font::systemFont(14), kGreyText);
  replyCount_->setText(answersLabelNumText);

  const plat::Image editImage = imageFrombundle("faq_edit_normal");
  edit_ = std::make_shared<plat::Button>(plat::Rect{{width - 100, 10}, qa::imageSizeOr(editImage, {30, 30})});
  edit_->setBackgroundImage(editImage);
  edit_->addTarget(self<MyQADetailView>(), &MyQADetailView::editQuestion, plat::kTouchUpInside);
  header_->addSubview(edit_);
  const plat::Image deleteImage = imageFrombundle("faq_delete_normal");
  delete_ =
      std::make_shared<plat::Button>(plat::Rect{{width - 50, 10}, qa::imageSizeOr(deleteImage, {30, 30})});
  delete_->setBackgroundImage(deleteImage);
  delete_->addTarget(self<MyQADetailView>(), &MyQADetailView::deleteQuestion, plat::kTouchUpInside);
  header_->addSubview(delete_);

  // Takes no touches and does not bounce: loadContentText gives the page the height measured for
  // its text, so it acts as a plain label.
  page_ = std::make_shared<QATextPage>(plat::Rect{{7, 91}, {screenWidth, 0}});
  page_->setBackgroundColor(plat::Color::clearColor());
  page_->setOpaque(false);
  page_->scrollView()->setBounces(false);
  page_->setUserInteractionEnabled(false);
  header_->addSubview(page_);

  separator_ = std::make_shared<plat::ImageView>(
      plat::Rect{{0, header_->frame().size.height - 0.5}, {header_->frame().size.width, 0.5}});
  separator_->setImage(imageFrombundle("separator.png"));
  separator_->setContentMode(plat::ContentMode::ScaleToFill);
  header_->addSubview(separator_);

  // Table and blank view share one frame, set by placeTable, and replyListAnswered shows one or
  // the other.
  table_ = std::make_shared<JWTableView>(plat::Rect{}, plat::TableView::Style::Plain);
  const auto me = self<MyQADetailView>();
  table_->set_delegate(me, me, me);
  table_->setAutoRefreshHeader(true, true);
  table_->setBackgroundColor(kGreyBackground);
  bgView_->addSubview(table_);
  blank_ = std::make_shared<plat::View>();
  blank_->setHidden(true);
  bgView_->addSubview(blank_);

  const double bgHeight = bgView_->frame().size.height;
  // Starts 54 above the bottom: its own 44 and a 10 point margin. Hidden until the replies are
  // loaded, since they tell whether the user has already answered.
  answer_ = std::make_shared<plat::Button>(
      plat::Rect{{10, bgHeight - 54}, {bgView_->frame().size.width - 20, kAnswerButtonHeight}});
  answer_->setTitle(localStringByKey("i_will_answer_your_question"));
  answer_->setTitleColor(plat::Color::whiteColor());
  answer_->titleLabel()->setFont(plat::Font::systemFont(17));
  answer_->layer().setCornerRadius(20);
  answer_->setBackgroundColor(SkinManage::shareInstance()->colorScheme().myQADetailViewAnswerBtn);
  answer_->setHidden(true);
  answer_->addTarget(me, &MyQADetailView::iWillAnswer, plat::kTouchUpInside);
  bgView_->addSubview(answer_);

  // Comes after the views are built, because it goes on to placeTable, which sets the frames of
  // the table and the blank view.
  loadContentText();
  refreshUI();
  observeNotices();
}

// The blocks hold the screen weakly, so they do not keep it alive, and a notice that comes after
// its end does nothing.
void MyQADetailView::observeNotices() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto me = self<MyQADetailView>();
  const std::weak_ptr<MyQADetailView> weakSelf = me;
  center->addObserver(me, qa::kReplyListNeedToUpdate, [weakSelf](const plat::Notification&) {
    if (const auto s = weakSelf.lock()) s->loadData();
  });
  center->addObserver(me, qa::kQADetailNeedToUpdate, [weakSelf](const plat::Notification& n) {
    if (const auto s = weakSelf.lock()) s->refreData(n.userInfo);
  });
  center->addObserver(me, qa::kLetMeReplyButtonNeefToHide, [weakSelf](const plat::Notification&) {
    if (const auto s = weakSelf.lock()) s->hideAnswerButton();
  });
}

void MyQADetailView::setUp() {
  isShowAll_ = false;
  const auto me = self<appfw::MessageResponder>();
  // Both models report to this screen. They are made before loadData is called, which returns at
  // once without model1_.
  model1_ = appfw::Model::modelWithObserver<ModelQAContent>(me);
  myQADeleteModel_ = appfw::Model::modelWithObserver<QADeleteModel>(me);
  if (const auto nav = navigationController())
    nav->navigationBar()->setTitleColor(SkinManage::shareInstance()->colorScheme().navThemeTitleColor);
  navigationItem().setTitle(localStringByKey("ls_question_introduce"));
  auto back = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {40, 40}});
  back->setImage(imageFrombundle("faq_bak_normal"));
  back->setImage(imageFrombundle("faq_bak_click"), plat::kStateHighlighted);
  back->addTarget(self<MyQADetailView>(), &MyQADetailView::leftButtonPress, plat::kTouchUpInside);
  navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(back));
  loadData();
}

// Only tag 1 means leave. The observer is removed first, so a reply list still under way does not
// answer to a screen being popped.
void MyQADetailView::defaultMsgCenter(long long tag) {
  if (tag != 1) return;
  if (model1_) model1_->removeObserver(this);
  backToMyQAList();
}

void MyQADetailView::leftButtonPress() {
  defaultMsgCenter(1);
}

void MyQADetailView::backToMyQAList() {
  if (const auto nav = navigationController()) nav->popViewController(true);
}

// Asking with no start page begins the list again; setUp, a header pull and the reply notice all
// come here. A null question id sends nothing.
void MyQADetailView::loadData() {
  if (!model1_ || myId.isNull()) return;
  model1_->getData_Pstart(std::nullopt, kPageSize, myId);
}

void MyQADetailView::JWTableViewDelegate_beginLoadData_Header() {
  loadData();
}

void MyQADetailView::JWTableViewDelegate_beginLoadData_Footer() {
  if (!model1_) return;
  // The start page is the number of full pages held: two full pages give 2. The division rounds
  // down, so with a part page on top it is still 2.
  model1_->getData_Pstart(static_cast<std::int64_t>(model1_->contentAnswer().size()) / kPageSize, kPageSize,
                          myId);
}

void MyQADetailView::refreshUI() {
  if (!header_) return;
  // User type "0" gets a header to read only: no badge, no buttons, no touches. Any other value is
  // treated as the asker.
  if (user_type == "0") {
    badge_->setHidden(true);
    edit_->setHidden(true);
    delete_->setHidden(true);
    header_->setUserInteractionEnabled(false);
    return;
  }
  const double width = view()->frame().size.width;
  // A question with replies can be edited but not deleted. Edit then takes delete's place at width
  // - 50, which in a 320 point view is 270 instead of 220.
  delete_->setHidden(hasReplies());
  edit_->setHidden(false);
  setX(edit_, hasReplies() ? width - 50 : width - 100);
  badge_->setHidden(false);
}

void MyQADetailView::loadContentText() {
  if (!page_) return;
  const double screenWidth = plat::Screen::main().bounds().size.width;
  page_->loadPage(plat::formatText(
      "<html><head><meta charset=\"utf-8\"><style>body{font-family:\"宋体\";font-size:15px;}</style></head>"
      "<body><div style=\"word-wrap:break-word;word-break:break-all;text-overflow:ellipsis;width:%@px;\">"
      "<font color='#777777'>%@</font></div></body></html>",
      {std::to_string(screenWidth - 32), QATextPage::pageText(contentText)}));
  // With text measured at 50, the page is 60 high and ends at 151, the header is 160 high and the
  // separator lies at 159.5, in its last half point.
  const double height = qa::questionPiecesHeight(contentText, cataLabelText, screenWidth - 30) + 10;
  page_->setFrame({{7, 91}, {screenWidth, height}});
  plat::Rect header = header_->frame();
  header.size.height = height + 100;
  header_->setFrame(header);
  separator_->setFrame({{0, header.size.height - 0.5}, {header.size.width, 0.5}});
  placeTable();
}

// Reads the header's height and the answer button's hidden state, so both must be settled before
// the call. With a background 460 high and a header of 160 the table gets 300, or 256 while the
// button shows.
void MyQADetailView::placeTable() {
  const double top = header_->frame().size.height;
  double height = bgView_->frame().size.height - top;
  if (answer_ && !answer_->isHidden()) height -= kAnswerButtonHeight;
  const plat::Rect frame{{0, top}, {bgView_->frame().size.width, height}};
  table_->setFrame(frame);
  blank_->setFrame(frame);
}

// The new text is kept in contentText too, so the next edit starts from it. Its height may differ,
// so loadContentText lays out the header and the table again.
void MyQADetailView::refreData(const plat::Value& userInfo) {
  contentText = userInfo["QAContent"].stringValue();
  // Just edited: a minute ago, as the list says of its newest.
  myTimeLabelText = plat::formatText(localStringByKey("ls_question_a_min_ago"), {"1"});
  if (time_) time_->setText(myTimeLabelText);
  loadContentText();
}

void MyQADetailView::hideAnswerButton() {
  if (answer_) answer_->setHidden(true);
}

// parentType picks one of the three names; when it yields none, nothing is sent.
void MyQADetailView::sendAnalytics(const char* open, const char* train, const char* career,
                                   const char* param) const {
  if (const auto name = qa::nameForParentType(parentType, open, train, career))
    qa::sendAnalytics(*name, param);
}

void MyQADetailView::iWillAnswer() {
  // Without a network the user gets an alert and the editor does not open.
  if (!RZPubFunction::isConnectNetWork()) {
    std::make_shared<plat::AlertView>(localStringByKey("lk_QA_network_error_title"),
                                      localStringByKey("lk_QA_network_error_answer"),
                                      localStringByKey("lk_confirm"))
        ->show();
    return;
  }
  pursue_ = MyQACreateCtrl::initWithType(MyQACreateCtrl::kAnswer);
  pursue_->contentText = "";
  pursue_->myQuizId = myId;
  presentViewController(pursue_, true);
}

void MyQADetailView::editQuestion() {
  sendAnalytics("EL_pulic_QA1_modify", "EL_pulic_QA1_modify", "EL_career_QA1_rewrite_question", "修改问题");
  changeQuestion_ = MyQACreateCtrl::initWithType(MyQACreateCtrl::kEditQuestion);
  changeQuestion_->contentText = contentText;
  changeQuestion_->myQuizId = myId;
  changeQuestion_->parentType = parentType;
  presentViewController(changeQuestion_, true);
}

// Confirming starts the request only after kDeleteDelaySeconds; cancelling is just reported.
void MyQADetailView::deleteQuestion() {
  sendAnalytics("EL_pulic_QA2_delete", "EL_train_QA2_delete", "EL_career_QA2_delete_question", "删除问题");
  auto sheet =
      std::make_shared<plat::ActionSheet>(localStringByKey("Determine_delete_the_question"),
                                          localStringByKey("lk_cancel"), localStringByKey("lk_delete"));
  const std::weak_ptr<MyQADetailView> weakSelf = self<MyQADetailView>();
  sheet->setHandler([weakSelf](plat::AlertView& alert, long index) {
    const auto me = weakSelf.lock();
    if (!me) return;
    if (index == alert.destructiveButtonIndex()) {
      me->sendAnalytics("EL_pulic_QA2_confirm_delete", "EL_train_QA2_confirm_delete",
                        "EL_career_QA2_confirm_delete", "确认删除");
      // The screen may go away during the wait, so the inner block locks the weak pointer anew and
      // drops the delete if it has.
      plat::DispatchQueue::main()->after(qa::seconds(kDeleteDelaySeconds), [weakSelf] {
        if (const auto screen = weakSelf.lock()) screen->deleteAction();
      });
    } else if (index == alert.cancelButtonIndex()) {
      me->sendAnalytics("EL_pulic_QA2_confirm_cancel", "EL_train_QA2_confirm_cancel",
                        "EL_career_QA2_cancel_delete", "取消删除");
    }
  });
  sheet->showInView(view());
}

// The second argument tells the two kinds apart: "false" here for a question, "true" in
// deleteReply for a reply.
void MyQADetailView::deleteAction() {
  if (myQADeleteModel_) myQADeleteModel_->deleteData(myId, "false");
}

// myQuizId carries the reply's id here, not the question's, and isReply marks it so.
void MyQADetailView::editReply(const plat::Value& replyId, const std::string& content) {
  changeReply_ = MyQACreateCtrl::initWithType(MyQACreateCtrl::kEditReply);
  changeReply_->isReply = "true";
  changeReply_->contentText = content;
  changeReply_->myQuizId = replyId;
  presentViewController(changeReply_, true);
}

// At most one reply is unfolded: the one whose id is showAllCellTag_, while isShowAll_ is true. A
// first tap on reply 7 unfolds it, a second folds it. The old and the new tag lose their kept
// heights before the tag is overwritten; otherwise heightForRow would go on returning the height
// from before the change.
void MyQADetailView::showAll(const plat::Value& replyId) {
  // The reply that folds and the one that unfolds change height.
  heights_.erase(showAllCellTag_.integerValue());
  heights_.erase(replyId.integerValue());
  isShowAll_ = !isShowAll_;
  showAllCellTag_ = replyId;
  if (table_) table_->reloadData();
}

void MyQADetailView::deleteReply(const plat::Value& replyId) {
  const std::weak_ptr<MyQADetailView> weakSelf = self<MyQADetailView>();
  plat::DispatchQueue::main()->after(qa::seconds(kDeleteDelaySeconds), [weakSelf, replyId] {
    const auto me = weakSelf.lock();
    if (!me) return;
    // Stored before the request goes out, since ApiRoutine knows a reply's delete by comparing the
    // sender with this model.
    me->replyDeleteModel_ =
        appfw::Model::modelWithObserver<QADeleteModel>(me->self<appfw::MessageResponder>());
    me->replyDeleteModel_->deleteData(replyId, "true");
  });
}

long MyQADetailView::numberOfRows(plat::TableView&, long) {
  return model1_ ? static_cast<long>(model1_->contentAnswer().size()) : 0;
}

// Makes a new cell each time, as fill does not undo what an earlier reply showed. Measuring and
// display both come through here, so a row's height matches its content. loadUI must make the
// views at this width before fill lays them out. A row out of range gives null.
std::shared_ptr<MyQADetailTableCell> MyQADetailView::buildCell(long row) {
  const auto& replies = model1_->contentAnswer();
  if (row < 0 || static_cast<std::size_t>(row) >= replies.size()) return nullptr;
  const auto& reply = replies[static_cast<std::size_t>(row)];
  auto cell = std::make_shared<MyQADetailTableCell>(reply->ReplyUserId().stringValue());
  const double width = plat::Screen::main().bounds().size.width;
  cell->setFrame({{0, 0}, {width, 0}});
  cell->loadUI(width);
  cell->delegate = self<MyQADetailView>();
  const bool unfolded = isShowAll_ && reply->Id() == showAllCellTag_;
  cell->fill(*reply, QARelativeTime::intervalSinceNow(reply->ReplyTime()), unfolded);
  return cell;
}

plat::TableViewCellPtr MyQADetailView::cellForRow(plat::TableView&, plat::IndexPath indexPath) {
  // A row out of range gets an empty cell, so the table is not handed null.
  if (auto cell = buildCell(indexPath.row)) return cell;
  return std::make_shared<plat::TableViewCell>();
}

// Kept per reply: a page reloads the table, which asks every row, and must not lay out again the
// replies of the pages before it.
std::optional<double> MyQADetailView::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  if (!model1_) return 0.0;
  const auto& replies = model1_->contentAnswer();
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= replies.size()) return 0.0;
  // Keyed by reply id, not by row, so a height stays with its reply when rows shift.
  const long long id = replies[static_cast<std::size_t>(indexPath.row)]->Id().integerValue();
  if (const auto kept = heights_.find(id); kept != heights_.end()) return kept->second;
  // The height comes from a whole cell built and thrown away; fill has left the result in its
  // frame.
  const auto cell = buildCell(indexPath.row);
  ++rowsMeasured_;
  const double height = cell ? cell->frame().size.height : 0;
  heights_.emplace(id, height);
  return height;
}

void MyQADetailView::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  if (!model1_) return;
  const auto& replies = model1_->contentAnswer();
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= replies.size()) return;
  const auto& reply = replies[static_cast<std::size_t>(indexPath.row)];
  auto detail = std::make_shared<AnswerDetailView>();
  detail->courseLabelText = courseLabelText;
  detail->myLabelNameText = reply->RealName();
  detail->myTimeLabelText = QARelativeTime::intervalSinceNow(reply->ReplyTime());
  detail->myTextViewText = reply->Content();
  detail->ReplyType = reply->ReplyType().integerValue();
  if (const std::string logo = reply->TraineeLogo(); !logo.empty())
    detail->myLogoUrl = CommonData::sharedInstance()->getFullQAUserLogo(logo);
  if (const auto nav = navigationController()) nav->pushViewController(detail, true);
}

void MyQADetailView::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine) return;
  // A reply list is known by its response class alone; messages of other classes are left
  // untouched.
  if (model1_ && routine->isResClass(ModelQAContent::kResponseClass)) {
    replyListAnswered(message);
  } else if (routine->isResClass(QADeleteModel::kResponseClass)) {
    // Both deletes share the answer class: the model that sent it tells them apart.
    const auto* sender = routine->responder().get();
    if (replyDeleteModel_ && sender == replyDeleteModel_.get())
      replyDeleteAnswered(message);
    else if (myQADeleteModel_ && sender == myQADeleteModel_.get())
      questionDeleteAnswered(message);
  }
}

void MyQADetailView::replyListAnswered(appfw::Message& message) {
  // A failure only ends the refresh and leaves the rows already shown. A message that has neither
  // failed nor succeeded is passed over.
  if (message.failed()) {
    table_->finishReloadingData();
    return;
  }
  if (!message.succeed()) return;
  emptyView()->setHidden(true);
  blank_->setHidden(true);
  // Shown first, then hidden again below if one of the loaded replies is the user's own, with
  // UserType "1".
  answer_->setHidden(false);
  table_->finishReloadingData();
  const auto& replies = model1_->contentAnswer();
  // A list started again may hold replies edited since: their heights are told anew.
  if (replies.empty() || replies.front() != shownFirst_) heights_.clear();
  // The front object itself is compared, not its id: a further page keeps the same front and so
  // the heights, while a fresh list brings a new object and drops them.
  shownFirst_ = replies.empty() ? nullptr : replies.front();
  if (!replies.empty()) {
    for (const auto& reply : replies)
      if (reply->UserType() == "1") answer_->setHidden(true);
    table_->setHidden(false);
  } else {
    table_->setHidden(true);
    blank_->setHidden(false);
  }
  // The total may be larger than the number of replies loaded so far; without page data it counts
  // as 0.
  const auto& page = model1_->dataLevel2();
  const long long total = page ? page->TotalCount().integerValue() : 0;
  answersLabelNumText = std::to_string(total);
  replyCount_->setText(answersLabelNumText);
  refreshUI();
  placeTable();
  // The second flag is true while replies are still to come: 20 loaded of 45 gives true, 45 of 45
  // gives false.
  table_->setAutoRefreshHeader(true, static_cast<long long>(replies.size()) != total);
  table_->reloadData();
}

// The lists are told of the change before the screen pops. A failure keeps the screen open and
// words its message by whether there is a network.
void MyQADetailView::questionDeleteAnswered(appfw::Message& message) {
  if (message.succeed()) {
    presentSuccessTips(localStringByKey("Delete_success"));
    const auto center = plat::NotificationCenter::defaultCenter();
    center->post(qa::kQAlistNeedToUpdate);
    center->post(qa::kMyQAlistNeedToUpdate);
    backToMyQAList();
  } else if (message.failed()) {
    presentFailureTips(
        localStringByKey(RZPubFunction::isConnectNetWork() ? "Delete_faild" : "lk_download_Net_error"));
    writeDebugTrace("列表加载失败");
  }
}

// The screen stays, and itself observes kReplyListNeedToUpdate: the post leads to loadData, whose
// answer renews the rows, the count and the answer button. That is why no row is taken out here.
void MyQADetailView::replyDeleteAnswered(appfw::Message& message) {
  auto& tips = appfw::TipCenter::shared();
  if (message.succeed()) {
    tips.presentSuccessTips(localStringByKey("Delete_success"), table_);
    const auto center = plat::NotificationCenter::defaultCenter();
    center->post(qa::kReplyListNeedToUpdate);
    center->post(qa::kMyQAlistNeedToUpdate);
  } else if (message.failed()) {
    tips.presentFailureTips(
        localStringByKey(RZPubFunction::isConnectNetWork() ? "Delete_faild" : "lk_network_failed_try_again"),
        table_);
  }
}
