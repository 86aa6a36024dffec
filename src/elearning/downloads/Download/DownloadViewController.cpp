/*
 * Drives the download list: tasks from JWDownloadManage are grouped by label into
 * downloadingSectionArr_, and the table callbacks, the size label and the select-all check read
 * that one array. Board signals set the pace: one builds the views, one fills the list and starts
 * the observers, and each appearance fills it again. Delete mode works on the same table and keeps
 * its ticks by task key in downloadingSelectDic_, so they do not depend on row positions. Deleting
 * by ticks and by row swipe share one path through deleteBtnPress, its alert and deleteSelectRow.
 */
#include "elearning/downloads/Download/DownloadViewController.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "container/KQPWendel.h"
#include "elearning/downloads/Download/DownloadFinishCell.h"
#include "elearning/downloads/Download/DownloadingCell.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/ZUQTypedFormat.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/SkinManage.h"
#include "elearning/video/Movie/MovieViewCtrl.h"
#include "elearning/video/media/NSString+SupportedMedia.h"
#include "platform/app/Application.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "uikit/QYVPersonChange.h"

namespace {

// Top edge of the table and of the empty view, in the coordinates of the screen's view.
constexpr double kTop = 64;
constexpr double kDeleteBarHeight = 44;
constexpr const char* kFinishIdentifier = "DownloadFinishCell";
constexpr const char* kDownloadingIdentifier = "DownloadingCell";

// Puts the stretch point at the middle of the image, so the corners keep their shape at any button
// or bar size. A 20 by 10 image gets caps of 10 and 5; odd sizes round down.
plat::Image stretched(const std::string& name) {
  const plat::Image image = imageFrombundle(name);
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

std::string text(const char* key) {
  return localStringByKey(key);
}

void setHeight(const std::shared_ptr<plat::View>& view, double height) {
  if (!view) return;
  plat::Rect frame = view->frame();
  frame.size.height = height;
  view->setFrame(frame);
}

}  // namespace

// Creates the table, the bars and the buttons for the screen passed as owner and stores them in
// its members. An owner of another type gets an empty list, and nothing is built. Both delete-mode
// buttons start hidden.
appfw::NibRegistry::Objects DownloadViewController::buildNib(const std::shared_ptr<plat::Object>& owner) {
  const auto screen = std::dynamic_pointer_cast<DownloadViewController>(owner);
  if (!screen) return {};
  const auto root = screen->view();
  const double width = root->frame().size.width;
  const double height = root->frame().size.height;
  auto table = std::make_shared<plat::TableView>(plat::Rect{{0, kTop}, {width, height - kTop}});
  auto bottom = std::make_shared<plat::ImageView>(
      plat::Rect{{0, height - kBottomBarHeight}, {width, kBottomBarHeight}});
  bottom->setUserInteractionEnabled(true);
  auto size = std::make_shared<plat::Label>(plat::Rect{{15, 0}, {width - 30, kBottomBarHeight}});
  bottom->addSubview(size);
  auto selectAll = std::make_shared<plat::Button>(
      plat::Rect{{0, height - kDeleteBarHeight}, {width / 2, kDeleteBarHeight}});
  // Alone at the bottom in delete mode (select-all is the bar's), across the whole width.
  auto remove =
      std::make_shared<plat::Button>(plat::Rect{{0, height - kDeleteBarHeight}, {width, kDeleteBarHeight}});
  selectAll->setHidden(true);
  remove->setHidden(true);
  for (const plat::ViewPtr& view : std::initializer_list<plat::ViewPtr>{table, bottom, selectAll, remove})
    root->addSubview(view);
  screen->downloadingTableView_ = table;
  screen->bottomView_ = bottom;
  screen->sizeLabel_ = size;
  screen->selectAllBtn_ = selectAll;
  screen->deleteBtn_ = remove;
  return {table, bottom, selectAll, remove};
}

// Registers the rows' resources along with the screen's own. DownloadFinishCell takes its cell
// from this registry, and cellForRow shows a bare platform cell if none can be made.
void DownloadViewController::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, &DownloadViewController::buildNib);
  DownloadingCell::registerNib();
  DownloadFinishCell::registerNib();
}

void DownloadViewController::viewDidLoad() {
  const auto me = shared_from_this();
  // The outlets are loaded before the base class's viewDidLoad runs, and buildNib is handed over
  // as the built-in way to make them. buildViews skips an outlet that is null, so views arriving
  // after it would stay without style, data source and button actions.
  appfw::NibRegistry::shared().loadNibNamedOr(kNibName, me, [&](const auto&) { return buildNib(me); });
  BaseViewController::viewDidLoad();
}

// The base class sees each signal first. What LOAD_DATAS starts observing, FREE_DATAS stops again,
// so a new observer needs a line in both cases.
void DownloadViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      buildViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      // A drawer that makes the screen its centre while on screen tells it of no appearance:
      // the list is filled once here too.
      refreshData();
      observeExerciseScreens(true);
      observeVideoCtrl(true);
      break;
    case appfw::BoardSignal::FREE_DATAS:
      observeExerciseScreens(false);
      observeVideoCtrl(false);
      break;
    case appfw::BoardSignal::DELETE_VIEWS:
      closeVideoCtrl(true);
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      // Back from the ask screen or the note editor over the player, the list's bar stays away.
      if (!isPlayerOpen()) showNavigationBarAnimated(false);
      if (const auto nav = navigationController()) {
        const auto pop = nav->interactivePopGestureRecognizer();
        // Remembers the earlier delegate only when it is not this screen. Without the check, a
        // second appearance with no disappearance between would store the screen as its own
        // predecessor, and the real one could not be put back.
        if (pop->delegate().get() != this) previousPopDelegate_ = pop->delegate();
        pop->setEnabled(true);
        pop->setDelegate(self<DownloadViewController>());
      }
      refreshData();
      if (isPlayerOpen()) coverWithPlayer();
      break;
    case appfw::BoardSignal::WILL_DISAPPEAR:
      // The full-screen player hid the status bar for this page alone; back here, it hides it again.
      if (videoCtrl_ && videoCtrl_->isViewLoaded()) plat::Application::shared().setStatusBarHidden(false);
      // The screens above and below decide about the back swipe themselves.
      if (const auto nav = navigationController()) {
        const auto pop = nav->interactivePopGestureRecognizer();
        // Hands the delegate back only while it is still this screen, so a delegate that another
        // screen has set meanwhile is left alone.
        if (pop->delegate().get() == this) pop->setDelegate(previousPopDelegate_);
      }
      break;
    default:
      break;
  }
}

// Styles the outlets, fills the navigation item and creates the empty view. The button handlers
// capture a weak pointer, because the screen holds the buttons and a strong one would form a cycle
// that keeps both alive.
void DownloadViewController::buildViews() {
  const auto root = view();
  root->setBackgroundColor(plat::Color::whiteColor());
  navigationView()->setHidden(true);
  setTitle(text("lk_download_management"));
  const std::weak_ptr<DownloadViewController> weakSelf = self<DownloadViewController>();

  leftButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {40, 40}});
  leftButton_->setImage(imageFrombundle("faq_bak_normal"), plat::kStateNormal);
  leftButton_->setImage(imageFrombundle("faq_bak_click"), plat::kStateHighlighted);
  leftButton_->addTarget(
      [weakSelf](plat::Control&) {
        if (const auto s = weakSelf.lock()) s->leftButtonPress();
      },
      plat::kTouchUpInside);
  navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(leftButton_));
  rightButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {60, 40}});
  rightButton_->setTitleColor(plat::Color::rgb255(91, 91, 91), plat::kStateNormal);
  rightButton_->setImage(imageFrombundle("note-detail-deleteNormal"), plat::kStateNormal);
  rightButton_->setImage(imageFrombundle("note-detail-deletePress"), plat::kStateHighlighted);
  rightButton_->addTarget(
      [weakSelf](plat::Control&) {
        if (const auto s = weakSelf.lock()) s->rightButtonPress();
      },
      plat::kTouchUpInside);
  navigationItem().setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(rightButton_));

  const double width = root->frame().size.width;
  const double height = root->frame().size.height;
  if (const auto table = downloadingTableView()) {
    // This height is provisional: setEditMode, which refreshUI calls with every refill, cuts the
    // table so that it ends above the bottom strip.
    table->setFrame({{0, kTop}, {width, height}});
    table->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
    table->setDataSource(self<plat::TableViewDataSource>());
    table->setDelegate(self<plat::TableViewDelegate>());
  }
  if (const auto bottom = std::dynamic_pointer_cast<plat::ImageView>(bottomView())) {
    bottom->setImage(stretched("download_bottom"));
    bottom->setFrame({{0, height - kBottomBarHeight}, {width, kBottomBarHeight}});
  }
  if (const auto size = sizeLabel()) {
    size->setBackgroundColor(plat::Color::clearColor());
    size->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
    size->setFont(plat::Font::systemFont(12));
    plat::Rect frame = size->frame();
    frame.origin.y = 0;
    frame.size.height = kBottomBarHeight;
    size->setFrame(frame);
  }
  const auto& colours = SkinManage::shareInstance()->colorScheme();
  if (const auto selectAll = selectAllBtn()) {
    selectAll->setTitle(text("lk_Select_ALl"), plat::kStateNormal);
    selectAll->setTitleColor(colours.downloadCancelBtnColor_N, plat::kStateNormal);
    selectAll->setTitleColor(colours.downloadCancelBtnColor_S, plat::kStateHighlighted);
    selectAll->setBackgroundImage(stretched("btn_white_rect"), plat::kStateNormal);
    selectAll->setBackgroundImage(stretched("btn_white_rect_hover"), plat::kStateHighlighted);
    selectAll->addTarget(
        [weakSelf](plat::Control&) {
          // Sends the same tag as the right bar button, so both run through the same select-all
          // toggle.
          if (const auto s = weakSelf.lock()) s->defaultMsgCenter(2);
        },
        plat::kTouchUpInside);
  }
  if (const auto remove = deleteBtn()) {
    remove->setTitle(text("lk_delete"), plat::kStateNormal);
    remove->setTitleColor(plat::Color::whiteColor(), plat::kStateNormal);
    remove->setTitleColor(plat::Color::rgb255(255, 255, 255, 0.5), plat::kStateHighlighted);
    remove->setBackgroundImage(stretched("download_delete_bg"), plat::kStateNormal);
    remove->setBackgroundImage(stretched("download_delete_bg"), plat::kStateHighlighted);
    remove->setImage(imageFrombundle("nav_delete"), plat::kStateNormal);
    remove->setImage(imageFrombundle("nav_delete_hover"), plat::kStateHighlighted);
    remove->setImageEdgeInsets({0, -10, 0, 0});
    remove->addTarget(
        [weakSelf](plat::Control&) {
          if (const auto s = weakSelf.lock()) s->deleteBtnPress();
        },
        plat::kTouchUpInside);
  }
  // It stops above the free-space bar, which an empty list still shows (no downloads, its space).
  downloadingEmptyView_ =
      std::make_shared<EmptyView>(plat::Rect{{0, kTop}, {width, height - kTop - kBottomBarHeight}});
  downloadingEmptyView_->setEmptyImg("download_empty", text("lk_NO_Download"), text("lk_Download_Tip"));
  downloadingEmptyView_->setHidden(true);
  root->addSubview(downloadingEmptyView_);
}

// Refuses to begin any gesture whose delegate is this screen. WILL_APPEAR makes it the delegate of
// the navigation controller's pop gesture, so the back swipe does not start while the list is
// showing, although the recognizer itself is enabled.
bool DownloadViewController::gestureRecognizerShouldBegin(plat::GestureRecognizer& /*recognizer*/) {
  return false;
}

// Sends each user action under one shared event name; the action's own name and its label travel
// in the dictionary.
void DownloadViewController::usageEvent(const std::string& name, const std::string& label) const {
  KQPWendel::instance()->triggerEvent(
      plat::Value(), kAnalyticsEvent,
      plat::Value::dictionary({{"operate_name", plat::Value(name)}, {"operate_param", plat::Value(label)}}));
}

// The groups must be rebuilt first, since refreshUI derives the button states, the empty view and
// the totals from them.
void DownloadViewController::refreshData() {
  loadDownloadData();
  refreshUI();
}

// Puts unfinished tasks before finished ones and collects them into groups by script1, in the
// order in which each label first turns up. Labels A, B, A give two groups, A with two tasks and B
// with one. A group is created with its first task and is therefore never empty, which g.front()
// here and the section header rely on.
void DownloadViewController::loadDownloadData() {
  const auto manager = JWDownloadManage::shareInstance();
  std::vector<Group> groups;
  auto tasks = manager->getDownloadList();
  const auto finished = manager->getFinishedList();
  tasks.insert(tasks.end(), finished.begin(), finished.end());
  for (const auto& task : tasks) {
    // A task without a label matches no group.
    const auto group = task->script1.empty()
                           ? groups.end()
                           : std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
                               return g.front()->script1 == task->script1;
                             });
    if (group == groups.end())
      groups.push_back({task});
    else
      group->push_back(task);
  }
  // The new list replaces the old one in a single step, so index paths taken before this call may
  // now point to other tasks or to none.
  downloadingSectionArr_ = std::move(groups);
}

// Brings the whole screen in line with downloadingSectionArr_. With no tasks the right button is
// hidden and disabled, and setEditMode shows the empty view.
void DownloadViewController::refreshUI() {
  const bool any = !downloadingSectionArr_.empty();
  if (rightButton_) rightButton_->setHidden(!any);
  if (const auto table = downloadingTableView(); table && any) {
    table->reloadData();
    downloadingEmptyView_->setHidden(true);
  }
  // Applies the current mode again, which also sets the table's height, reloads it and decides
  // about the empty view. The ticks in downloadingSelectDic_ are not touched, so a refill during
  // delete mode keeps them.
  setEditMode(isEditMode_);
  if (rightButton_) rightButton_->setEnabled(any);
  if (const auto& right = navigationView()->m_rightBtn()) right->setEnabled(any);
  refreshBottomView();
  refreshSizeLabel();
  // A list rebuilt under the player stays under it.
  if (isPlayerOpen()) coverWithPlayer();
}

// Turns the right button into a text button. The bin images are blanked for both states, as they
// would otherwise stand next to the title; setEditMode(false) puts them back.
void DownloadViewController::setRightTitles(const std::string& title) {
  if (rightButton_) {
    rightButton_->setTitle(title, plat::kStateNormal);
    rightButton_->setImage(plat::Image(), plat::kStateNormal);
    rightButton_->setImage(plat::Image(), plat::kStateHighlighted);
  }
  navigationView()->setRightBtnTitle(title, "", 2);
}

// Switches titles, buttons, table height and bottom strip between the plain list and delete mode.
// It may be called again with the same value, as refreshUI does. It does not clear the ticks:
// callers that want a fresh selection call initSelectArr themselves.
void DownloadViewController::setEditMode(bool editMode) {
  isEditMode_ = editMode;
  if (editMode) {
    setTitle(text("lk_Delete_Downloaded"));
    navigationView()->setTitle(text("lk_Delete_Downloaded"), std::nullopt);
    setRightTitles(text("lk_Select_ALl"));
    isSelectAll_ = false;
    refreshBottomView();
  } else {
    setTitle(text("lk_download_management"));
    navigationView()->setTitle(text("lk_download_management"), std::nullopt);
    navigationView()->setRightBtnTitle(" ", "nav_delete", "nav_delete_hover", 2);
    if (rightButton_) {
      rightButton_->setImage(imageFrombundle("note-detail-deleteNormal"), plat::kStateNormal);
      rightButton_->setImage(imageFrombundle("note-detail-deletePress"), plat::kStateHighlighted);
      rightButton_->setTitle("", plat::kStateNormal);
    }
  }
  const auto table = downloadingTableView();
  const auto remove = deleteBtn();
  if (table) {
    // Leaves room for the strip below the table. With a view 568 high, a table starting at 64 and
    // a strip of 44, the table gets 568 - 64 - 44 = 460.
    const double bottom = editMode && remove ? remove->frame().size.height : kDeleteBarHeight;
    setHeight(table, view()->frame().size.height - table->frame().origin.y - bottom);
  }
  if (const auto bar = bottomView()) bar->setHidden(editMode);
  // Select-all is the bar's right button in delete mode: the bottom's own would say 全选 twice.
  if (remove) {
    remove->setHidden(!editMode);
    // The empty view was added to the root after this button, so the button is raised to stay on
    // top of its later siblings.
    if (editMode) view()->bringSubviewToFront(remove);
  }
  if (table) table->reloadData();
  if (downloadingEmptyView_) downloadingEmptyView_->setHidden(!downloadingSectionArr_.empty());
}

void DownloadViewController::initSelectArr() {
  downloadingSelectDic_.clear();
}

void DownloadViewController::leftButtonPress() {
  defaultMsgCenter(1);
}

void DownloadViewController::rightButtonPress() {
  defaultMsgCenter(2);
}

// Decides what the bar buttons do; tag 1 is the left one and tag 2 the right one. Outside delete
// mode they leave the screen or enter delete mode, inside it they leave the mode or toggle
// select-all. Three presses on the right button thus enter delete mode, tick everything and clear
// the ticks again.
void DownloadViewController::defaultMsgCenter(long long tag) {
  // The list's bar belongs to the list: while the player covers it, nothing of it acts.
  if (isPlayerOpen()) return;
  if (!isEditMode_) {
    if (tag == 1) {
      usageEvent("EL_my_dl_cancel", "取消");
      if (const auto nav = navigationController()) nav->popViewController(true);
    } else if (tag == 2) {
      usageEvent("EL_my_dl_manager", "删除管理");
      // Cleared before the mode changes, because setEditMode reloads the rows and counts the ticks
      // at once. Ticks left from an earlier round or from a cancelled row swipe would show up
      // again.
      initSelectArr();
      setEditMode(true);
    }
    return;
  }
  if (tag == 1) {
    setEditMode(false);
    initSelectArr();
  } else if (tag == 2) {
    if (!isSelectAll_) {
      usageEvent("EL_my_dl_select_all", "全选");
      selectBtnPress();
    } else {
      cancelSelectAll();
    }
  }
}

// Ticks each task by its key and offers cancel on the right button. Tasks without a key are passed
// over, as a tick could not be traced back to one of them. didSelectRow also calls this when the
// last open row is ticked by hand.
void DownloadViewController::selectBtnPress() {
  isSelectAll_ = true;
  setRightTitles(text("lk_cancel"));
  for (const auto& group : downloadingSectionArr_)
    for (const auto& task : group)
      if (!task->key.empty()) downloadingSelectDic_[task->key] = kSelected;
  if (const auto table = downloadingTableView()) table->reloadData();
  refreshBottomView();
}

void DownloadViewController::cancelSelectAll() {
  // The ticks go first, since the reload and the button count below read them.
  initSelectArr();
  setRightTitles(text("lk_Select_ALl"));
  isSelectAll_ = false;
  if (const auto table = downloadingTableView()) table->reloadData();
  refreshBottomView();
}

// Resets only the button and the flag. The remaining ticks stay, so unticking one row after
// select-all keeps the others selected.
void DownloadViewController::updateSelelAllState() {
  setRightTitles(text("lk_Select_ALl"));
  isSelectAll_ = false;
}

// Counts values and not entries: a row that was ticked and unticked keeps its entry as
// kNotSelected, so the map's size would be too high.
long DownloadViewController::selectedCount() const {
  return static_cast<long>(std::count_if(downloadingSelectDic_.begin(), downloadingSelectDic_.end(),
                                         [](const auto& entry) { return entry.second == kSelected; }));
}

std::size_t DownloadViewController::taskCount() const {
  std::size_t count = 0;
  for (const auto& group : downloadingSectionArr_)
    count += group.size();
  return count;
}

// Puts the number of ticks on the delete button, so three ticks add "(3)" to its title, and none
// leaves the plain word.
void DownloadViewController::refreshBottomView() {
  const long n = selectedCount();
  if (const auto remove = deleteBtn())
    remove->setTitle(n > 0 ? ZUQTypedFormat::format("%@(%d)", {text("lk_delete"), static_cast<long long>(n)})
                           : text("lk_delete"),
                     plat::kStateNormal);
  if (const auto selectAll = selectAllBtn())
    selectAll->setTitle(
        text(n > 0 && static_cast<std::size_t>(n) == taskCount() ? "lk_Unselect_ALl" : "lk_Select_ALl"),
        plat::kStateNormal);
}

// Adds up the bytes of all listed tasks, unfinished ones with what they have so far, and shows the
// sum after the free disk space. The sum is 64 bits wide, so it can pass 4 GB.
void DownloadViewController::refreshSizeLabel() {
  const auto size = sizeLabel();
  if (!size) return;
  std::int64_t downloaded = 0;
  for (const auto& group : downloadingSectionArr_)
    for (const auto& task : group)
      downloaded += task->downSize;
  const std::string free = RZPubFunction::formatDataSize(JWDownloadManage::freeDiskSpace(), 1);
  size->setText(ZUQTypedFormat::format("%@ %@", {text("lk_Available_Space"), free}) +
                ZUQTypedFormat::format(
                    "/%@ %@", {text("lk_Downloaded"), RZPubFunction::formatDataSize(downloaded, 1)}));
}

// Only asks: the deletion itself starts in clickedButtonAtIndex once the user confirms. With
// nothing ticked, a tip appears in place of the alert.
void DownloadViewController::deleteBtnPress() {
  usageEvent("EL_my_dl_delete", "删除");
  const long count = selectedCount();
  if (count < 1) {
    presentMessageTips(text("lk_NO_Select_content"));
  } else {
    // The tip is a resource text used as a format: filled safely, whatever it holds.
    deleteAlert_ = std::make_shared<plat::AlertView>(
        text("lk_Delete_Downloaded"),
        ZUQTypedFormat::format(text("lk_Download_Delete_Tip"), {static_cast<long long>(count)}),
        text("lk_cancel"), std::vector<std::string>{text("lk_confirm")});
    deleteAlert_->setDelegate(self<plat::AlertViewDelegate>());
    deleteAlert_->show();
  }
  refreshSizeLabel();
}

// Index 0 is the cancel button and 1 the confirm button. Cancelling leaves the ticks as they are,
// so the user can go on selecting.
void DownloadViewController::clickedButtonAtIndex(plat::AlertView& alert, long index) {
  if (&alert != deleteAlert_.get()) return;
  if (index == 1) {
    usageEvent("EL_my_dl_confirmDelete", "确认删除");
    deleteSelectRow();
  } else if (index == 0) {
    usageEvent("EL_my_dl_cancelDelete", "取消删除");
  }
}

// Removes the ticked tasks from the store and from the list, then lets the table animate the same
// change. Rows that cannot go stay listed and ticked, and the others are still deleted.
void DownloadViewController::deleteSelectRow() {
  const auto manager = JWDownloadManage::shareInstance();
  std::vector<plat::IndexPath> rows;
  std::vector<long> sections;
  bool refused = false;
  // Runs from the last section and row to the first, so an erase never shifts an index still to be
  // visited, and the recorded paths keep the numbering the table shows. With rows 0 and 2 of three
  // ticked, 2 is erased first and 0 is still 0.
  for (long section = static_cast<long>(downloadingSectionArr_.size()) - 1; section >= 0; --section) {
    auto& group = downloadingSectionArr_[static_cast<std::size_t>(section)];
    for (long row = static_cast<long>(group.size()) - 1; row >= 0; --row) {
      const auto task = group[static_cast<std::size_t>(row)];
      const auto selected = downloadingSelectDic_.find(task->key);
      if (selected == downloadingSelectDic_.end() || selected->second != kSelected) continue;
      // The file on show is never taken from under its player.
      if (isPlayerOpen() && task->key == playingKey_) {
        refused = true;
        continue;
      }
      // A row the store keeps stays on the list, as the next start shows it.
      if (!manager->deleteDownloadTask_Key(task->key)) {
        refused = true;
        continue;
      }
      group.erase(group.begin() + row);
      rows.push_back({section, row});
      downloadingSelectDic_.erase(selected);
    }
    // Dropping an emptied group keeps the rule that each group holds a task. Its rows were
    // recorded above, and the section is reported as well.
    if (group.empty()) {
      downloadingSectionArr_.erase(downloadingSectionArr_.begin() + section);
      sections.push_back(section);
    }
  }
  // By now the list is already shortened, so the counts the table asks for fit the rows and
  // sections reported in this one batch. With nothing removed, the table is left alone.
  if (const auto table = downloadingTableView(); table && (!rows.empty() || !sections.empty())) {
    table->beginUpdates();
    table->deleteRows(rows, plat::TableView::RowAnimation::Fade);
    table->deleteSections(sections, plat::TableView::RowAnimation::Fade);
    table->endUpdates();
  }
  refreshBottomView();
  // An emptied list has nothing left to select, so delete mode ends, and the manager is read again
  // before the empty view is decided on.
  if (downloadingSectionArr_.empty()) {
    setEditMode(false);
    loadDownloadData();
    refreshUI();
  }
  refreshSizeLabel();
  // A single row that was kept makes the result false, even when others were deleted.
  QYVPersonChange::told(!refused, view());
}

// Looks up a task with both indexes checked. A path from before a refill or a deletion gives null,
// which the callers treat as nothing to do.
std::shared_ptr<JWDownloadInfo> DownloadViewController::taskAt(plat::IndexPath indexPath) const {
  if (indexPath.section < 0 || indexPath.section >= static_cast<long>(downloadingSectionArr_.size()))
    return nullptr;
  const auto& group = downloadingSectionArr_[static_cast<std::size_t>(indexPath.section)];
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(group.size())) return nullptr;
  return group[static_cast<std::size_t>(indexPath.row)];
}

void DownloadViewController::downloadCell(DownloadingCell& cell, plat::Button& /*button*/) {
  const auto table = downloadingTableView();
  if (!table) return;
  // The row is looked up at the moment of the press, because cells are reused and rows move; a
  // position remembered in the cell could belong to another task.
  const auto path = table->indexPathForCell(cell);
  if (!path) return;
  if (const auto task = taskAt(*path)) pressRow(*task);
}

// Reads the list again after the resume, so the row shows the task's new state.
void DownloadViewController::resume(const std::string& key) {
  JWDownloadManage::shareInstance()->resumeDownloadTask_Key(key, "");
  refreshData();
}

// Toggles a task by its status: a waiting or running one is paused at once, whatever the network,
// and a stopped, failed or missing one goes on to the network checks. Other statuses, such as
// finished, do nothing here.
void DownloadViewController::pressRow(const JWDownloadInfo& task) {
  switch (task.status) {
    case JWDownloadInfo::kStatusWaiting:
    case JWDownloadInfo::kStatusDownloading:
      JWDownloadManage::shareInstance()->pauseDownloadTask_Key(task.key, "");
      return;
    case JWDownloadInfo::kStatusPlaceholder:
    case JWDownloadInfo::kStatusPaused:
    case JWDownloadInfo::kStatusFailedUnassigned:
    case JWDownloadInfo::kStatusFailed:
    case JWDownloadInfo::kStatusFileMissing:
      break;
    default:
      return;
  }
  // A copy, since the alert's action runs later, when the list may have been rebuilt and the task
  // reference may no longer be valid.
  const std::string key = task.key;
  // Status 2 resumes without a question. Any other connection resumes directly only if downloads
  // are allowed on all networks, and asks the user first if not. With no connection there is just
  // a tip.
  if (RZPubFunction::currentNetworkStatus() == 2) {
    resume(key);
  } else if (CommonData::sharedInstance()->isDownloadInAllNetwork() && RZPubFunction::isConnectNetWork()) {
    resume(key);
  } else if (RZPubFunction::isConnectNetWork()) {
    auto alert = std::make_shared<plat::AlertController>(
        text("ls_friend_reminders"), text("ls_use_3g_better"), plat::AlertController::Style::Alert);
    const std::weak_ptr<DownloadViewController> weakSelf = self<DownloadViewController>();
    alert->addAction({text("lk_Continue_download"), plat::AlertAction::Style::Default,
                      [weakSelf, key](const plat::AlertAction&) {
                        if (const auto s = weakSelf.lock()) s->resume(key);
                      }});
    alert->addAction({text("lk_cancel"), plat::AlertAction::Style::Cancel, nullptr});
    presentViewController(alert, true);
  } else {
    presentMessageTips(text("lk_network_failed_try_again"));
  }
}

// Picks the icon from the local file's extension when there is a path, and from resourceType only
// when there is none. A file that is neither media nor pdf counts as an exercise.
std::string DownloadViewController::typeIconName(const JWDownloadInfo& task) {
  if (!task.localPath.empty()) {
    const std::filesystem::path path(task.localPath);
    std::string extension = path.extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    // Cuts a query off the extension before it is lowered and put back on the stem.
    // "/a/Clip.MP4?x=1" gives "MP4?x=1", then "MP4", then "mp4", and the name tested is
    // "/a/Clip.mp4". Without a question mark, find returns npos and the whole extension stays.
    extension = extension.substr(0, extension.find('?'));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string stem = task.localPath.substr(0, task.localPath.size() - path.extension().string().size());
    const std::string name = ZUQTypedFormat::format("%@.%@", {stem, extension});
    if (isSupportedMediaFormat(name) || isSupportedAudioMediaFormat(name)) return "common_video_play";
    // Tests only the beginning, so an extension that merely starts with pdf counts too.
    if (extension.rfind("pdf", 0) == 0) return "course_main_resources_doc";
    return "course_main_resources_exercises";
  }
  switch (task.resourceType) {
    case 1:
      return "common_video_play";
    case 2:
      return "course_main_resources_doc";
    case 3:
      return "course_main_resources_exercises";
    default:
      return "";
  }
}

long DownloadViewController::numberOfSections(plat::TableView& /*table*/) {
  return static_cast<long>(downloadingSectionArr_.size());
}

long DownloadViewController::numberOfRows(plat::TableView& /*table*/, long section) {
  if (section < 0 || section >= static_cast<long>(downloadingSectionArr_.size())) return 0;
  return static_cast<long>(downloadingSectionArr_[static_cast<std::size_t>(section)].size());
}

std::optional<double> DownloadViewController::heightForRow(plat::TableView& /*table*/,
                                                           plat::IndexPath /*path*/) {
  return DownloadingCell::heightOfCell();
}

std::optional<double> DownloadViewController::heightForHeader(plat::TableView& /*table*/, long /*section*/) {
  return kHeaderHeight;
}

// The title comes from the group's first task, as all tasks of a group share its label. A task
// without a label stands alone under a blank title.
plat::ViewPtr DownloadViewController::viewForHeader(plat::TableView& table, long section) {
  if (section < 0 || section >= static_cast<long>(downloadingSectionArr_.size())) return nullptr;
  auto label = std::make_shared<plat::Label>(plat::Rect{{15, 0}, {table.frame().size.width, kHeaderHeight}});
  label->setBackgroundColor(plat::Color::rgb255(0xF1, 0xF1, 0xF1));
  label->setFont(plat::Font::systemFont(14));
  label->setTextColor(SkinManage::shareInstance()->colorScheme().downloadTitleColor);
  label->setText(ZUQTypedFormat::format(
      "   %@", {downloadingSectionArr_[static_cast<std::size_t>(section)].front()->script1}));
  return label;
}

// Makes the finished or the downloading kind of row, depending on the task's status. It never
// returns null: a stale path or a missing resource gives a bare cell. A reused cell still carries
// its previous task's state, so texts, select mode and separator are set on each pass.
plat::TableViewCellPtr DownloadViewController::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto task = taskAt(indexPath);
  if (!task) return std::make_shared<plat::TableViewCell>();
  plat::TableViewCellPtr made;
  if (task->status == JWDownloadInfo::kStatusFinished) {
    auto cell = std::dynamic_pointer_cast<DownloadFinishCell>(table.dequeueReusableCell(kFinishIdentifier));
    if (!cell) cell = DownloadFinishCell::cellWithReuseIdentifier(kFinishIdentifier);
    if (!cell) return std::make_shared<plat::TableViewCell>();
    for (const auto& subview : cell->contentView()->subviews())
      subview->setNeedsLayout();
    if (const auto title = cell->titleLab()) title->setText(task->script2);
    if (const auto subTitle = cell->subTitleLabel())
      subTitle->setText(RZPubFunction::formatDataSize(task->fileSize, 1));
    const auto& group = downloadingSectionArr_[static_cast<std::size_t>(indexPath.section)];
    const bool lastOfGroup = indexPath.row == static_cast<long>(group.size()) - 1;
    const bool lastGroup = indexPath.section == static_cast<long>(downloadingSectionArr_.size()) - 1;
    // The last row of a group needs no line, since the next header follows; only the very last row
    // of the list keeps its own. With two groups of two, row 1 of section 0 hides the line and row
    // 1 of section 1 shows it.
    if (const auto separator = cell->separatorImageView()) separator->setHidden(lastOfGroup && !lastGroup);
    cell->setSelectMode(isEditMode_);
    if (isEditMode_) {
      // Looked up with find, because operator[] would add an entry for each row drawn. A missing
      // entry counts as not selected.
      const auto found = downloadingSelectDic_.find(task->key);
      cell->setSelectStatus(found == downloadingSelectDic_.end() ? kNotSelected : found->second);
    }
    if (const std::string icon = typeIconName(*task); !icon.empty())
      if (const auto view = cell->resourceTypeImageView()) view->setImage(imageFrombundle(icon));
    made = cell;
  } else {
    auto cell = std::dynamic_pointer_cast<DownloadingCell>(table.dequeueReusableCell(kDownloadingIdentifier));
    if (!cell) {
      cell = DownloadingCell::cellWithReuseIdentifier(kDownloadingIdentifier);
      if (!cell) return std::make_shared<plat::TableViewCell>();
      // Set only on a newly made cell; a reused one has it from its first use. Without it, the
      // row's button would not reach downloadCell.
      cell->setDelegate(self<DownloadCellDelegate>());
    }
    // The row's own refresh lays it out for the table's width.
    cell->setFrame({{0, 0}, {table.frame().size.width, DownloadingCell::heightOfCell()}});
    cell->setSelectMode(isEditMode_);
    cell->setDownloadInfo(*task);
    if (isEditMode_) {
      const auto found = downloadingSelectDic_.find(task->key);
      cell->setSelectStatus(found == downloadingSelectDic_.end() ? kNotSelected : found->second);
    }
    if (const std::string icon = typeIconName(*task); !icon.empty())
      if (const auto view = cell->resourceTypeImageView()) view->setImage(imageFrombundle(icon));
    made = cell;
  }
  return made;
}

// In delete mode a tap toggles the row's tick and does nothing else. Otherwise it opens a finished
// task or, for an unfinished one, acts like the row's button.
void DownloadViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto task = taskAt(indexPath);
  if (!task) return;
  if (isEditMode_) {
    // The first tap on a row adds its entry, which does not yet count as selected and so takes the
    // branch that ticks it.
    auto& value = downloadingSelectDic_[task->key];
    if (value == kSelected) {
      value = kNotSelected;
      updateSelelAllState();
    } else {
      usageEvent("EL_my_dl_select", "选择");
      value = kSelected;
      // Ticking the last open row by hand has the same effect as select-all, so the right button
      // changes to cancel.
      if (taskCount() == static_cast<std::size_t>(selectedCount())) selectBtnPress();
    }
    table.reloadData();
    refreshBottomView();
    return;
  }
  table.deselectRow(indexPath, true);
  usageEvent("EL_my_dl_detail", "课程详情");
  if (task->status == JWDownloadInfo::kStatusFinished) {
    openFinishedTask(task);
    return;
  }
  pressRow(*task);
}

plat::TableViewCell::EditingStyle DownloadViewController::editingStyleForRow(plat::TableView& /*table*/,
                                                                             plat::IndexPath /*indexPath*/) {
  // Outside delete mode a row offers the platform's own delete action; inside it the ticks take
  // over, and the two ways do not mix.
  return isEditMode_ ? plat::TableViewCell::EditingStyle::None : plat::TableViewCell::EditingStyle::Delete;
}

std::string DownloadViewController::titleForDeleteConfirmation(plat::TableView& /*table*/,
                                                               plat::IndexPath /*indexPath*/) {
  return text("lk_delete");
}

void DownloadViewController::commitEditingStyle(plat::TableView& /*table*/,
                                                plat::TableViewCell::EditingStyle style,
                                                plat::IndexPath indexPath) {
  if (isEditMode_ || style != plat::TableViewCell::EditingStyle::Delete) return;
  const auto task = taskAt(indexPath);
  if (!task) return;
  // Replaces the whole selection with this one row, so the alert counts 1 and a confirmation
  // deletes nothing else.
  downloadingSelectDic_ = {{task->key, kSelected}};
  deleteBtnPress();
}
