/*
 * Shows the learner's trains in one table, grouped under an open and an ended header, with a tip
 * bar above it for special states. The model supplies the rows, from its cache or from a server
 * answer that arrives in ApiRoutine; organizeData then sorts them into myContentArray_, which the
 * table methods read, so a reload has to follow it. setTrainState decides the bar's height and
 * text and the table's frame. A tap on a row comes back through showSelectTheme, which either
 * warns that the train has ended or announces it by notification and closes the screen.
 */
#include "elearning/catalogue/screens/TrainTableviewCtrl.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/OwnStudyLink.h"
#include "elearning/shell/core/WebsiteAddress.h"
#include "elearning/shell/core/ZUQFigures.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWImgServer.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "platform/app/Application.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextMetrics.h"

namespace {

constexpr LocalString kTitle{"ls_my_trains"};
constexpr LocalString kExpiredTip{"ls_train_expired_tip"};
constexpr LocalString kChooseTip{"ls_train_choose_tip"};
// The choose tip stands indented in its bar.
constexpr const char* kChooseTipIndent = "          ";
constexpr const char* kFontFamily = "宋体";
constexpr double kFontSize = 14.0;
constexpr const char* kFontColor = "#ffffff";

const plat::Color kScreenGround = plat::Color::rgb255(225, 225, 225);
const plat::Color kListGround = plat::Color::rgb255(0xE8, 0xE8, 0xE8);
const plat::Color kLearningHeaderColor = plat::Color::rgb255(21, 140, 219);
const plat::Color kEndedHeaderColor = plat::Color::rgb255(0x81, 0x81, 0x81);

// The head of every tip page: font, size and colour of the text.
std::string pageHead() {
  // The doubled braces are fmt's escape for the literal braces of the style rule; the single ones
  // take the values, so the size is printed as 14.000000.
  return fmt::format(
      "<html> \n<head> \n<style type=\"text/css\"> \nbody {{font-family: \"{}\"; font-size: {:f}; color: "
      "{};}}\n"
      "</style> \n</head> \n",
      kFontFamily, kFontSize, kFontColor);
}

// The text is escaped because it can contain a train's name: a "<" in a name shows as a character
// and doesn't open a tag.
std::string tipPage(const std::string& text) {
  return pageHead() + "<body><div style=\"word-wrap:break-word;width:290px;text-align:center;\"> \n" +
         zxu_escapeHTML(text) + " </div>\n</body> \n</html>";
}

// The deployment's site, when one is set, is named as the place to enrol; without one the tip
// says only what is the case.
std::string siteLink(const std::string& site) {
  // The visible name is the site as configured, while the link goes to what websiteAddress makes
  // of it. Both are escaped, since callers put the result into the page as markup.
  const std::string escaped = zxu_escapeHTML(site);
  return "<a href=\"" + zxu_escapeHTML(websiteAddress(site)) + "\">" + escaped + "</a>";
}

std::string noTrainPage(const std::string& site) {
  // Without a site to enrol at, the way on is the learner's own learning, where his open courses are.
  const std::string text =
      site.empty()
          ? localStringByKey("ls_no_train_enrolled") + "，<br/>" +
                OwnStudyLink::markup(localStringByKey("ls_open_courses_in"), localStringByKey("lk_my_study"))
          : plat::formatText(localStringByKey("ls_no_train_enrol_at_a"), {siteLink(site)});
  // Unlike in tipPage, the text goes in unescaped, because it carries a line break and links on
  // purpose.
  return pageHead() + "<body><div style=\"word-wrap:break-word;width:290px;text-align:center;\">" + text +
         "\n </div>\n</body> \n</html>";
}

std::string allEndedPage(const std::string& site) {
  const std::string text =
      site.empty() ? localStringByKey("ls_trains_all_ended")
                   : plat::formatText(localStringByKey("ls_trains_all_ended_at_a"), {siteLink(site)});
  return pageHead() + "<body><div style=\"word-wrap:break-word;width:238px;text-align:center;\">" + text +
         "\n </div>\n</body> \n</html>";
}

// An empty result means the time couldn't be read. Callers rely on telling that apart from a real
// time: sorting puts such rows last and isBeforeCurTime treats them as not ended.
std::optional<double> endSeconds(const std::string& text) {
  const auto date = RZPubFunction::getLongTimeStr(text);
  if (!date) return std::nullopt;
  return date->secondsSince1970;
}

// The closing date of a row: server times come as "yyyy-MM-ddTHH:mm:ss(+08:00)"; the older
// "/Date(n)/" form is read too.
std::string closingDateText(const std::string& text) {
  if (text.find("/Date(") != std::string::npos)
    return RZPubFunction::getTimeStr(text, std::string("yyyy-MM-dd"));
  const auto date = RZPubFunction::getLongTimeStr(text);
  // An unreadable time gives an empty label instead of a wrong date.
  return date ? RZPubFunction::DateGetstrFromNSDate(date, "yyyy-MM-dd") : std::string();
}

// Sorts by end time (earliest first, or latest first); rows whose time cannot be read go last.
void sortByEnd(std::vector<std::shared_ptr<EntityTrainList2>>& rows, bool latestFirst) {
  // The stable sort leaves rows with equal times, or with no readable time, in the order they
  // came.
  std::stable_sort(rows.begin(), rows.end(), [latestFirst](const auto& a, const auto& b) {
    const auto x = endSeconds(a->EndTime());
    const auto y = endSeconds(b->EndTime());
    // Two unreadable times compare false both ways, as a sort's ordering requires. Earliest first,
    // the ends 200, unreadable, 100 become 100, 200, unreadable.
    if (!x || !y) return x.has_value() && !y.has_value();
    return latestFirst ? *x > *y : *x < *y;
  });
}

// A header is an ordinary entry with cellType "0", so headers and trains can share one array and
// one row numbering. The table methods tell them apart by that value.
std::shared_ptr<EntityTrainList2> headerRow(const std::string& name) {
  return appfw::ActiveObject::fromDictionaryAs<EntityTrainList2>(
      plat::Value::dictionary({{"Name", plat::Value(name)}, {"cellType", plat::Value("0")}}));
}

// A text's size in the system font of that size, within the width and 150 points, its tail
// truncated.
plat::Size measured(const std::string& text, double fontSize, double width) {
  const plat::Font font = plat::Font::systemFont(fontSize);
  // The height limit is turned into whole lines: a line height of 20 gives 150 / 20 = 7.5, cut to
  // 7 lines.
  const int lines = static_cast<int>(150 / plat::TextMetrics::lineHeight(font));
  return plat::TextMetrics::boundingSize(text, font, width, lines, plat::LineBreakMode::TruncateTail);
}

std::string lowerScheme(const std::string& url) {
  const auto colon = url.find(':');
  std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

}  // namespace

TrainTableviewCtrl::~TrainTableviewCtrl() {
  // The model reports to this screen as its observer, so the screen has to sign off before it is
  // gone.
  if (trainListModle_) trainListModle_->removeObserver(this);
}

// Makes the state reachable by the key "trainState", on top of the base class's keys. Writing it
// goes through setTrainState, so the bar and the table's frame change with the value.
const plat::KeyTable& TrainTableviewCtrl::classKeys() {
  using Screen = TrainTableviewCtrl;
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<Screen>(
              "trainState", [](const Screen& s) { return plat::Value(s.myState_); },
              [](Screen& s, const plat::Value& v) { s.setTrainState(v.intValue()); });
  return table;
}

void TrainTableviewCtrl::viewDidLoad() {
  BaseViewController::viewDidLoad();
  createListModel();
  // The last-studied train can only be found once the cached list is in.
  lookUpCurrentTrain();

  const auto& bar = navigationView();
  bar->setBackgroundViewStyle(1);
  bar->setTitle(std::string(kTitle), std::nullopt);
  bar->setLeftBtnTitle("", "nav_back.png", 1);

  // Whether there were stored rows is noted before the refresh starts. Online, they fill the table
  // while the new list loads; offline, they are all there is to show.
  const bool cached = !trainListModle_->contentArray().empty();
  if (RZPubFunction::isConnectNetWork()) {
    if (cached) {
      organizeData();
      tableView_->reloadData();
    }
    // Starting the header's refresh is what asks for the data: the table calls back
    // JWTableViewDelegate_beginLoadData_Header, which starts the model's request.
    tableView_->beginReloadingDataHeader();
  } else if (trainListModle_->isKnown()) {
    // A stored list, even an empty one, is what last loaded whole: it shows as it was (an empty
    // one says the learner has no train, as its answer did), never as a failure.
    showList(true);
    if (!cached) setTrainState(kStateNoTrain);
    organizeData();
    tableView_->reloadData();
  } else {
    showList(false);
  }
}

// Makes the model and reads its cache once; later calls do nothing, so both viewDidLoad and a tap
// on the failure view can ask for it.
void TrainTableviewCtrl::createListModel() {
  if (trainListModle_) return;
  trainListModle_ = appfw::Model::modelWithObserver<TrainListModel>(self<appfw::MessageResponder>());
  trainListModle_->loadCache();
}

void TrainTableviewCtrl::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      lookUpCurrentTrain();
      // This signal is handled even when the views have not been created, hence the check on the
      // table.
      if (tableView_) tableView_->reloadData();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      // Applies the stored state again. This gives effect to a state set before the views existed,
      // when setTrainState could only remember it, and also replaces a tip put up by
      // remindChangTrain.
      setTrainState(myState_);
      refreshUI();
      break;
    default:
      break;
  }
}

void TrainTableviewCtrl::createViews() {
  setTitle(kTitle);
  const auto root = view();
  root->setBackgroundColor(kScreenGround);
  const double width = root->bounds().size.width;
  const double height = root->bounds().size.height;
  // Without a navigation view, 64 points are still left free at the top.
  const double bar = navigationView() ? navigationView()->frame().size.height : 64;

  bgView_ = std::make_shared<plat::View>(plat::Rect{{0, bar}, {width, height - bar}});
  bgView_->setBackgroundColor(kListGround);
  root->addSubview(bgView_);

  topBgView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {width, kChooseTipHeight}});
  topBgView_->setImage(JWImgServer::GetImage("course-main-topProgressBg", 1));
  topBgView_->setUserInteractionEnabled(true);
  // The bar stays hidden until setTrainState or remindChangTrain has a text for it.
  topBgView_->setHidden(true);
  bgView_->addSubview(topBgView_);

  tipsView_ = std::make_shared<plat::WebView>(plat::Rect{{8, 3}, {width - 30, 46}});
  // A text page: no script, nothing loaded but its own string (see shouldStartLoadWithRequest).
  tipsView_->javaScriptEnabled = false;
  tipsView_->setBackgroundColor(plat::Color::clearColor());
  tipsView_->setOpaque(false);
  tipsView_->scrollView()->setBounces(false);
  tipsView_->setUserInteractionEnabled(true);
  tipsView_->setDelegate(self<plat::WebViewDelegate>());
  topBgView_->addSubview(tipsView_);
  // This label is not placed in any view here. It holds the plain text of the tip, from which the
  // page for tipsView_ is made.
  tipsLable_ = std::make_shared<plat::Label>();

  const plat::Size list = bgView_->frame().size;
  tableView_ =
      std::make_shared<JWTableView>(plat::Rect{{0, kChooseTipHeight}, {list.width, list.height - kBottomGap}},
                                    plat::TableView::Style::Plain);
  tableView_->setBackgroundColor(plat::Color::clearColor());
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  const auto me = self<TrainTableviewCtrl>();
  // The screen plays three parts for the table: row heights, row contents and the refresh
  // callbacks.
  tableView_->set_delegate(std::static_pointer_cast<plat::TableViewDelegate>(me),
                           std::static_pointer_cast<plat::TableViewDataSource>(me),
                           std::static_pointer_cast<JWTableView_Delegate>(me));
  tableView_->setAutoRefreshHeader(true, true);
  bgView_->addSubview(tableView_);

  emptyView_ = std::make_shared<EmptyView>(plat::Rect{{0, 0}, {width, height}});
  emptyView_->setBackgroundColor(plat::Color::whiteColor());
  emptyView_->setEmptyImg("common_load_failed", localStringByKey("ls_train_list_load_failed"),
                          localStringByKey("ls_tap_screen_reload"));
  emptyView_->setHidden(true);
  // The screen owns the view and the view owns the recogniser, so a strong pointer in the handler
  // would close a circle and keep the screen alive.
  const std::weak_ptr<TrainTableviewCtrl> weak = me;
  emptyView_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
        if (const auto screen = weak.lock()) screen->emptyViewTap();
      }));
  bgView_->addSubview(emptyView_);
  // This screen's empty view stands in for the base screen's.
  if (const auto& base = emptyView()) base->removeFromSuperview();

  myContentArray_.clear();
  // -1 stands for no current train; popViewCtrl opens the drawer when it still finds this value.
  curTrainId_ = -1;
}

// Finds the last studied train in the model's list and keeps its name and position. When it isn't
// found, the earlier name and position stay as they were.
void TrainTableviewCtrl::lookUpCurrentTrain() {
  if (!trainListModle_) return;
  const plat::Value last = CommonData::sharedInstance()->getLastStudyTargetId();
  const auto train = trainListModle_->getTrain(last);
  if (!train) return;
  myCurTrain_ = train->Name();
  const auto& rows = trainListModle_->contentArray();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == train) {
      // The position counts in the model's contentArray, not in the table's rows, which also
      // include headers and are sorted differently.
      curTrainId_ = static_cast<std::int64_t>(i);
      break;
    }
}

// The list and the failure view take turns: showing one hides the other. Either may still be
// missing when this is called.
void TrainTableviewCtrl::showList(bool shown) {
  if (emptyView_) emptyView_->setHidden(shown);
  if (tableView_) tableView_->setHidden(!shown);
}

void TrainTableviewCtrl::setTrainState(int state) {
  // The state is stored before the views are checked, so it isn't lost when it is set early; the
  // next WILL_APPEAR lays it out.
  myState_ = state;
  if (!topBgView_ || !tableView_) return;
  const plat::Rect table = tableView_->frame();
  const double listHeight = bgView_->frame().size.height;
  // Only the expired tip names the current train; the others stand without it, or a learner with
  // no train at all would see a bare grey page.
  if (state == kStateNormal || (state == kStateExpired && myCurTrain_.empty())) {
    topBgView_->setHidden(true);
    // With the bar hidden the table moves up to 0 and takes over the bar's space, less the bottom
    // gap.
    tableView_->setFrame({{0, 0}, {table.size.width, listHeight - kBottomGap}});
    return;
  }
  // This state is only remembered; bar and table keep whatever layout they had.
  if (state == kStateDrawerNoTrain) return;
  double barHeight = 0;
  if (state == kStateExpired || state == kStateNoTrain || state == kStateAllEnded)
    barHeight = kTipHeight;
  else if (state == kStateChoose)
    barHeight = kChooseTipHeight;
  else
    return;
  plat::Rect bar = topBgView_->frame();
  bar.size.height = barHeight;
  // The bar's height, the table's top and the table's height all follow from barHeight, so that
  // the table begins exactly where the bar ends.
  topBgView_->setFrame(bar);
  topBgView_->setHidden(false);

  const std::string site = AppConfig::shareInstance()->website;
  if (state == kStateExpired)
    tipsLable_->setText("\"" + myCurTrain_ + "\"" + kExpiredTip);
  else if (state == kStateChoose)
    tipsLable_->setText(kChooseTipIndent + kChooseTip);
  else
    tipsLable_->setText(site);

  // When every train has ended the table runs to the bottom edge; the other states leave the gap
  // free.
  const double tableHeight =
      state == kStateAllEnded ? listHeight - barHeight : listHeight - barHeight - kBottomGap;
  tableView_->setFrame({{0, barHeight}, {table.size.width, tableHeight}});

  // The expired and choose tips are plain text and take the escaping page. The remaining two have
  // pages of their own, because their wording depends on whether a site is set and may contain
  // links.
  if (state == kStateExpired || state == kStateChoose)
    contentString_ = tipPage(tipsLable_->text());
  else if (state == kStateNoTrain)
    contentString_ = noTrainPage(site);
  else
    contentString_ = allEndedPage(site);
  tipsView_->loadHTMLString(contentString_, "");
}

// Puts the expired tip up for a train the learner has just tapped. myState_ and myCurTrain_ stay
// untouched, so the tip lasts only until the next setTrainState lays out the bar.
void TrainTableviewCtrl::remindChangTrain(const std::string& name) {
  if (!topBgView_) return;
  plat::Rect bar = topBgView_->frame();
  bar.size.height = kTipHeight;
  topBgView_->setFrame(bar);
  topBgView_->setHidden(false);
  tipsLable_->setText("\"" + name + "\"" + kExpiredTip);
  const plat::Rect table = tableView_->frame();
  tableView_->setFrame({{0, kTipHeight}, table.size});
  contentString_ = tipPage(tipsLable_->text());
  tipsView_->loadHTMLString(contentString_, "");
}

void TrainTableviewCtrl::refreshUI() {
  // The back button is hidden just while the learner has to choose a train. setTrainState doesn't
  // update the button, so a change of state needs a call here as well.
  if (const auto& bar = navigationView())
    if (const auto& back = bar->m_leftBtn()) back->setHidden(myState_ == kStateChoose);
}

void TrainTableviewCtrl::defaultMsgCenter(long long tag) {
  // Tag 1 closes the screen; other tags are ignored.
  if (tag == 1) popViewCtrl();
}

void TrainTableviewCtrl::popViewCtrl() {
  // Leaving without a current train opens the drawer. A choice made through setCurTrain has
  // already set the position, so it closes without this.
  if (curTrainId_ == -1) openDrawer();
  // From here on the model's answers no longer reach this screen.
  if (trainListModle_) trainListModle_->removeObserver(this);
  const auto nav = navigationController();
  // The way out depends on how the screen was shown. It is popped only if it is on top of a stack
  // with something beneath it; otherwise whatever was presented is dismissed, be it the screen or
  // its navigation controller.
  if (nav && nav->viewControllers().size() > 1 && nav->topViewController().get() == this)
    nav->popViewController(true);
  else if (presentingViewController())
    dismissViewController(true);
  else if (nav && nav->presentingViewController())
    nav->dismissViewController(true);
}

void TrainTableviewCtrl::openDrawer() {
  plat::NotificationCenter::defaultCenter()->post(
      "MainView_msgCenter", plat::Value(),
      plat::Value::dictionary({{"MsgCenter_Key", plat::Value("openDrawerCtrl")}}));
}

void TrainTableviewCtrl::emptyViewTap() {
  // The table has to be visible again before its refresh begins, since the header it pulls down is
  // part of it.
  showList(true);
  if (!trainListModle_) createListModel();
  tableView_->beginReloadingDataHeader();
}

void TrainTableviewCtrl::JWTableViewDelegate_beginLoadData_Header() {
  if (trainListModle_) trainListModle_->getTrainData();
  tableView_->setAutoRefreshHeader(true, false);
}

bool TrainTableviewCtrl::isBeforeCurTime(const std::string& endTime) {
  const auto end = endSeconds(endTime);
  // An end exactly at the present second counts as ended. A time that can't be read gives false,
  // so such a train stays among the open ones.
  return end && *end <= plat::Date::now().secondsSince1970;
}

// Rebuilds the table's rows from the model: first the open trains, grouped as learning, qualified
// and failed, then the ended ones, each part under its header. The tip state may change on the
// way, so callers set their own state before calling this.
void TrainTableviewCtrl::organizeData() {
  myContentArray_.clear();
  if (!trainListModle_) return;
  const plat::Value last = CommonData::sharedInstance()->getLastStudyTargetId();
  std::vector<std::shared_ptr<EntityTrainList2>> learning, qualified, failed, ended;
  for (const auto& row : trainListModle_->contentArray()) {
    if (!row) continue;
    // The type is written on the model's own entry, which the table's array shares; heightForRow
    // and cellForRow read it from there.
    row->setCellType("1");
    if (isBeforeCurTime(row->EndTime())) {
      row->setCellType("guoqi");
      ended.push_back(row);
      // If the train last studied has ended, the learner is told. Both ids are checked for null
      // first, so two missing ids don't count as a match.
      if (!last.isNull() && !row->TargetId().isNull() &&
          row->TargetId().longLongValue() == last.longLongValue()) {
        // The name has to be set before the state: setTrainState builds the tip from it and hides
        // the bar when it is empty.
        myCurTrain_ = row->Name();
        setTrainState(kStateExpired);
      }
      continue;
    }
    // A missing status becomes -1 and so falls, like every value other than 0 and 1, into the last
    // group.
    const long long status = row->Status().isNull() ? -1 : row->Status().longLongValue();
    if (status == 0) {
      row->setCellType("xuexizhong");
      learning.push_back(row);
    } else if (status == 1) {
      row->setCellType("yihege");
      qualified.push_back(row);
    } else {
      row->setCellType("weitongguo");
      failed.push_back(row);
    }
  }
  const bool anyOpen = !learning.empty() || !qualified.empty() || !failed.empty();
  if (anyOpen) myContentArray_.push_back(headerRow(kLearningHeader));
  // Running after the loop, this replaces an expired tip set there: with no open train left, the
  // general message wins. An empty list doesn't count as all ended.
  if (!trainListModle_->contentArray().empty() && !anyOpen) setTrainState(kStateAllEnded);
  // Open trains put the nearest closing date first, while ended ones put the most recent first.
  // Each group is sorted by itself, so a qualified train never moves ahead of one still being
  // learnt.
  sortByEnd(learning, false);
  sortByEnd(qualified, false);
  sortByEnd(failed, false);
  sortByEnd(ended, true);
  for (const auto* group : {&learning, &qualified, &failed})
    myContentArray_.insert(myContentArray_.end(), group->begin(), group->end());
  // A list without ended trains has no first row under their header.
  yiJieShuFirst_ = 0;
  if (!ended.empty()) {
    myContentArray_.push_back(headerRow(kEndedHeader));
    myContentArray_.insert(myContentArray_.end(), ended.begin(), ended.end());
  }
  // With two learning, one qualified and three ended trains, the headers are rows 0 and 4 and
  // yiJieShuFirst_ becomes 5. The type is tested along with the name, so a train that happens to
  // bear the header's name isn't taken for it.
  for (std::size_t i = 0; i < myContentArray_.size(); ++i)
    if (myContentArray_[i]->cellType() == "0" && myContentArray_[i]->Name() == std::string(kEndedHeader))
      yiJieShuFirst_ = static_cast<int>(i) + 1;
  lookUpCurrentTrain();
}

void TrainTableviewCtrl::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  // Messages of other kinds also arrive here; only answers for the model's own entity class are
  // handled.
  if (!routine || !trainListModle_ || !routine->isResClass(trainListModle_->entityClassLevel1())) return;
  if (message.succeed()) {
    showList(true);
    tableView_->finishReloadingData();
    // An empty answer says so in words, however the list was opened.
    if (trainListModle_->contentArray().empty())
      setTrainState(kStateNoTrain);
    else if (myState_ == kStateNoTrain)
      setTrainState(kStateChoose);
    organizeData();
    tableView_->reloadData();
    refreshUI();
    if (ZUQLinkinInfo::shareInstance()->needNav) {
      // Holds the screen until the close has run.
      const auto me = self<TrainTableviewCtrl>();
      plat::DispatchQueue::main()->after(
          std::chrono::milliseconds(static_cast<int>(kCloseDelaySeconds * 1000)),
          [me] { me->defaultMsgCenter(1); });
    }
  } else if (message.failed()) {
    // The current state and its tip remain after a failed load; only the back button and the
    // refresh header are brought up to date.
    refreshUI();
    tableView_->finishReloadingData();
    // Only a list never had turns into the failure: a stored one, even empty, stays on show.
    if (!trainListModle_->isKnown()) showList(false);
  }
}

long TrainTableviewCtrl::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(myContentArray_.size());
}

// Both heightForRow and cellForRow take the title's height from here, so the row's height and the
// views inside it agree.
double TrainTableviewCtrl::titleHeight(const std::string& name) {
  return measured(name, 16, 270).height;
}

std::optional<double> TrainTableviewCtrl::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= myContentArray_.size()) return 0.0;
  const auto& entry = myContentArray_[row];
  if (entry->cellType() == "0") return kHeaderHeight;
  // The 87 points hold everything but the title, so a 20 point title makes a button of 107. Rows
  // directly under a header do without the gap; the others add it above the button.
  double height = titleHeight(entry->Name()) + 87;
  if (indexPath.row != 1 && indexPath.row != yiJieShuFirst_) height += kRowGap;
  return height;
}

std::string TrainTableviewCtrl::earnedHoursText(double hours) {
  return ZUQFigures::hours(hours);
}

std::string TrainTableviewCtrl::requiredHoursText(double hours) {
  return "/ " + ZUQFigures::hours(hours) + " " + localStringByKey("lk_course_periods");
}

plat::TableViewCellPtr TrainTableviewCtrl::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row beyond the array gets a bare cell, to match the zero height given for it.
  if (row >= myContentArray_.size()) return std::make_shared<plat::TableViewCell>();
  const auto& entry = myContentArray_[row];
  if (entry->cellType() == "0") {
    // Header cells get their line and label once, when made. Text and colour are set on every use,
    // because a reused cell may last have stood for the other header.
    auto cell = table.dequeueReusableCell(kHeaderCellId);
    if (!cell) {
      cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kHeaderCellId);
      cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
      cell->setBackgroundColor(plat::Color::clearColor());
      const plat::Size size{table.frame().size.width, kHeaderHeight};
      cell->setFrame({{0, 0}, size});
      const plat::Image lineImage = JWImgServer::GetImage("course-myTrain-title-line", 1);
      // The line takes five sixths of the width, so 300 of 360 points, and is then centred.
      auto line = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {size.width * 5 / 6, 0.6}});
      line->setImage(lineImage);
      line->setCenter({size.width / 2, (size.height - line->frame().size.height) / 2});
      cell->addSubview(line);
      auto label = std::make_shared<plat::Label>(plat::Rect{{0, 0}, size});
      label->setTextAlignment(plat::TextAlignment::Center);
      label->setCenter({label->center().x, label->center().y + 2});
      label->setTag(kHeaderLabelTag);
      label->setFont(plat::Font::systemFont(16));
      label->setBackgroundColor(plat::Color::clearColor());
      cell->addSubview(label);
    }
    // The label is found by its tag, as a plain cell has no member for it.
    if (auto label = std::dynamic_pointer_cast<plat::Label>(cell->viewWithTag(kHeaderLabelTag))) {
      label->setText(entry->Name());
      label->setTextColor(entry->Name() == std::string(kLearningHeader) ? kLearningHeaderColor
                                                                        : kEndedHeaderColor);
    }
    return cell;
  }

  // Whether the row is new or reused is remembered, because it decides at the end if the progress
  // is animated.
  auto cell = std::dynamic_pointer_cast<TrainTableviewCell>(table.dequeueReusableCell(kTrainCellId));
  const bool fresh = !cell;
  if (fresh) {
    cell = std::make_shared<TrainTableviewCell>(kTrainCellId);
    cell->setDelegate(self<TrainTableviewCtrl>());
  }
  cell->trainId = entry->TargetId();
  // An ended train is no longer being learnt: its row carries no "学习中".
  cell->imageStatu()->setHidden(entry->cellType() == "guoqi");
  // A qualified train (every hour earned) is finished, as the course tab tags it.
  cell->setTrainState(entry->cellType() == "yihege" ? 3 : 1);
  // Missing hours count as 0. Both figures must be in place before the progress call below, which
  // divides one by the other.
  cell->alreadyGetHours = entry->UserHour().isNull() ? 0 : entry->UserHour().doubleValue();
  cell->askedHours = entry->TrainHour().isNull() ? 0 : entry->TrainHour().doubleValue();
  const auto& title = cell->titleLabel();
  title->setText(entry->Name());
  const double h = titleHeight(entry->Name());

  const double width = cell->frame().size.width;
  plat::Rect button = cell->btnBg()->frame();
  // The position is set in both cases, because a reused cell may come from a row with the other
  // one.
  if (indexPath.row == 1 || indexPath.row == yiJieShuFirst_)
    button.origin.y = 0;
  else
    button = {{0, kRowGap}, {width, button.size.height}};
  // The same sum as in heightForRow; the two have to change together, or the button no longer
  // fills its row.
  button.size.height = h + 87;
  cell->btnBg()->setFrame(button);
  plat::Rect titleFrame = title->frame();
  titleFrame.size.height = h;
  title->setFrame(titleFrame);
  plat::Rect track = cell->rateBgView()->frame();
  // The track goes back to the button's lower edge after the height has changed: at 107 points,
  // with a track of 1, it sits at 106.
  track.origin.y = button.size.height - track.size.height;
  cell->rateBgView()->setFrame(track);

  cell->closingDate()->setText(closingDateText(entry->EndTime()));
  const std::string earned = earnedHoursText(cell->alreadyGetHours);
  cell->userHourLabel()->setText(earned);
  cell->allHoursLabel()->setText(requiredHoursText(cell->askedHours));
  // Measured at 13 points, the font size of the earned hours' label, so that the required hours
  // follow right after them. A width of 30 puts them at 30 + 16.5 + 8 = 54.5.
  const double earnedWidth = measured(earned, 13, 290).width;
  plat::Rect all = cell->allHoursLabel()->frame();
  all.origin.x = earnedWidth + cell->userHourLabel()->frame().origin.x + 8;
  cell->allHoursLabel()->setFrame(all);

  // Only a newly made row grows its line; a reused one gets it at once, so scrolling doesn't
  // replay the animation.
  if (fresh)
    cell->progressChanging();
  else
    cell->progressChangingNoAnimote();

  // The cell made itself a white ground. It is cleared here so that the gap above the button shows
  // the list's grey.
  cell->contentView()->setBackgroundColor(plat::Color::clearColor());
  cell->setBackgroundColor(plat::Color::clearColor());
  auto selected = std::make_shared<plat::View>();
  selected->setBackgroundColor(plat::Color::clearColor());
  cell->setSelectedBackgroundView(selected);
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  return cell;
}

bool TrainTableviewCtrl::shouldStartLoadWithRequest(plat::WebView&, const plat::URLRequest& request,
                                                    plat::WebViewNavigationType) {
  // Only the bar's own text loads. The page runs no script, so any other load is one of its
  // template's links: those go to the system, and the bar keeps its text.
  if (request.url == "about:blank") return true;
  // The link to the learner's own learning is opened inside the app, so it must be tried before
  // the schemes that go to the system.
  if (OwnStudyLink::open(request.url, self<TrainTableviewCtrl>())) return false;
  const std::string scheme = lowerScheme(request.url);
  if (scheme == "http" || scheme == "https" || scheme == "mailto")
    plat::Application::shared().openURL(request.url);
  // The web view itself refuses everything else, including the links just handed to the system, so
  // the tip isn't replaced by a page.
  return false;
}

// Takes a position in the model's list, not a table row; positions outside it are ignored.
void TrainTableviewCtrl::setCurTrain(long row) {
  if (!trainListModle_) return;
  const auto& rows = trainListModle_->contentArray();
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return;
  setTrainState(kStateNormal);
  curTrainId_ = row;
  tableView_->reloadData();
  // This comes last because it closes the screen.
  studyTrain(rows[static_cast<std::size_t>(row)]);
}

// Turns the id a row reports back into a position in the model's list and acts on the first match;
// an unknown id does nothing.
void TrainTableviewCtrl::showSelectTheme(const plat::Value& trainId) {
  if (!trainListModle_ || trainId.isNull()) return;
  const auto& rows = trainListModle_->contentArray();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    if (!row || row->TargetId().isNull() || row->TargetId().longLongValue() != trainId.longLongValue())
      continue;
    // The time is compared at the tap instead of reading cellType, so a train that ended while the
    // list was on show is also caught. In that case the screen stays open with the tip.
    if (isBeforeCurTime(row->EndTime()))
      remindChangTrain(row->Name());
    else
      setCurTrain(static_cast<long>(i));
    return;
  }
}

void TrainTableviewCtrl::studyTrain(const std::shared_ptr<EntityTrainList2>& train) {
  // The notifications go out before the screen closes, and the last one carries the train itself,
  // or a null value when there is none.
  const auto center = plat::NotificationCenter::defaultCenter();
  center->post("setTrainStateNormal");
  center->post("freshTrainProgress");
  center->post(
      "MainView_msgCenter", plat::Value(),
      plat::Value::dictionary(
          {{"MsgCenter_Key", plat::Value("changeStudyTrain")},
           {"Train", train ? plat::Value(std::static_pointer_cast<plat::Object>(train)) : plat::Value()}}));
  popViewCtrl();
}
