/*
 * Runs the page that lists a group's shared files. A request lists the folder, builds and merges
 * the rows and puts them in dataArray_, which the table methods read; transfer reports change
 * those row models in place and the cells redraw themselves. A tap downloads, pauses or opens a
 * file by its status, a committed delete asks the server before it drops the row, and a long press
 * offers to pass the file on. Callbacks hold the page weakly, so pending work does not keep it
 * alive. buildInterface has to run before the first request, whose results go straight to the
 * views.
 */
#include "im/ui/chatsettings/GroupShareViewController.h"

#include <atomic>
#include <filesystem>
#include <system_error>

#include "container/KQPWendel.h"
#include "filetransfer/CommonFileTransmissionManager.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/ui/chatsettings/GroupShareCell.h"
#include "im/ui/chatsettings/IMContactFile.h"
#include "im/ui/chatsettings/IMContactFileModel.h"
#include "im/ui/chatsettings/IMContactFileWrapper.h"
#include "im/ui/chatsettings/IMGroupShareModel.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/DateFormatter.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/BoundedFileRead.h"
#include "platform/files/Sandbox.h"
#include "platform/net/URLEncoding.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"

namespace fs = std::filesystem;

namespace {

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

std::chrono::nanoseconds seconds(double value) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(value));
}

std::string sessionOf(const std::optional<plat::Value>& permission) {
  return GroupShareListing::sessionOf(permission);
}

// Every value of a page address is escaped whole, so a name holding "&", "#" or "=" stays one
// value of its own key.
std::string escaped(const std::string& value) {
  return plat::percentEscape(value, "-._~");
}

}  // namespace

std::shared_ptr<GroupShareViewController> GroupShareViewController::initWithGroup(
    std::shared_ptr<IMSGroupObject> group) {
  auto page = std::shared_ptr<GroupShareViewController>(new GroupShareViewController());
  page->group_ = std::move(group);
  // currentSession and setCurrentSession use listing_ unchecked, so it is set before the page is
  // registered as an observer or handed out.
  page->listing_ = std::make_shared<GroupShareListing>(getGroupShareDirectoryPath());
  CommonFileTransmissionManager::sharedInstance().addObserver(page);
  return page;
}

GroupShareViewController::~GroupShareViewController() {
  // The manager holds its observers weakly and drops this one by itself.
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
  clearPreviewCopy();
}

const plat::SelectorTable& GroupShareViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("core_leftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      qyv_popViewControllerAnimated(static_cast<GroupShareViewController&>(self), true, nullptr);
      return plat::Value();
    });
    return t;
  }();
  return table;
}

std::weak_ptr<GroupShareViewController> GroupShareViewController::weakSelf() {
  // Needs a shared_ptr to own the page already, so neither the constructor nor the destructor can
  // use it.
  return std::static_pointer_cast<GroupShareViewController>(plat::ViewController::shared_from_this());
}

std::string GroupShareViewController::currentSession() const {
  return listing_->currentSession();
}

void GroupShareViewController::setCurrentSession(std::string session) {
  listing_->setCurrentSession(std::move(session));
}

std::string GroupShareViewController::getGroupShareDirectoryPath() {
  return IMContactFileModel::contactFileFolder();
}

std::string GroupShareViewController::convertByteToString(std::uint64_t bytes) {
  return GroupShareListing::convertByteToString(bytes);
}

void GroupShareViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  buildInterface();
  netRequestFileData();
  auto weak = weakSelf();
  QYV_addPullToRefreshWithActionHandler(*tableView_, [weak](QYVRefreshControl&) {
    if (auto self = weak.lock()) self->netRequestFileData();
  });
}

void GroupShareViewController::buildInterface() {
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  core_setTitleWithText(*this, plat::Value::dictionary(
                                   {{"text", text("GroupChatManageViewController_lb_Title_GroupSharing")}}));
  core_setLeftBarButtonItem(*this, plat::Value());

  // No layout under the bars: the stand-in lays every page under them, so the page keeps its
  // content below them itself.
  const double top = kUIScreen_TopBarHeight;
  const plat::Rect bounds = view()->bounds();
  const NoResultViewModel model("general_not_icon_group", text("GroupShareViewController_Empty_List"), "",
                                "");
  // Added before the table and with the same frame, so it lies beneath it: showEmptyView raises
  // its alpha, and refreshTableView hides the table above it. With top at 64, a view 800 high
  // leaves 736 for both.
  emptyView_ = NoResultView::create({0, top, bounds.size.width, bounds.size.height - top}, &model);
  emptyView_->setAlpha(0);
  view()->addSubview(emptyView_);

  tableView_ = std::make_shared<plat::TableView>(
      plat::Rect{0, top, bounds.size.width, bounds.size.height - top}, plat::TableView::Style::Plain);
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  tableView_->setRowHeight(kRowHeight);
  tableView_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setHidden(true);
  auto self = std::static_pointer_cast<GroupShareViewController>(plat::ViewController::shared_from_this());
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  tableView_->registerCell("cell", [](const std::string& id) { return GroupShareCell::create(id); });
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  view()->addSubview(tableView_);
}

void GroupShareViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  IMTrackEventManager::beginLogPageView("GroupShareViewController");
}

void GroupShareViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  IMTrackEventManager::endLogPageView("GroupShareViewController");
}

// --- HUDs ---

void GroupShareViewController::showHudTips(const std::string& label) {
  // Takes down the HUD of an earlier step first. The new one gets no delay, so whoever calls
  // showHudTips has to call hideHud when the work ends.
  hideHud();
  QYVToastHud::instance()->showWithLable(true, label, "", view());
}

void GroupShareViewController::hideHud() {
  QYVToastHud::instance()->hide(true, view());
}

void GroupShareViewController::showHUDWithString(const std::string& label, double hideDelay) {
  hideHud();
  QYVToastHud::instance()->show(true, label, view(), hideDelay);
}

// --- the list ---

void GroupShareViewController::netRequestFileData() {
  auto weak = weakSelf();
  if (!group_) {
    QYVToastHud::instance()->show(true, text("GroupShareViewController_Group_Not_Found"), view(), 1.5);
    // Without a group there is no folder to ask for, so no request is started; the empty view
    // follows the message one second later.
    plat::DispatchQueue::main()->after(seconds(1), [weak] {
      if (auto self = weak.lock()) self->showEmptyView();
    });
    return;
  }
  showHudTips(text("GroupShareViewController_update_data"));
  // The background closure takes its own reference to the group, so fetching the session needs
  // nothing from the page.
  const auto group = group_;
  GroupShareListing::list(
      listing_, [group] { return GroupSharePermission::get(*group, false); }, weak,
      [weak](const plat::Error& error, const CSDentryList& entries) {
        auto self = weak.lock();
        if (!self) return;
        if (error) {
          QYV_endRefreshing(*self->tableView_);
          self->hideHud();
          // A folder the server does not know counts as an empty one: no message, just the empty
          // view. Other errors show their text and bring up the empty view a second later.
          if (isEqualToErrorCode(error, kFolderNotFound)) {
            self->showEmptyView();
            return;
          }
          self->showHUDWithString(error.localizedDescription(), 1);
          plat::DispatchQueue::main()->after(seconds(1), [weak] {
            if (auto page = weak.lock()) page->showEmptyView();
          });
          return;
        }
        // The rows still need their stored states, so the HUD and the refresh control stay until
        // the merge answers.
        self->parseFileData(entries, [weak](std::vector<GroupShareModelPtr> rows) {
          auto page = weak.lock();
          if (!page) return;
          QYV_endRefreshing(*page->tableView_);
          page->hideHud();
          page->dataArray_ = std::move(rows);
          page->refreshTableView();
          page->tableView_->reloadData();
          if (page->dataArray_.empty()) page->showEmptyView();
        });
      });
}

void GroupShareViewController::parseFileData(
    const CSDentryList& entries, std::function<void(std::vector<GroupShareModelPtr>)> completion) {
  // buildRows sets a status from the disk, then a stored record may replace it: a download without
  // a finished file starts as kNotDownloaded and becomes kPaused when its record holds state 4.
  GroupShareListing::mergeStoredStates(listing_->buildRows(entries), std::move(completion));
}

void GroupShareViewController::configGroupShareModelState(GroupShareModel& model,
                                                          const CommonFileInfo& record) {
  model.applyTransferRecord(record);
}

GroupShareModelPtr GroupShareViewController::searchModelWithDentryId(
    const std::string& dentryId, const std::vector<GroupShareModelPtr>& rows) {
  return GroupShareListing::searchModelWithDentryId(dentryId, rows);
}

bool GroupShareViewController::checkFileExistAtPath(const std::string& path) {
  return GroupShareListing::checkFileExistAtPath(path);
}

void GroupShareViewController::refreshTableView() {
  tableView_->setHidden(dataArray_.empty());
}

void GroupShareViewController::showEmptyView() {
  emptyView_->setAlpha(1);
}

void GroupShareViewController::onCommonFileDownloadStateChanged(const CommonFileInfo& info) {
  GroupShareListing::applyReport(info, dataArray_);
}

// --- the table ---

long GroupShareViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(dataArray_.size());
}

plat::TableViewCellPtr GroupShareViewController::cellForRow(plat::TableView& table,
                                                            plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<GroupShareCell>(table.dequeueReusableCell("cell", indexPath));
  // The table may ask for a row the list no longer has; such a cell goes back unbound.
  if (!cell || indexPath.row < 0 || indexPath.row >= static_cast<long>(dataArray_.size())) return cell;
  cell->setDataModel(dataArray_[static_cast<std::size_t>(indexPath.row)]);
  auto weak = weakSelf();
  // The page holds the table, the table its cells and a cell this block, so a strong capture would
  // form a cycle.
  cell->block = [weak](const GroupShareModelPtr& model) {
    if (auto self = weak.lock()) self->cellLongPressAction(model);
  };
  // The last row has no dividing line: of three rows, row 2 hides it.
  cell->lineView->setHidden(indexPath.row == static_cast<long>(dataArray_.size()) - 1);
  return cell;
}

void GroupShareViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(dataArray_.size())) return;
  const auto row = dataArray_[static_cast<std::size_t>(indexPath.row)];
  switch (row->status()) {
    case GroupShareModel::kNotDownloaded:
    case GroupShareModel::kFailed:
    case GroupShareModel::kPaused:
      // A paused or failed row goes through the same call as a new one. The tap itself sets no
      // status; that changes when the manager reports back.
      download(row);
      break;
    case GroupShareModel::kDownloading:
      CommonFileTransmissionManager::sharedInstance().pauseDownloadWithDentryId(row->dentryId);
      break;
    case GroupShareModel::kDownloaded:
      open(row);
      break;
    default:
      break;
  }
}

void GroupShareViewController::download(const GroupShareModelPtr& row) {
  // A row whose server fields name no safe local file has nowhere to go.
  if (row->localPath.empty()) return;
  auto weak = weakSelf();
  const auto group = group_;
  // Scope 1 goes without a session; every other scope sends the listing's current one.
  CommonFileTransmissionManager::sharedInstance().downloadWithDentryId(
      row->dentryId, row->scope == 1 ? std::string() : currentSession(), row->localPath, row->md5,
      [weak, group](const std::string&, const std::string&, const plat::Error&) -> std::string {
        if (!group) return {};
        // Fetches a session for the manager and stores it for the page's later calls as well. The
        // captured group lets this work after the page has gone; only the storing is skipped then.
        const std::string session = sessionOf(GroupSharePermission::get(*group, true));
        if (auto self = weak.lock()) self->setCurrentSession(session);
        return session;
      });
}

void GroupShareViewController::open(const GroupShareModelPtr& row) {
  // The file goes into a folder of its own: the name (the uploader's) cannot leave it, and an
  // earlier file of the same name is never what shows. It is linked there, not copied, and only
  // when it is a regular file of the app's own folders; one that is not (a link out of them, a
  // pipe) is not opened, and the previewer says it cannot be previewed.
  if (!imcf_isSafeFileNamePart(row->fileName)) return;
  // previewFolder_ remembers one folder only, so the earlier one has to be deleted before the
  // member is overwritten.
  clearPreviewCopy();
  static std::atomic<unsigned> counter{0};
  // The counter gives 1, 2, 3 and so on within one run. It starts again in the next run, so a
  // folder of the same number may be left over and is removed first.
  const fs::path folder =
      fs::path(plat::Sandbox::temporary()) / "GroupSharePreview" / std::to_string(counter.fetch_add(1) + 1);
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  const fs::path target = folder / row->fileName;
  plat::BoundedReadFailure failure{};
  // create_directories resets ec on success, so this test judges the creation and not the removal
  // before it. If the creation failed, no link is tried.
  const bool placed = !ec && plat::linkForOpening(row->localPath, folder.string(), row->fileName, &failure);
  // The local copy has gone, so there is nothing to show; the new folder is removed again and the
  // preview members stay empty.
  if (!placed && failure == plat::BoundedReadFailure::NotFound) {
    fs::remove_all(folder, ec);
    return;
  }
  // Recorded before anything is presented, because previewItemAtIndex answers from previewPath_.
  // From here on the deletion is left to clearPreviewCopy.
  previewFolder_ = folder.string();
  previewPath_ = target.string();
  if (placed && target.extension() == ".zip") {
    // document_ keeps the controller alive after this method returns. No dismissal is handled on
    // this branch, so the folder stays until the next open or the end of the page.
    document_ = plat::DocumentInteractionController::interactionControllerWithURL(previewPath_);
    const auto screen = plat::Screen::main().bounds();
    document_->presentOpenInMenuFromRect({0, 0, screen.size.width, screen.size.height}, view(), true);
    return;
  }
  auto previewer = std::make_shared<plat::PreviewController>();
  auto self = std::static_pointer_cast<GroupShareViewController>(plat::ViewController::shared_from_this());
  previewer->dataSource = std::static_pointer_cast<plat::PreviewControllerDataSource>(self);
  previewer->delegate = std::static_pointer_cast<plat::PreviewControllerDelegate>(self);
  presentViewController(previewer, true);
}

// Runs on the next open, on dismissal of the previewer and in the destructor; the cleared members
// make a second call do nothing.
void GroupShareViewController::clearPreviewCopy() {
  if (!previewFolder_.empty()) {
    std::error_code ec;
    fs::remove_all(previewFolder_, ec);
  }
  previewFolder_.clear();
  previewPath_.clear();
}

std::string GroupShareViewController::previewItemAtIndex(plat::PreviewController&, long) {
  return previewPath_;
}

void GroupShareViewController::previewControllerDidDismiss(plat::PreviewController&) {
  clearPreviewCopy();
}

void GroupShareViewController::commitEditingStyle(plat::TableView& table,
                                                  plat::TableViewCell::EditingStyle style,
                                                  plat::IndexPath indexPath) {
  if (style != plat::TableViewCell::EditingStyle::Delete) return;
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(dataArray_.size())) return;
  table.setEditing(false, true);
  // The row is captured, not its index: the list can change while the request runs, and the index
  // is looked up again afterwards.
  const auto row = dataArray_[static_cast<std::size_t>(indexPath.row)];
  showHudTips(text("GroupShareViewController_deleting"));
  auto weak = weakSelf();
  const auto group = group_;
  plat::DispatchQueue::global()->async([weak, group, row] {
    if (!weak.lock()) return;
    plat::Error error;
    if (!group) {
      // A missing group becomes an error, so the main queue part below still runs and takes the
      // HUD down.
      error = plat::Error("IMSDK", -1);
    } else {
      const std::string session = sessionOf(GroupSharePermission::get(*group, false));
      if (auto self = weak.lock()) self->setCurrentSession(session);
      CSDentry::deleteWithSession(session, row->dentryId, &error);
    }
    plat::DispatchQueue::main()->async([weak, row, error] {
      auto self = weak.lock();
      if (!self) return;
      self->hideHud();
      if (error) {
        self->showHUDWithString(text("GroupShareViewController_delete_limit"), 1.5);
        return;
      }
      // Rows are compared as pointers. If a refresh has replaced the list meanwhile, the row is
      // not found, no index comes back and the table is left alone.
      const auto index = GroupShareListing::removeDeletedRow(self->dataArray_, row);
      if (!index) return;
      // The array has already lost the row, so the count the table asks for agrees with the
      // deletion: taking row 1 out of three leaves numberOfRows at 2.
      self->tableView_->deleteRows({{0, *index}}, plat::TableView::RowAnimation::Fade);
      self->refreshTableView();
    });
  });
}

// --- the long-press sheet ---

void GroupShareViewController::cellLongPressAction(const GroupShareModelPtr& model) {
  // The sheet later answers with a button index alone, so the model is kept for the two actions.
  longPressModel_ = model;
  auto sheet = std::make_shared<plat::ActionSheet>("");
  // The order of adding sets the indexes that clickedButtonAtIndex tests: cancel 0, forward 1,
  // save 2. The save button comes last because it is optional; without it the other two keep their
  // indexes.
  sheet->addButton(text("Common_msg_Cancel"));
  sheet->setCancelButtonIndex(0);
  sheet->addButton(text("TASMWeiboEditorViewController_define_kForwardTitle"));
  if (KQPWendel::instance()->getComponent(kNetDiskComponent))
    sheet->addButton(text("MessageCellMenu_SaveToNetDisk"));
  sheet->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(
      std::static_pointer_cast<GroupShareViewController>(plat::ViewController::shared_from_this())));
  sheet->showInView(view());
}

void GroupShareViewController::clickedButtonAtIndex(plat::AlertView&, long index) {
  if (index == 1) actionSheetTransmit();
  if (index == 2) actionSheetSaveToCloud();
}

std::string GroupShareViewController::transmitAddress(const GroupShareModel& model) {
  // The size is plain digits and needs no escaping. A file called "a&b.txt" has its name sent as
  // a%26b.txt, so the "&" does not start a new key.
  return "cmp://zad.av.uvariz.ed/netdisk_select_list?localPath=" + escaped(model.localPath) +
         "&size=" + std::to_string(model.size) + "&md5=" + escaped(model.md5) +
         "&name=" + escaped(model.fileName);
}

std::string GroupShareViewController::saveToCloudAddress(const GroupShareModel& model) {
  return "cmp://rar.od.irodov.netdisk/netdisk_save?name=" + escaped(model.fileName) +
         "&md5=" + escaped(model.md5);
}

void GroupShareViewController::actionSheetTransmit() {
  if (!longPressModel_) return;
  const auto self = std::static_pointer_cast<plat::Object>(plat::ViewController::shared_from_this());
  KQPWendel::instance()->goPage(plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(self)}}),
                                transmitAddress(*longPressModel_));
}

void GroupShareViewController::actionSheetSaveToCloud() {
  if (!longPressModel_) return;
  const auto self = std::static_pointer_cast<plat::Object>(plat::ViewController::shared_from_this());
  auto weak = weakSelf();
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(self)}}),
      saveToCloudAddress(*longPressModel_), [weak](const plat::Value& result) {
        auto page = weak.lock();
        if (!page) return;
        const plat::Value& saved = result["result"];
        // Only a number or a boolean can mean success: 1 or true does, while 0, a text or a
        // missing value counts as failed. The type is tested before boolValue is asked.
        const bool ok = (saved.isNumber() || saved.isBool()) && saved.boolValue();
        page->showHUDWithString(
            text(ok ? "MessageCellMenu_SaveNetDisk_Success" : "MessageCellMenu_SaveNetDisk_Failed"), 1.5);
      });
}
