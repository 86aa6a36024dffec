/*
 * Shows friend requests in a table and sends the user's answer to each. viewDidLoad builds the
 * table and starts the load; the result replaces friendList_ with new models, and the table reads
 * that list back through the data source calls. Cells report a decision through the delegate
 * calls, which both end in decide. A system notice of a new request starts the load again, and
 * refusedUris_ carries refusals from one load to the next. The SDK callbacks hold the page weakly,
 * so a late answer does not keep it alive.
 */
#include "im/ui/addressbook/NewFriendViewController.h"

#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/addressbook/AddressBookSDK.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVToastHud.h"

// The page is registered here and not in its constructor, because addObserver takes the shared_ptr
// that exists only after make_shared returns.
std::shared_ptr<NewFriendViewController> NewFriendViewController::create() {
  auto page = std::make_shared<NewFriendViewController>();
  AddressBookSDK::shared()->addObserver(page);
  return page;
}

// Works only while a shared_ptr owns the page, so it must not be called from the constructor.
std::shared_ptr<NewFriendViewController> NewFriendViewController::self() {
  return std::static_pointer_cast<NewFriendViewController>(plat::ViewController::shared_from_this());
}

void NewFriendViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  core_setTitleWithText(
      *this, plat::Value::dictionary(
                 {{"text", IMBundleManager::localizedText("AddressBookViewController_new_friends")}}));
  core_setLeftBarButtonItem(*this, plat::Value());
  // The view reaches under the navigation bar; the list starts below it.
  const plat::Rect full = view()->bounds();
  // The clamp keeps the height from going negative when the view is shorter than the top bar.
  tableView_ = std::make_shared<plat::TableView>(plat::Rect{
      {0, kUIScreen_TopBarHeight}, {full.width(), std::max(0.0, full.height() - kUIScreen_TopBarHeight)}});
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  tableView_->setDataSource(self());
  tableView_->setDelegate(self());
  tableView_->setBackgroundColor(plat::Color::clearColor());
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  view()->addSubview(tableView_);
  requestFriendList();
}

void NewFriendViewController::requestFriendList() {
  std::weak_ptr<NewFriendViewController> weak = self();
  AddressBookSDK::shared()->getFriendRequestList(
      0, kPageSize,
      [weak](const std::vector<IMSFriendRequest>& requests, bool) {
        auto page = weak.lock();
        if (!page) return;
        page->friendList_.clear();
        // New models know nothing of earlier decisions, so the state is worked out again from
        // refusedUris_. If "a" was refused and the next load still returns "a", its count is 1 and
        // the row starts as refused; an unknown "b" starts as pending.
        for (const auto& request : requests)
          page->friendList_.push_back(std::make_shared<NewFriendModel>(
              request, page->refusedUris_.count(request.requestUri) ? NewFriendModel::kRefused
                                                                    : NewFriendModel::kPending));
        if (page->tableView_) page->tableView_->reloadData();
      },
      [weak](const plat::Error& error) {
        if (auto page = weak.lock())
          QYVToastHud::instance()->show(true, imsdkErrorDescription(error), page->view());
      });
}

void NewFriendViewController::acceptFriendRequest(const std::shared_ptr<NewFriendModel>& model) {
  decide(model, true);
}

void NewFriendViewController::refuseFriendRequest(const std::shared_ptr<NewFriendModel>& model) {
  decide(model, false);
}

void NewFriendViewController::decide(const std::shared_ptr<NewFriendModel>& model, bool accept) {
  if (!model) return;
  std::weak_ptr<NewFriendViewController> weak = self();
  const std::string uri = model->friendRequest.requestUri;
  AddressBookSDK::shared()->approveFriendRequest(
      uri, accept, 0,
      [weak, model, accept, uri] {
        // The state changes only once the SDK confirms. After an error the model keeps its old
        // state and the row can be answered again.
        model->state = accept ? NewFriendModel::kAccepted : NewFriendModel::kRefused;
        auto page = weak.lock();
        if (!page) return;
        // Accepting also forgets an earlier refusal of the same uri, or the next load would show
        // it as refused.
        if (accept)
          page->refusedUris_.erase(uri);
        else
          page->refusedUris_.insert(uri);
        if (page->tableView_) page->tableView_->reloadData();
      },
      [weak](const plat::Error& error) {
        if (auto page = weak.lock())
          QYVToastHud::instance()->show(true, imsdkErrorDescription(error), page->view());
      });
}

void NewFriendViewController::onMessageReceived(const Message& message) {
  if (!message || message->messageType != 7) return;
  // Both checks must hold: the type number alone does not prove the class, so the cast may still
  // give null.
  const auto notice = std::dynamic_pointer_cast<IMSSystemMessage>(message);
  if (notice && notice->notifyType() == 6) onFriendRequested();
}

long NewFriendViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(friendList_.size());
}

plat::TableViewCellPtr NewFriendViewController::cellForRow(plat::TableView& table,
                                                           plat::IndexPath indexPath) {
  auto cell =
      std::dynamic_pointer_cast<NewFriendCell>(table.dequeueReusableCell(NewFriendCell::kReuseIdentifier));
  // Look and delegate are set once per cell; a reused cell only gets a new model below.
  if (!cell) {
    cell = NewFriendCell::create();
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(plat::Color::clearColor());
    cell->setDelegate(self());
  }
  cell->setFriendModel(friendList_[static_cast<std::size_t>(indexPath.row)]);
  return cell;
}

std::optional<double> NewFriendViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}
