/*
 * Fills the mine screen from three models and two local counters. loadData replaces the models,
 * shows what their caches hold and then asks the network; the answers come back through
 * ApiRoutine, which picks the handler by entity class. updateUserInfo draws the header, while
 * freshData and trainRemindListApi reload the table, whose red dots come from numbers kept in the
 * object. Customer and third-party accounts take the user from OZBAccountModel_, the others from
 * userInfoModel_.
 */
#include "elearning/account/More/MoreSetCtrl.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "appframework/NibRegistry.h"
#include "elearning/account/More/MyTableViewCell.h"
#include "elearning/account/More/SetCtrl.h"
#include "elearning/account/More/SuggestionFeedback.h"
#include "elearning/downloads/JWDownload/JWDownloadManage.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/ApiServerMessage.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/ResponeErrorMsg.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "platform/base/ClassFactory.h"
#include "platform/files/Sandbox.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"

namespace {

constexpr const char* kContentRowId = "MyTableViewCell2";
constexpr const char* kSpacerRowId = "MyTableViewCell1";
const plat::Color kListBackground = plat::Color::rgb255(0xF1, 0xF1, 0xF1);

// topLine marks a row that opens a block and a lineX of 0 one that closes it: sync, download and
// remind form one block, the other two stand alone.
struct RowInfo {
  LocalString title;
  const char* icon;
  bool topLine;
  double lineX;  // the bottom line's x; its width is the cell's less lineX - 15 (or the whole width at 0)
};

// Rows 3 and 5 have no case and become spacers. heightForRow and cellForRow both rely on this, so
// a new row needs its case here and in didSelectRow.
std::optional<RowInfo> rowInfo(long row) {
  switch (row) {
    case MoreSetCtrl::kSyncRow:
      return RowInfo{{"ls_sync_records"}, "my-tuBuXueShi", true, 54};
    case MoreSetCtrl::kDownloadRow:
      return RowInfo{{"lk_download_management"}, "my-download", false, 54};
    case MoreSetCtrl::kRemindRow:
      return RowInfo{{"ls_train_remind"}, "my-warnBlue", false, 0};
    case MoreSetCtrl::kSetRow:
      return RowInfo{{"ls_setting"}, "my-set", true, 0};
    case MoreSetCtrl::kFeedbackRow:
      return RowInfo{{"ls_suggestion_feedback"}, "my-feedback", true, 0};
    default:
      return std::nullopt;
  }
}

std::string currentAccount() {
  return BaseModel::lastLoginAccount();
}

// A screen from its interface resource, else made by class name; nothing when neither is there.
std::shared_ptr<plat::ViewController> screenNamed(const std::string& name, bool fromNib) {
  if (fromNib) {
    if (auto screen = appfw::NibRegistry::shared().lastObject<plat::ViewController>(name)) return screen;
  }
  return std::dynamic_pointer_cast<plat::ViewController>(plat::ClassFactory::shared().create(name));
}

}  // namespace

// DID_APPEAR does a full load only when no user has been shown yet or the account has changed
// since; otherwise the refreshed counts of WILL_APPEAR are enough.
void MoreSetCtrl::handleBoardSignal(appfw::BoardSignal signal) {
  CenterDrawerViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      buildScreen();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      loadData();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      freshData();
      break;
    case appfw::BoardSignal::DID_APPEAR:
      if (!preUserId_ || *preUserId_ != currentAccount()) loadData();
      break;
    default:
      break;
  }
}

// Leaves 64 points above and 48 below; the header takes 140 and the table the rest. On a screen
// 568 high the table gets 316, enough for the rows' 280.
void MoreSetCtrl::buildScreen() {
  setAutomaticallyAdjustsScrollViewInsets(true);
  setEdgesForExtendedLayout(plat::ViewController::kRectEdgeNone);
  navigationView()->setTitle(std::string(kTitle), std::nullopt);
  readCounts();

  const plat::Rect screen = plat::Screen::main().bounds();
  content_ =
      std::make_shared<plat::View>(plat::Rect{{0, 64}, {screen.size.width, screen.size.height - 64 - 48}});
  content_->setBackgroundColor(plat::Color::rgb255(245, 245, 255));
  view()->addSubview(content_);
  const double width = content_->frame().size.width;

  // A header that cannot be made is tolerated. updateUserInfo then returns before setting
  // preUserId_, so each DID_APPEAR loads again.
  userInfoCellcell_ = UserInfoCell::cellWithReuseIdentifier(UserInfoCell::kNibName);
  if (userInfoCellcell_) {
    userInfoCellcell_->setFrame({{0, 0}, {width, 140}});
    content_->addSubview(userInfoCellcell_);
  }

  tableView_ = std::make_shared<JWTableView>(
      plat::Rect{{0, 140}, {width, screen.size.height - 64 - 140 - 48}}, plat::TableView::Style::Plain);
  tableView_->setBackgroundColor(kListBackground);
  const auto me = self<MoreSetCtrl>();
  tableView_->set_delegate(me, me, me);
  tableView_->setAutoRefreshHeader(false, false);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  content_->addSubview(tableView_);

  // A reminder change needs the full loadData, as the unread dot comes from the server's list; the
  // other two only call for new local counts. The blocks hold the screen weakly so as not to keep
  // it alive.
  const auto center = plat::NotificationCenter::defaultCenter();
  const std::weak_ptr<MoreSetCtrl> weakSelf = me;
  center->addObserver(me, kRemindStateChangeNotification, [weakSelf](const plat::Notification&) {
    if (const auto s = weakSelf.lock()) s->loadData();
  });
  center->addObserver(me, kListNeedsUpdateNotification, [weakSelf](const plat::Notification&) {
    if (const auto s = weakSelf.lock()) s->freshData();
  });
  center->addObserver(me, kBackToMoreNotification, [weakSelf](const plat::Notification&) {
    if (const auto s = weakSelf.lock()) s->freshData();
  });
}

// Copies the account data into a CUser so that updateUserInfo serves both kinds of account. Null
// while there is no data, which leaves the header unchanged.
std::shared_ptr<CUser> MoreSetCtrl::accountUser() const {
  if (!OZBAccountModel_ || !OZBAccountModel_->accountData()) return nullptr;
  const auto& data = *OZBAccountModel_->accountData();
  auto user = std::make_shared<CUser>();
  user->setValue("UserLogo", plat::Value(data.UserLogo()));
  user->setValue("RealName", plat::Value(data.RealName()));
  user->setValue("Email", plat::Value(data.Email()));
  return user;
}

// Can run many times on one screen. The cache comes first, so the header has something to show at
// once and keeps it when offline.
void MoreSetCtrl::loadData() {
  const auto me = self<MoreSetCtrl>();
  // The old models, null on the first run, are unhooked before they are replaced, so that a late
  // answer to an earlier load is not matched against the new ones.
  for (const auto& old :
       {std::shared_ptr<appfw::Model>(userInfoModel_), std::shared_ptr<appfw::Model>(OZBAccountModel_),
        std::shared_ptr<appfw::Model>(myTrainRemindModel_)})
    if (old) old->removeObserver(this);
  userInfoModel_ = appfw::Model::modelWithObserver<UserInfoModel>(me);
  OZBAccountModel_ = appfw::Model::modelWithObserver<OZBAccountSyntonaeModel>(me);
  myTrainRemindModel_ = appfw::Model::modelWithObserver<TrainRemindModel>(me);

  myTrainRemindModel_->loadCache();
  userInfoModel_->loadCache();
  OZBAccountModel_->loadCache();

  const bool customer = CommonData::sharedInstance()->isCustomOr3rdPartAcount();
  updateUserInfo(customer ? accountUser() : userInfoModel_->userInfo());

  if (RZPubFunction::isConnectNetWork()) {
    if (customer)
      OZBAccountModel_->firstPage();
    else
      userInfoModel_->firstPage();
    // The number of full pages already cached is the page asked for: with a page size of 10, 0 to
    // 9 entries give 0, 10 give 1 and 25 give 2.
    const auto cached = static_cast<long long>(myTrainRemindModel_->contentArray().size());
    myTrainRemindModel_->getData_Pstart(cached / kRemindPageSize, kRemindPageSize);
  }
  freshData();
}

void MoreSetCtrl::readCounts() {
  synchroRecordNum_ = OfflineDataManage::sharedInstance()->getOfflineDataCount();
  downloadingNum_ = JWDownloadManage::shareInstance()->getDownloadingTask();
}

void MoreSetCtrl::freshData() {
  readCounts();
  if (tableView_) tableView_->reloadData();
}

void MoreSetCtrl::updateUserInfo(const std::shared_ptr<CUser>& user) {
  if (!user || !userInfoCellcell_) return;
  const std::string logo = user->UserLogo();
  // Only the last path component is used: "a/b/me.png" gives "me.png". An empty logo, or one
  // ending in a slash, leaves the address empty; the placeholder is passed along in either case.
  const std::string fileName = logo.empty() ? "" : std::filesystem::path(logo).filename().string();
  const std::string address =
      fileName.empty() ? "" : CommonData::sharedInstance()->getFullQAUserLogo(fileName);
  if (const auto avatar = userInfoCellcell_->userPicImageView())
    GET(avatar, address, imageFrombundle(kAvatarPlaceholder), 1);
  if (const auto name = userInfoCellcell_->nicknameLabel()) name->setText(user->RealName());
  // Set only after the header was drawn, so DID_APPEAR tries again for an account whose user never
  // arrived.
  preUserId_ = currentAccount();
}

// Messages are told apart by the model's level-1 entity class, not by the model object, and the
// first match wins. The null checks cover a message before the first loadData.
void MoreSetCtrl::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  if (!routine) return;
  if (userInfoModel_ && routine->isResClass(userInfoModel_->entityClassLevel1()))
    userInfoApi(message);
  else if (myTrainRemindModel_ && routine->isResClass(myTrainRemindModel_->entityClassLevel1()))
    trainRemindListApi(message);
  else if (OZBAccountModel_ && routine->isResClass(OZBAccountModel_->entityClassLevel1()))
    OZBAccountsyntonaeApi(message);
}

// On failure the server's own text is preferred; without one the general text is shown and the
// avatar falls back to the placeholder, while the name stays.
void MoreSetCtrl::userInfoApi(appfw::Message& message) {
  if (!message.sending()) dismissTips();
  if (message.succeed()) {
    updateUserInfo(userInfoModel_->userInfo());
  } else if (message.failed()) {
    if (const auto text = apiServerMessage(message)) {
      presentFailureTips(*text);
    } else {
      presentFailureTips(kUserInfoFailure);
      if (userInfoCellcell_)
        if (const auto avatar = userInfoCellcell_->userPicImageView())
          GET(avatar, "", imageFrombundle(kAvatarPlaceholder), 1);
    }
  }
}

void MoreSetCtrl::OZBAccountsyntonaeApi(appfw::Message& message) {
  if (!message.sending()) dismissTips();
  if (message.succeed()) {
    updateUserInfo(accountUser());
  } else if (message.failed()) {
    presentFailureTips(apiServerMessage(message).value_or(std::string(kUserInfoFailure)));
  }
}

// A failed or pending answer keeps the last dot. The flag is cleared first, so a list with nothing
// unread removes it. The null test keeps a missing status from being read as 0, which means
// unread.
void MoreSetCtrl::trainRemindListApi(appfw::Message& message) {
  if (!message.succeed()) return;
  hasUnreadRemind_ = false;
  for (const auto& remind : myTrainRemindModel_->contentArray()) {
    if (remind && !remind->Status().isNull() && remind->Status().intValue() == 0) {
      hasUnreadRemind_ = true;
      break;
    }
  }
  if (tableView_) tableView_->reloadData();
}

std::string MoreSetCtrl::cacheSizeText(std::uintmax_t bytes) {
  return cacheSizeTextOfMiB(static_cast<double>(bytes) / (1024.0 * 1024.0));
}

// Up to 0.001 above a whole number counts as whole: 12.0005 gives "12MB", 1.5 gives "1.50MB" and
// 0.0005 gives "0MB".
std::string MoreSetCtrl::cacheSizeTextOfMiB(double mib) {
  char text[64];
  if (std::fabs(mib - std::trunc(mib)) <= 0.001)
    std::snprintf(text, sizeof text, "%.0fMB", mib);
  else
    std::snprintf(text, sizeof text, "%.2fMB", mib);
  return text;
}

std::string MoreSetCtrl::getCacheNum() {
  return SetCtrl::cacheNumOfFolder(plat::Sandbox::caches() + "/" + SetCtrl::kCacheFolderName);
}

long MoreSetCtrl::numberOfRows(plat::TableView& /*table*/, long /*section*/) {
  return kRowCount;
}

std::optional<double> MoreSetCtrl::heightForRow(plat::TableView& /*table*/, plat::IndexPath indexPath) {
  return rowInfo(indexPath.row) ? 50.0 : 15.0;
}

// A reused cell still carries its previous row's look, so title, icon, lines and dot are set on
// each call; colours and background views only when it is made.
plat::TableViewCellPtr MoreSetCtrl::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto info = rowInfo(indexPath.row);
  if (!info) {
    auto cell = table.dequeueReusableCell(kSpacerRowId);
    if (!cell)
      cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kSpacerRowId);
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(kListBackground);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<MyTableViewCell>(table.dequeueReusableCell(kContentRowId));
  if (!cell) {
    cell = std::make_shared<MyTableViewCell>(kContentRowId);
    cell->setBackgroundColor(plat::Color::whiteColor());
    auto background = std::make_shared<plat::View>(cell->frame());
    background->setBackgroundColor(plat::Color::whiteColor());
    cell->setBackgroundView(background);
    auto selected = std::make_shared<plat::View>(cell->frame());
    selected->setBackgroundColor(plat::Color::rgb255(0xE4, 0xE4, 0xE4));
    cell->setSelectedBackgroundView(selected);
  }
  // A new row is still its default width; it is laid out at the table's.
  const double width = table.bounds().size.width;
  cell->titleLabel()->setText(info->title);
  cell->discribeImage()->setImage(imageFrombundle(info->icon));
  cell->separatorViewTop()->setHidden(!info->topLine);
  // The line takes the last half point of the 50-point row. The 39 is 54 - 15, matching the one
  // non-zero lineX in rowInfo; another inset needs this figure changed too.
  cell->mySeparatorView()->setFrame(info->lineX > 0 ? plat::Rect{{info->lineX, 49.5}, {width - 39, 0.5}}
                                                    : plat::Rect{{0, 49.5}, {width, 0.5}});
  bool dot = false;
  if (indexPath.row == kSyncRow) dot = synchroRecordNum_ > 0;
  if (indexPath.row == kDownloadRow) dot = downloadingNum_ > 0;
  if (indexPath.row == kRemindRow) dot = hasUnreadRemind_;
  cell->tishiImage()->setHidden(!dot);
  return cell;
}

void MoreSetCtrl::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  switch (indexPath.row) {
    case kSyncRow:
      goToSynchringRecordView();
      break;
    case kDownloadRow:
      downloadManage();
      break;
    case kRemindRow:
      pushTrainRemind();
      break;
    case kSetRow:
      goToSetView();
      break;
    case kFeedbackRow:
      feedback();
      break;
    default:
      break;
  }
}

void MoreSetCtrl::push(const std::shared_ptr<plat::ViewController>& screen) {
  if (!screen) return;
  if (const auto nav = navigationController()) nav->pushViewController(screen, true);
}

void MoreSetCtrl::goToSynchringRecordView() {
  push(screenNamed("SynchroRecordCtrl", false));
}

void MoreSetCtrl::downloadManage() {
  push(screenNamed("DownloadViewController", true));
}

void MoreSetCtrl::pushTrainRemind() {
  push(screenNamed("TrainRemindViewController", true));
}

// The text is set before the push, so the settings screen has it when its label is built; SetCtrl
// measures again when it appears.
void MoreSetCtrl::goToSetView() {
  const auto screen = screenNamed("SetCtrl", false);
  if (!screen) return;
  // The settings screen takes the cache size text through its "setCacheNum:" selector, when it has one.
  if (screen->respondsToSelector("setCacheNum:"))
    screen->performSelector("setCacheNum:", {}, plat::Value(getCacheNum()));
  push(screen);
}

void MoreSetCtrl::feedback() {
  push(std::make_shared<SuggestionFeedback>());
}
