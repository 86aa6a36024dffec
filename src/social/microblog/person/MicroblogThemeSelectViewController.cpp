/*
 * Lets the user pick a topic for a post from two lists, stored favourites in section 0 and hot
 * topics from the service in section 1, and type new favourites in a bar above them. Loading the
 * view reads the favourites from disk and then asks for the hot topics, whose section appears once
 * an answer arrives. Adding, deleting and choosing change the favourites in memory, and the whole
 * list is written when the page disappears. Topics are kept without their hash marks, which are
 * put on for display and for the delegate. A tap on a row hands the topic to the delegate and
 * closes the page.
 */
#include "social/microblog/person/MicroblogThemeSelectViewController.h"

#include <algorithm>
#include <filesystem>

#include "foundation/ZXUSandbox.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/files/AtomicFile.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/service/MicroblogConventionProtocol.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "uikit/QYVToastHud.h"

namespace {

// The characters the post text parser never takes inside a topic.
constexpr std::u16string_view kForbidden = u"\\$/[]{}()@;<>-#|.【】（）｛｝；";

// A file that can't be read and a list with no strings both give an empty result, so callers can't
// tell them apart. Entries of another type are skipped and the order is kept.
std::vector<std::string> readTopics(const std::string& path) {
  std::vector<std::string> topics;
  const auto bytes = plat::AtomicFile::read(path);
  if (!bytes) return topics;
  const plat::Value root = plat::Value::fromPropertyList(*bytes);
  for (const auto& item : root.arrayItems())
    if (item.isString()) topics.push_back(item.stringValue());
  return topics;
}

// The error_code overload keeps a failed lookup from throwing; it then counts as not existing.
bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

}  // namespace

// The table is created in viewDidLoad, so a page that was never shown has none to detach.
MicroblogThemeSelectViewController::~MicroblogThemeSelectViewController() {
  if (contentTableView_) {
    contentTableView_->setDataSource({});
    contentTableView_->setDelegate({});
  }
}

// Needs a shared_ptr to own the page already, so it can't be used from the constructor or
// destructor.
std::shared_ptr<MicroblogThemeSelectViewController> MicroblogThemeSelectViewController::me() {
  return std::dynamic_pointer_cast<MicroblogThemeSelectViewController>(plat::Object::shared_from_this());
}

void MicroblogThemeSelectViewController::initNavgationHeader() {
  MicroblogBaseViewController::initNavgationHeader();
  const auto navigation = navigationController();
  if (!navigation) return;
  navigation->setNavigationBarHidden(false, false);
  navigationItem().setTitle(MicroBlogComponentHelper::localizedString(kTitleKey));
}

// The order matters near the end: getFavoriteTheme tests microBlogDir_, so the folder has to be
// set first, or the legacy list would be passed over.
void MicroblogThemeSelectViewController::viewDidLoad() {
  MicroblogBaseViewController::viewDidLoad();
  buildInputBar();
  const auto page = view();
  if (const auto c = MicroBlogComponentHelper::colorWithKey("microblog_topic_select_view_bg_color"))
    page->setBackgroundColor(*c);
  const plat::Size size = page->bounds().size;
  // The table starts under the 44-point input bar, which itself starts at 64: 64 + 44 = 108. On a
  // view 568 high it gets 568 - 44 - 64 = 460 and so ends at the bottom edge.
  contentTableView_ = std::make_shared<plat::TableView>(plat::Rect{0, 108, size.width, size.height - 44 - 64},
                                                        plat::TableView::Style::Plain);
  contentTableView_->setBackgroundColor(plat::Color::clearColor());
  contentTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::SingleLine);
  contentTableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  const auto self = me();
  contentTableView_->setDataSource(
      std::weak_ptr<plat::TableViewDataSource>(std::static_pointer_cast<plat::TableViewDataSource>(self)));
  contentTableView_->setDelegate(
      std::weak_ptr<plat::TableViewDelegate>(std::static_pointer_cast<plat::TableViewDelegate>(self)));
  page->addSubview(contentTableView_);
  microBlogDir_ = plat::formatText(kLegacyFolderFormat, {ZXUSandbox::sharedInstance()->docPath()});
  dataArray_ = getFavoriteTheme();
  loadHotTheme();
}

// The geometry follows from the width c of the add title. With W = 320 and c = 30 the button spans
// 275 to 310, the box 12 to 267 and the text field 20 to 259, which leaves 8 between box and
// button and 8 inside the box on either side. A longer title narrows the box and the field.
void MicroblogThemeSelectViewController::buildInputBar() {
  const double W = view()->bounds().size.width;
  auto bar =
      std::make_shared<plat::ImageView>(MicroBlogComponentHelper::imageNamed("chat_searchrect_bkg_2.png"));
  bar->setFrame({0, 64, W, 44});
  bar->setUserInteractionEnabled(true);
  const std::string title = MicroBlogComponentHelper::localizedString(kAddKey);
  // The title is measured with the same font the button label gets below; with a different one the
  // computed width would not fit the text.
  const plat::Font font =
      MicroBlogComponentHelper::fontWithKey("character_5").value_or(plat::Font::systemFont(14));
  const double c = plat::TextMetrics::width(title, font);

  addButton_ = std::make_shared<plat::Button>(plat::Rect{W - 10 - c - 5, (44 - 28) * 0.5 - 2, c + 5, 28});
  const plat::Image background =
      MicroBlogComponentHelper::imageNamed("topnav_btn_select").stretchableImage(21, 15);
  addButton_->setBackgroundImage(background);
  addButton_->setBackgroundImage(background, plat::kStateHighlighted);
  addButton_->setTitle(title);
  addButton_->titleLabel()->setFont(font);
  if (const auto colour = MicroBlogComponentHelper::colorWithKey("microbog_topic_select_add_button_title"))
    addButton_->setTitleColor(*colour);
  // The page owns the button and the button owns this handler, so a strong pointer here would form
  // a cycle and keep the page alive.
  std::weak_ptr<MicroblogThemeSelectViewController> weak = me();
  addButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->addTheme();
      },
      plat::kTouchUpInside);
  bar->addSubview(addButton_);

  auto box = std::make_shared<plat::View>(plat::Rect{12, (44 - 30) * 0.5 - 2, W - (c + 35), 30});
  if (const auto colour = MicroBlogComponentHelper::colorWithKey("microblog_topic_select_textview_bg_color"))
    box->setBackgroundColor(*colour);
  box->layer().setBorderColor(
      MicroBlogComponentHelper::colorWithKey("microblog_topic_select_textview_border_color"));
  box->layer().setCornerRadius(4);
  box->layer().setBorderWidth(1);
  bar->addSubview(box);

  // The field is a sibling of the box, not its child, so its frame is in the bar's coordinates and
  // it must be added after the box to be drawn on top.
  textField_ = std::make_shared<plat::TextField>();
  textField_->setFrame({20, (44 - 18) * 0.5 - 2, box->frame().size.width - 16, 18});
  textField_->setFont(font);
  textField_->setPlaceholder(MicroBlogComponentHelper::localizedString(kPlaceholderKey));
  textField_->setDelegate(
      std::weak_ptr<plat::TextFieldDelegate>(std::static_pointer_cast<plat::TextFieldDelegate>(me())));
  bar->addSubview(textField_);
  view()->addSubview(bar);
}

// Moves the list out of the legacy folder at most once: while that folder exists its file is
// preferred, with the current file as fallback, and then the whole folder is removed. From then on
// the current file is the source. After such a move the topics are held in memory until saveTheme
// writes them.
std::vector<std::string> MicroblogThemeSelectViewController::getFavoriteTheme() {
  const std::string current = MicroBlogComponentHelper::myThemeFilePath();
  if (microBlogDir_.empty() || !exists(microBlogDir_)) return readTopics(current);
  const std::string legacy = microBlogDir_ + kLegacyFileSuffix;
  std::vector<std::string> topics = readTopics(exists(legacy) ? legacy : current);
  std::error_code ignored;
  std::filesystem::remove_all(microBlogDir_, ignored);
  return topics;
}

// Writes the favourites in their present order, so the front of the list is still the front at the
// next load. If the list can't be turned into a property list, it returns before the write and the
// stored file stays as it was.
void MicroblogThemeSelectViewController::saveTheme() {
  const std::string path = MicroBlogComponentHelper::myThemeFilePath();
  plat::Value list = plat::Value::array();
  for (const auto& topic : dataArray_)
    list.push_back(plat::Value(topic));
  plat::Error error;
  const std::string xml = list.toPropertyList(&error);
  if (error) return;
  ZXU_LOG_IF_NOT_WRITTEN(plat::AtomicFile::write(path, xml, 0644, &error),
                         "the list is fetched again at the next start");
}

void MicroblogThemeSelectViewController::viewDidDisappear(bool animated) {
  MicroblogBaseViewController::viewDidDisappear(animated);
  saveTheme();
}

// With no network or no service the page simply keeps its favourites section. Both callbacks hold
// the page strongly, so it stays alive for as long as the service keeps them, even after it has
// been popped.
void MicroblogThemeSelectViewController::loadHotTheme() {
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) return;
  const auto service = MicroblogServiceManager::currentManager()->microblogService();
  if (!service) return;
  const auto page = me();
  service->getHotTopicList(
      true, 0, kHotPageSize, orgId(), vOrgId(),
      [page](const MicroblogTopicList& list) {
        // Setting the optional, even to an empty list, raises the section count from 1 to 2, so
        // the table needs a full reload and not just a section reload.
        page->hotThemeArray_ = list.topicList;
        if (page->contentTableView_) page->contentTableView_->reloadData();
      },
      [page](const plat::Error& error) { MicroBlogCommonMethods::showMicroblogError(error, page->view()); });
}

void MicroblogThemeSelectViewController::hint(const std::string& key) {
  QYVToastHud::instance()->show(true, MicroBlogComponentHelper::localizedString(key), view());
}

// Each rejected input shows a hint and leaves the typed text in place to be corrected; the field
// is cleared only after a topic has been added.
void MicroblogThemeSelectViewController::addTheme() {
  textField_->resignFirstResponder();
  // Trimming comes before all the checks, so " news " and "news" count as the same topic and
  // blanks alone count as empty.
  const std::string text = plat::text::trimWhitespaceAndNewlines(textField_->text());
  if (text.empty()) {
    hint(kEmptyKey);
    return;
  }
  // Matching single UTF-16 units is enough because each forbidden character is one unit; half of a
  // surrogate pair can't match one.
  const std::u16string units = plat::text::toUTF16(text);
  if (std::any_of(units.begin(), units.end(),
                  [](char16_t unit) { return kForbidden.find(unit) != std::u16string_view::npos; })) {
    hint(kForbiddenKey);
    return;
  }
  // Two separate limits apply: the weighted length, where two ASCII characters count as one, and
  // the plain number of UTF-16 units.
  if (lengthOfContentAsSinaWeibo(text) > kMaxWeightedLength || units.size() > kMaxTopicUnits) {
    hint(kTooLongKey);
    return;
  }
  // The comparison is exact, so topics that differ only in letter case are both accepted.
  if (std::find(dataArray_.begin(), dataArray_.end(), text) != dataArray_.end()) {
    hint(kDuplicateKey);
    return;
  }
  // The array has to change before the reload, since the table asks it for the new row count.
  // Reloading the section also brings in its heading when this is the first favourite.
  dataArray_.insert(dataArray_.begin(), text);
  contentTableView_->beginUpdates();
  contentTableView_->reloadSections({0}, plat::TableView::RowAnimation::Fade);
  contentTableView_->endUpdates();
  textField_->setText("");
}

// Counts each unit above 0x7F as 1 and ASCII, spaces and tabs as a half, with the halves rounded
// up together. "ab 微博" has 2 letters, 1 blank and 2 others: 2 + (1 + 2 + 1) / 2 = 4. A character
// stored as a surrogate pair counts as 2.
std::int64_t MicroblogThemeSelectViewController::lengthOfContentAsSinaWeibo(const std::string& text) {
  std::int64_t blank = 0, ascii = 0, other = 0;
  for (const char16_t unit : plat::text::toUTF16(text)) {
    if (unit == u' ' || unit == u'\t') {
      ++blank;
    } else if (unit <= 0x7F) {
      ++ascii;
    } else {
      ++other;
    }
  }
  // Text made only of spaces and tabs has length 0, where the formula would give 2 for three
  // spaces.
  if (ascii == 0 && other == 0) return 0;
  return other + (blank + ascii + 1) / 2;
}

void MicroblogThemeSelectViewController::goBack() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

// An unset hotThemeArray_ means no hot list has arrived; an empty one still makes a second
// section, without rows or heading.
long MicroblogThemeSelectViewController::numberOfSections(plat::TableView&) {
  return hotThemeArray_ ? 2 : 1;
}

long MicroblogThemeSelectViewController::numberOfRows(plat::TableView&, long section) {
  if (section == 0) return static_cast<long>(dataArray_.size());
  if (section == 1 && hotThemeArray_) return static_cast<long>(hotThemeArray_->size());
  return 0;
}

// Fonts and colours are set only when a cell is created, because reused cells keep them; the text
// is set every time, or a reused cell would show its former topic.
plat::TableViewCellPtr MicroblogThemeSelectViewController::cellForRow(plat::TableView& table,
                                                                      plat::IndexPath indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
    cell->setAccessoryType(plat::TableViewCell::AccessoryType::None);
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::Default);
    cell->setBackgroundColor(plat::Color::clearColor());
    if (const auto font = MicroBlogComponentHelper::fontWithKey("character_3"))
      cell->textLabel()->setFont(*font);
    if (const auto colour = MicroBlogComponentHelper::colorWithKey("microblog_topic_select_topic_name"))
      cell->textLabel()->setTextColor(*colour);
  }
  const auto row = static_cast<std::size_t>(indexPath.row);
  std::string name;
  if (indexPath.section == 0 && row < dataArray_.size()) name = dataArray_[row];
  if (indexPath.section == 1 && hotThemeArray_ && row < hotThemeArray_->size())
    name = (*hotThemeArray_)[row].topicName;
  cell->textLabel()->setText("#" + name + "#");
  return cell;
}

std::optional<std::string> MicroblogThemeSelectViewController::titleForHeader(plat::TableView&,
                                                                              long section) {
  if (section == 0 && !dataArray_.empty())
    return MicroBlogComponentHelper::localizedString(kFavouritesHeaderKey);
  if (section == 1 && hotThemeArray_ && !hotThemeArray_->empty())
    return MicroBlogComponentHelper::localizedString(kHotHeaderKey);
  return std::nullopt;
}

// Only favourites can be swiped away; hot topics belong to the service's list. editingStyleForRow
// and commitEditingStyle apply the same section test, so the three must be changed together.
bool MicroblogThemeSelectViewController::canEditRow(plat::TableView&, plat::IndexPath indexPath) {
  return indexPath.section == 0;
}

plat::TableViewCell::EditingStyle MicroblogThemeSelectViewController::editingStyleForRow(
    plat::TableView&, plat::IndexPath indexPath) {
  return indexPath.section == 0 ? plat::TableViewCell::EditingStyle::Delete
                                : plat::TableViewCell::EditingStyle::None;
}

std::string MicroblogThemeSelectViewController::titleForDeleteConfirmation(plat::TableView&,
                                                                           plat::IndexPath) {
  return MicroBlogComponentHelper::localizedString(kDeleteKey);
}

void MicroblogThemeSelectViewController::commitEditingStyle(plat::TableView& table,
                                                            plat::TableViewCell::EditingStyle style,
                                                            plat::IndexPath indexPath) {
  // The cast turns a negative row into a huge number, so the single upper-bound test below rejects
  // it too.
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (style != plat::TableViewCell::EditingStyle::Delete || indexPath.section != 0 ||
      row >= dataArray_.size())
    return;
  // Erase first, then tell the table: it checks its row count against the data source when a row
  // is deleted.
  dataArray_.erase(dataArray_.begin() + static_cast<std::ptrdiff_t>(row));
  table.deleteRows({indexPath}, plat::TableView::RowAnimation::Fade);
}

std::optional<double> MicroblogThemeSelectViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

// If the delegate is gone, the page closes with nothing reported and the order unchanged.
void MicroblogThemeSelectViewController::didSelectRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (const auto delegate = delegate_.lock()) {
    if (indexPath.section == 1 && hotThemeArray_ && row < hotThemeArray_->size()) {
      delegate->didSelectTheTheme("#" + (*hotThemeArray_)[row].topicName + "#");
    } else if (indexPath.section == 0 && row < dataArray_.size()) {
      // A copy is needed, since the erase below would leave a reference into the array pointing at
      // something else.
      const std::string favourite = dataArray_[row];
      delegate->didSelectTheTheme("#" + favourite + "#");
      // The chosen favourite moves to the front: choosing c in a, b, c gives c, a, b. The table
      // isn't reloaded because the page closes next, and the new order is saved when it
      // disappears.
      dataArray_.erase(dataArray_.begin() + static_cast<std::ptrdiff_t>(row));
      dataArray_.insert(dataArray_.begin(), favourite);
    }
  }
  goBack();
}

// The organisation pair is set before the page is handed out because loadHotTheme reads it during
// viewDidLoad. A delegate argument that is absent or of another type leaves the page without one,
// and it can still be opened.
void MicroblogThemeSelectViewController::registerScreen() {
  MicroblogScreenFactory::registerScreen(
      kScreen, [](const plat::Value& arguments) -> plat::ViewControllerPtr {
        auto page = std::make_shared<MicroblogThemeSelectViewController>();
        if (const auto delegate = std::dynamic_pointer_cast<MicroblogThemeSelectViewControllerDelegate>(
                arguments["delegate"].asObject()))
          page->setDelegate(delegate);
        page->setOrgId(arguments["orgId"].unsignedLongLongValue());
        page->setVOrgId(arguments["vOrgId"].unsignedLongLongValue());
        return page;
      });
}
