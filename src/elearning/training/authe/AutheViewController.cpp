/*
 * Shows one user's certifications in a table of three sections: a row of avatars, the platform
 * medals, and the courses, one of which can be open to show its badges. Board signals build the
 * views and then start the requests; the models report back to ApiRoutine, which redraws the
 * table. Taps on headers and buttons change a few flags and openindex_, and the table is redrawn
 * from them. The height methods and the methods that fill the rows read that same state
 * separately, so a change to the layout of one has to be matched in the other.
 */
#include "elearning/training/authe/AutheViewController.h"

#include <cstdio>

#include "appframework/TipCenter.h"
#include "elearning/account/sdk/OZBUserObject.h"
#include "elearning/course/screens/StudyRecordViewController.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "elearning/training/views/GetAutheView.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kHeaderHeight = 30;
constexpr double kRankingRowHeight = 57.5;
// An open course row whose badges could not load: the row, then one line of words.
constexpr double kBadgesFailedRowHeight = 43.5 + 40;
// The section numbers are also the order on screen, and numberOfSections answers 3 to match them.
constexpr long kRankingSection = 0;
constexpr long kPlatformSection = 1;
constexpr long kCourseSection = 2;

std::shared_ptr<plat::Label> label(plat::Rect frame, const std::string& text, double size,
                                   std::uint32_t rgb) {
  auto view = std::make_shared<plat::Label>(frame);
  view->setText(text);
  view->setFont(plat::Font::systemFont(size));
  view->setTextColor(trainscreens::hexColor(rgb));
  view->setBackgroundColor(plat::Color::clearColor());
  return view;
}

std::shared_ptr<plat::View> line(plat::Rect frame) {
  auto view = std::make_shared<plat::View>(frame);
  view->setBackgroundColor(trainscreens::hexColor(0xD7D7D7));
  return view;
}

// A server picture as a thumbnail; anything but a web address keeps the placeholder.
void showPicture(const std::shared_ptr<plat::ImageView>& view, const std::string& url,
                 const std::string& placeholder) {
  const plat::Image image = imageFrombundle(placeholder);
  view->setImage(image);
  // This test is narrower than GET's own, which would also take a file address. Option 1 makes GET
  // ask for a size taken from the view's bounds, so the view needs its frame before this call: a
  // 60 by 60 medal asks for "!f180x180.jpg", and the 27.5-point course icon, cut to 27, for
  // "!f81x81.jpg".
  if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) GET(view, url, image, 1);
}

// Colour ranges are counted in the attributed string's units and not in the bytes of std::string.
// A Chinese character takes three bytes in UTF-8, so byte counts would colour the wrong part of a
// translated text.
std::size_t utf16Length(const std::string& text) {
  return plat::AttributedString(text).length();
}

}  // namespace

// Undoes the registrations made in buildViews. The models are still null if the views were never
// created, hence the test; the casts only give the three a common type to loop over.
AutheViewController::~AutheViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  for (const auto& model : {std::static_pointer_cast<BaseModel>(modelThemeAetheList_),
                            std::static_pointer_cast<BaseModel>(modelCourseAetheList_),
                            std::static_pointer_cast<BaseModel>(modelGetUid_)})
    if (model) model->removeObserver(this);
}

// Makes uid settable by key, which is how ZUQScreenFactory passes properties to a screen it made
// by class name. The table is built on the first call and shared by all instances.
const plat::KeyTable& AutheViewController::classKeys() {
  using Screen = AutheViewController;
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<Screen>(
              "uid", [](const Screen& s) { return plat::Value(s.uid); },
              [](Screen& s, const plat::Value& v) { s.uid = trainscreens::idText(v); });
  return table;
}

// False when nobody is signed in (id 0) or uid is empty, so such a screen is laid out as another
// user's. buildViews asks once for the table's frame while the table methods ask again on each
// redraw, so uid has to be set before the views are created.
bool AutheViewController::isOwn() const {
  const auto user = CommonData::signedInUserID();
  return user != 0 && !uid.empty() && uid == std::to_string(user);
}

// The data is asked for at loading and again at each appearance, so coming back from a pushed
// screen refreshes the course list.
void AutheViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      buildViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      reloadAuthe();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      setNavigationBarShown(true);
      if (const auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
      reloadAuthe();
      break;
    default:
      break;
  }
}

// Reverses what WILL_APPEAR did to the navigation bar, whichever way the screen is left, a push to
// the study record included.
void AutheViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  setNavigationBarShown(false);
  if (const auto nav = navigationController()) nav->setNavigationBarHidden(true, false);
}

void AutheViewController::buildViews() {
  is_plamOpen_ = true;
  is_themeOpen_ = true;
  is_itemOPen_ = false;
  // The open course is kept as a row position in modelThemeAetheList_; -1 matches no row.
  openindex_ = -1;
  haveCount = allCount = 0;
  plamAutheArray.clear();
  topAutheArray.clear();
  const double h = plat::Screen::main().bounds().size.height;
  const double w = view()->bounds().size.width;
  plat::Rect frame;
  if (isOwn()) {
    // The height of the opened medal grid is what the table has left once the courses are folded.
    // On a screen 568 high the own table is 455; less the ranking row (57.5) and three headers
    // (90) that gives 307.5. For another user the ranking row and its header are 0 high, so only
    // two headers (60) come off.
    itemOpenHeight_ = h - 64 - 57.5 - 49 - 90;
    frame = {{0, 0}, {w, h - 64 - 49}};
  } else {
    itemOpenHeight_ = h - 64 - 49 - 60;
    frame = {{0, 64}, {w, h - 64}};
  }
  const auto me = self<AutheViewController>();
  mainTableView_ = std::make_shared<JWTableView>(frame, plat::TableView::Style::Plain);
  mainTableView_->set_delegate(std::static_pointer_cast<plat::TableViewDelegate>(me),
                               std::static_pointer_cast<plat::TableViewDataSource>(me),
                               std::static_pointer_cast<JWTableView_Delegate>(me));
  mainTableView_->setAutoRefreshHeader(false, false);
  view()->addSubview(mainTableView_);
  // The table is made before the models because ApiRoutine redraws it when they answer.
  modelThemeAetheList_ = appfw::Model::modelWithObserver<ThemeAetheListModel>(me);
  modelCourseAetheList_ = appfw::Model::modelWithObserver<CourseAutheListModel>(me);
  modelGetUid_ = appfw::Model::modelWithObserver<GetThirdUidFromUserIdModel>(me);

  // Both callbacks hold the screen weakly. The notification centre keeps its block until the
  // destructor removes the observer, and a strong reference in that block would keep the
  // destructor from ever running.
  const std::weak_ptr<AutheViewController> weak = me;
  trainscreens::useSystemNavigationBar(*this, title(), [weak] {
    if (const auto me = weak.lock()) me->leftButtonPress();
  });
  plat::NotificationCenter::defaultCenter()->addObserver(me, "reloadAuthe",
                                                         [weak](const plat::Notification&) {
                                                           if (const auto me = weak.lock()) me->reloadAuthe();
                                                         });
}

// Does nothing until buildViews has made the models. The badges of an open course are not asked
// for here; showCourseAuthe does that. The answers come through ApiRoutine.
void AutheViewController::reloadAuthe() {
  if (!modelThemeAetheList_) return;
  modelThemeAetheList_->getThemeAutheList(uid);
  modelGetUid_->setUserIds(uid);
  modelGetUid_->firstPage();
}

void AutheViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine) return;
  // Requests are told apart by the entity class of the model that sent them. A failed course list
  // causes no redraw, so the table keeps the rows it was showing.
  if (routine->isResClass(modelThemeAetheList_->entityClassLevel1())) {
    if (message.succeed()) mainTableView_->reloadData();
  } else if (routine->isResClass(modelCourseAetheList_->entityClassLevel1())) {
    // The loading tip goes up while the badge request is being sent, and this return keeps it
    // there; any later state of the request takes it down.
    if (message.sending()) {
      presentLoadingTips("");
      return;
    }
    dismissTips();
    // A failure redraws too: the open row says its badges could not load, never another course's.
    if (message.succeed() || message.failed()) mainTableView_->reloadData();
  }
  // The third uid has no platform service to go to yet (see the header).
}

// ---- Table ----------------------------------------------------------------------------------

long AutheViewController::numberOfSections(plat::TableView&) {
  return 3;
}

// The ranking and platform sections keep their one row even when folded or not shown, and
// heightForRow then makes it 0 high. The course section drops its rows instead.
long AutheViewController::numberOfRows(plat::TableView&, long section) {
  if (section != kCourseSection) return 1;
  return is_themeOpen_ ? static_cast<long>(modelThemeAetheList_->contentArray().size()) : 0;
}

std::optional<double> AutheViewController::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  switch (indexPath.section) {
    case kRankingSection:
      return isOwn() ? kRankingRowHeight : 0;
    case kPlatformSection:
      // Folding wins over the opened grid: is_itemOPen_ may still be true while the section is
      // closed.
      return !is_plamOpen_ ? 0 : is_itemOPen_ ? itemOpenHeight_ : kPlatformRowHeight;
    default: {
      const auto n = static_cast<long>(modelCourseAetheList_->contentArray().size());
      // Failure is tested before the badge count, because the model may still hold badges of a
      // course opened earlier. fillCourseRow tests in the same order.
      if (indexPath.row == openindex_ && badgesFailed()) return kBadgesFailedRowHeight;
      // Badges stand four to a line, and n - 1 keeps a full line from adding an empty one: 4
      // badges give 0 * 80 + 80 + 53.5 = 133.5, 5 badges give 213.5. The 53.5 covers the course
      // row and the dividing line above the badges.
      if (indexPath.row == openindex_ && n > 0) return static_cast<double>((n - 1) / 4) * 80 + 80 + 53.5;
      return kCourseRowHeight;
    }
  }
}

std::optional<double> AutheViewController::heightForHeader(plat::TableView&, long section) {
  return section == kRankingSection && !isOwn() ? 0 : kHeaderHeight;
}

// The ranking header is plain and cannot be folded. The other two are covered by a button that
// folds or unfolds their section.
plat::ViewPtr AutheViewController::viewForHeader(plat::TableView& table, long section) {
  auto header = std::make_shared<plat::View>(plat::Rect{{0, 0}, {table.frame().size.width, kHeaderHeight}});
  header->setBackgroundColor(trainscreens::hexColor(0xF1F1F1));
  if (section == kRankingSection) {
    header->addSubview(
        label({{15, 9.5}, {100, 14}}, localStringByKey("ls_certification_top_list"), 15, 0x131313));
    header->addSubview(line({{100, 15}, {220, 0.5}}));
    return header;
  }
  auto button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, header->frame().size});
  button->setBackgroundColor(plat::Color::clearColor());
  // The screen owns the table and the table its headers, so a strong capture in the button would
  // make a cycle.
  const std::weak_ptr<AutheViewController> weak = self<AutheViewController>();
  const bool platform = section == kPlatformSection;
  button->addTarget(
      [weak, platform](plat::Control&) {
        const auto me = weak.lock();
        if (!me) return;
        if (platform)
          me->plamSectionClick();
        else
          me->themeSectionClick();
      },
      plat::kTouchUpInside);
  button->addSubview(label(
      {{15, 9.5}, {100, 14}},
      localStringByKey(platform ? "ls_platform_certification" : "ls_course_certification"), 11, 0x727272));
  if (!platform) {
    auto counts =
        label({{150, 9.5}, {160, 14}}, localStringByKey("ls_certifications_had_of_all"), 11, 0x727272);
    counts->setTextAlignment(plat::TextAlignment::Right);
    button->addSubview(counts);
  }
  header->addSubview(button);
  return header;
}

plat::TableViewCellPtr AutheViewController::cellForRow(plat::TableView&, plat::IndexPath indexPath) {
  // A new cell is made for each call and none is reused, so no pictures or buttons of another row
  // have to be cleared. Clipping keeps contents taller than the row from drawing over the next
  // one.
  auto cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "");
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  cell->setClipsToBounds(true);
  const auto content = cell->contentView();
  if (indexPath.section == kRankingSection) {
    if (!isOwn()) return cell;
    // Avatars stand 50 points apart from x 20, so the third is at x 120.
    for (std::size_t i = 0; i < topAutheArray.size(); ++i) {
      auto avatar =
          std::make_shared<plat::ImageView>(plat::Rect{{20 + 50 * static_cast<double>(i), 13.5}, {30, 30}});
      avatar->layer().setCornerRadius(15);
      avatar->setClipsToBounds(true);
      showPicture(avatar, topAutheArray[i], "common_avatar");
      content->addSubview(avatar);
    }
  } else if (indexPath.section == kPlatformSection) {
    if (is_plamOpen_) fillPlatformRow(*content);
  } else {
    fillCourseRow(*content, indexPath.row);
  }
  return cell;
}

// A medal with a level other than 0 counts as obtained and uses "img_url"; level 0 uses
// "img_url_h". A null address becomes an empty string, for which showPicture keeps the
// placeholder.
std::string AutheViewController::medalImage(const plat::Value& medal) {
  const bool obtained = medal["medal_level"].integerValue() != 0;
  const plat::Value& url = medal[obtained ? "img_url" : "img_url_h"];
  return url.isNull() ? std::string() : url.stringValue();
}

std::shared_ptr<plat::Button> AutheViewController::medalButton(const plat::Value& medal, long index,
                                                               plat::Point origin) {
  auto button = std::make_shared<plat::Button>(plat::Rect{origin, {60, 60}});
  button->setBackgroundColor(plat::Color::clearColor());
  // The tag carries the medal's position in plamAutheArray to showDetailPlamAuthe, so index has to
  // be that position and not the place on screen.
  button->setTag(index);
  auto picture = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {60, 60}});
  showPicture(picture, medalImage(medal), "");
  button->addSubview(picture);
  const std::weak_ptr<AutheViewController> weak = self<AutheViewController>();
  button->addTarget(
      [weak](plat::Control& sender) {
        if (const auto me = weak.lock()) me->showDetailPlamAuthe(sender.tag());
      },
      plat::kTouchUpInside);
  return button;
}

// Draws the summary line and below it one of two layouts: a short one of at most eight places, or
// the scrolling grid of all medals when is_itemOPen_ is set.
void AutheViewController::fillPlatformRow(plat::View& content) {
  // The table's text holds the two counts in this order; each is coloured where it stands.
  const std::string format = localStringByKey("ls_platform_certs_have_a_missing_b");
  // With 3 of 10 medals, a text such as "Have %@, missing %@." splits into "Have ", ", missing "
  // and "." and reads "Have 3, missing 7.", coloured at {5, 1} and {16, 1}. A text without marks
  // becomes the head as a whole, and both numbers follow it.
  const std::size_t first = format.find("%@");
  const std::size_t second = first == std::string::npos ? std::string::npos : format.find("%@", first + 2);
  const std::string head = format.substr(0, first);
  const std::string have = std::to_string(haveCount);
  const std::string missing = std::to_string(allCount - haveCount);
  const std::string middle =
      first == std::string::npos
          ? ""
          : format.substr(first + 2, second == std::string::npos ? std::string::npos : second - first - 2);
  const std::string tail = second == std::string::npos ? "" : format.substr(second + 2);
  const std::string beforeSecond = head + have + middle;
  plat::AttributedString summary(beforeSecond + missing + tail);
  summary.addColor({utf16Length(head), utf16Length(have)}, trainscreens::hexColor(0x3E8CD7));
  summary.addColor({utf16Length(beforeSecond), utf16Length(missing)}, trainscreens::hexColor(0xF8B22C));
  auto summaryLabel = std::make_shared<plat::Label>(plat::Rect{{0, 10}, {320, 15}});
  summaryLabel->setFont(plat::Font::systemFont(13));
  summaryLabel->setTextAlignment(plat::TextAlignment::Center);
  summaryLabel->setAttributedText(summary);
  content.addSubview(summaryLabel);

  const std::weak_ptr<AutheViewController> weak = self<AutheViewController>();
  const auto count = static_cast<long>(plamAutheArray.size());
  if (!is_itemOPen_) {
    if (count == 0) {
      auto loading = label({{0, 40}, {320, 15}}, localStringByKey("ls_certifications_loading"), 15, 0x727272);
      loading->setTextAlignment(plat::TextAlignment::Center);
      content.addSubview(loading);
      return;
    }
    // Places run four to a line: medal 5 stands at x 10 + 80 * 1 = 90, y 30 + 70 * 1 = 100. The
    // loop stops at seven, because what goes in the eighth place depends on the count.
    for (long i = 0; i < std::min<long>(count, 7); ++i)
      content.addSubview(
          medalButton(plamAutheArray[static_cast<std::size_t>(i)], i,
                      {10 + 80 * static_cast<double>(i % 4), 30 + 70 * static_cast<double>(i / 4)}));
    // With exactly eight medals the last one gets the place the loop's formula would give it,
    // {250, 100}. With more, the button that opens the grid stands there.
    if (count == 8) {
      content.addSubview(medalButton(plamAutheArray[7], 7, {250, 100}));
    } else if (count > 8) {
      auto open = std::make_shared<plat::Button>(plat::Rect{{260, 110}, {41, 41}});
      open->setBackgroundImage(imageFrombundle("authe_open"));
      open->addTarget(
          [weak](plat::Control&) {
            if (const auto me = weak.lock()) me->itemOpen();
          },
          plat::kTouchUpInside);
      content.addSubview(open);
    }
    return;
  }
  if (count == 0) return;
  // The grid starts below the summary and ends 60 points above the bottom of the row, so the
  // closing button at itemOpenHeight_ - 50 stays clear of it and does not scroll away.
  auto grid = std::make_shared<plat::ScrollView>(plat::Rect{{0, 30}, {320, itemOpenHeight_ - 30 - 60}});
  grid->setContentSize({320, static_cast<double>(count / 4) * 80 + 20});
  grid->setShowsHorizontalScrollIndicator(false);
  grid->setShowsVerticalScrollIndicator(false);
  grid->setScrollEnabled(true);
  for (long i = 0; i < count; ++i)
    grid->addSubview(medalButton(plamAutheArray[static_cast<std::size_t>(i)], i,
                                 {10 + 80 * static_cast<double>(i % 4), 70 * static_cast<double>(i / 4)}));
  content.addSubview(grid);
  auto up = std::make_shared<plat::Button>(plat::Rect{{140, itemOpenHeight_ - 50}, {41, 41}});
  up->setBackgroundImage(imageFrombundle("authe_up"));
  up->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->itemHidden();
      },
      plat::kTouchUpInside);
  content.addSubview(up);
}

// Fills the course row and, for the row at openindex_, its badges too. A row outside the list or
// without an entry stays blank.
void AutheViewController::fillCourseRow(plat::View& content, long row) {
  const auto& rows = modelThemeAetheList_->contentArray();
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || !rows[static_cast<std::size_t>(row)]) return;
  const auto& entry = *rows[static_cast<std::size_t>(row)];
  auto icon = std::make_shared<plat::ImageView>(plat::Rect{{19.5, 8}, {27.5, 27.5}});
  showPicture(icon, entry.Img(), "");
  content.addSubview(icon);
  content.addSubview(label({{62, 15}, {200, 13}}, entry.Title(), 13, 0x131313));
  const auto text = [](const plat::Value& v) { return v.isNull() ? std::string() : v.stringValue(); };
  auto got = label({{250, 15}, {40, 13}}, text(entry.GetCount()), 13, 0x3E8CD7);
  got->setTextAlignment(plat::TextAlignment::Right);
  content.addSubview(got);
  content.addSubview(label({{290, 15}, {30, 13}}, "/" + text(entry.MaxCount()), 11, 0xA5A5A5));
  const std::weak_ptr<AutheViewController> weak = self<AutheViewController>();
  // This button lies over the counts and takes the taps there to open or close the badges. Taps on
  // the rest of the row go to didSelectRow.
  auto toggle = std::make_shared<plat::Button>(plat::Rect{{260, 0}, {80, 43.5}});
  toggle->setBackgroundColor(plat::Color::clearColor());
  toggle->setTag(row);
  toggle->addTarget(
      [weak](plat::Control& sender) {
        if (const auto me = weak.lock()) me->showCourseAuthe(sender.tag());
      },
      plat::kTouchUpInside);
  content.addSubview(toggle);

  if (row != openindex_) return;
  if (badgesFailed()) {
    // The badges held are another course's, or none: the row says its own could not load; they
    // are asked again when the network returns.
    content.addSubview(line({{9.5, 43.5}, {301, 0.5}}));
    content.addSubview(label({{10, 53}, {300, 20}}, localStringByKey("ls_badges_failed"), 13, 0xA5A5A5));
    return;
  }
  const auto& badges = modelCourseAetheList_->contentArray();
  if (badges.empty()) return;
  content.addSubview(line({{9.5, 43.5}, {301, 0.5}}));
  // The same four to a line as in heightForRow, starting at y 53: badge 5 stands at {90, 123}. An
  // empty entry still takes its place, so that the tags stay equal to positions in the model's
  // list.
  for (std::size_t i = 0; i < badges.size(); ++i) {
    auto button = std::make_shared<plat::Button>(
        plat::Rect{{10 + 80 * static_cast<double>(i % 4), 53 + 70 * static_cast<double>(i / 4)}, {60, 60}});
    button->setBackgroundColor(plat::Color::clearColor());
    button->setTag(static_cast<long>(i));
    auto picture = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {60, 60}});
    showPicture(picture, badges[i] ? badges[i]->Img() : std::string(), "");
    button->addSubview(picture);
    button->addTarget(
        [weak](plat::Control& sender) {
          if (const auto me = weak.lock()) me->showDetailAuthe(sender.tag());
        },
        plat::kTouchUpInside);
    content.addSubview(button);
  }
}

// Looks only at the first page of the badge request. Both the row's height and its contents depend
// on this answer.
bool AutheViewController::badgesFailed() const {
  return modelCourseAetheList_ && modelCourseAetheList_->firstPageLoad().failed();
}

// Opens the study record of the tapped course, for the user's own courses only; another user's
// rows are merely deselected.
void AutheViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  if (indexPath.section != kCourseSection || !isOwn()) return;
  const auto& rows = modelThemeAetheList_->contentArray();
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size()) return;
  const auto& entry = *rows[static_cast<std::size_t>(indexPath.row)];
  auto record = std::make_shared<StudyRecordViewController>();
  record->setIsFromThird(false);
  record->setCourseId(trainscreens::idText(entry.CourseID()));
  record->setCourseName(entry.Title());
  // isOwn() has held by now, so the signed-in id is the same as this screen's uid.
  record->setUid(std::to_string(CommonData::signedInUserID()));
  if (const auto nav = navigationController()) nav->pushViewController(record, true);
}

// ---- Actions --------------------------------------------------------------------------------

void AutheViewController::plamSectionClick() {
  is_plamOpen_ = !is_plamOpen_;
  mainTableView_->reloadData();
}

// Opening the courses folds the platform section, but folding them does not bring it back.
void AutheViewController::themeSectionClick() {
  if (!is_themeOpen_) {
    is_themeOpen_ = true;
    is_plamOpen_ = false;
  } else {
    is_themeOpen_ = false;
  }
  mainTableView_->reloadData();
}

// The courses are folded because itemOpenHeight_ is worked out for a table that shows only their
// header.
void AutheViewController::itemOpen() {
  is_itemOPen_ = true;
  is_themeOpen_ = false;
  mainTableView_->reloadData();
}

// The courses come back unfolded, whatever their state was before the grid was opened.
void AutheViewController::itemHidden() {
  is_itemOPen_ = false;
  is_themeOpen_ = true;
  mainTableView_->reloadData();
}

// A second tap on the open row closes it without a request. A tap on another row moves openindex_,
// so at most one course is open at a time.
void AutheViewController::showCourseAuthe(long row) {
  if (row == openindex_) {
    openindex_ = -1;
    mainTableView_->reloadData();
    return;
  }
  const auto& rows = modelThemeAetheList_->contentArray();
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return;
  // Set before the request so that the redraw which follows its answer in ApiRoutine already finds
  // the new open row; there is no redraw here.
  openindex_ = row;
  modelCourseAetheList_->getThemeAutheList(
      uid, trainscreens::idText(rows[static_cast<std::size_t>(row)]->CourseID()));
}

// The index comes from a button drawn earlier, so it is checked against the list as it is now; an
// index past its end or an empty entry shows nothing. The overlay goes on the key window at full
// screen size and so covers the navigation bar as well.
void AutheViewController::showDetailAuthe(long index) {
  const auto& badges = modelCourseAetheList_->contentArray();
  if (index < 0 || static_cast<std::size_t>(index) >= badges.size() ||
      !badges[static_cast<std::size_t>(index)])
    return;
  const auto& badge = *badges[static_cast<std::size_t>(index)];
  auto overlay = GetAutheView::create({{0, 0}, plat::Screen::main().bounds().size}, badge.Img(),
                                      badge.Title(), badge.CourseTitle());
  overlay->AddUIWithString(badge.Mark());
  if (const auto window = plat::Window::keyWindow()) window->addSubview(overlay);
}

// Works like showDetailAuthe but on plamAutheArray, whose medals are keyed values and not model
// entities. Null texts become empty strings, and AddUIWithDic gets the whole medal.
void AutheViewController::showDetailPlamAuthe(long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= plamAutheArray.size()) return;
  const plat::Value& medal = plamAutheArray[static_cast<std::size_t>(index)];
  const auto text = [&medal](const char* key) {
    return medal[key].isNull() ? std::string() : medal[key].stringValue();
  };
  auto overlay = GetAutheView::create({{0, 0}, plat::Screen::main().bounds().size}, medalImage(medal),
                                      text("medal_name"), text("medal_title"));
  overlay->AddUIWithDic(medal);
  if (const auto window = plat::Window::keyWindow()) window->addSubview(overlay);
}

// The bar is hidden before the animated pop begins; viewWillDisappear repeats those two steps as
// the screen goes. "hideNav" is posted even when there is no navigation controller to pop from.
void AutheViewController::leftButtonPress() {
  setNavigationBarShown(false);
  const auto nav = navigationController();
  if (nav) nav->setNavigationBarHidden(true, false);
  plat::NotificationCenter::defaultCenter()->post("hideNav", plat::Value(), plat::Value());
  if (nav) nav->popViewController(true);
}
