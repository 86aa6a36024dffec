#pragma once
// The signed-in user's backpack items as a grid, three tiles a row, twenty at a time with
// pull-to-refresh and load-more. Type 0 is the my-items page of the backpack's main page: a tile
// opens the item detail, whose Use opens the item type's use address and whose Send opens the
// contact picker and then the send-gift page for the person chosen; it keeps itself current from
// five notices. Type 1 gives one of the user's items to the known person `uid`: a tile opens the
// send-gift page at once.
//
// Paging counts the rows the service sent (spent items are not shown, but they still occupy the
// server's offsets); a load-more that began before a refresh is dropped. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "social/backpack/ui/BPBaseViewController.h"
#include "social/backpack/ui/BPItemDetailViewController.h"
#include "social/backpack/ui/BPMyBackpackCell.h"
#include "social/backpack/ui/BPSendGiftViewController.h"

class BPMyBackpackViewController : public BPBaseViewController,
                                   public BPMyBackpackCellDelegate,
                                   public BPItemDetailViewControllerDelegate,
                                   public BPSendGiftViewControllerDelegate,
                                   public plat::TableViewDataSource,
                                   public plat::TableViewDelegate {
 public:
  static constexpr std::uint64_t kPageSize = 20;
  static constexpr const char* kPickerComponentId = "zad.av.uvariz.ed";
  static constexpr const char* kClaimPrizeNotification = "event_claim_prize";
  static constexpr const char* kSelectResultNotification = "event_ims_select_result";
  static constexpr const char* kOpenGiftBagSuccessNotification = "bp_notication_open_giftbag_success";
  static constexpr const char* kSendFlowerSuccessNotification = "event_send_flower_success";

  BPMyBackpackViewController();
  ~BPMyBackpackViewController() override;
  std::string className() const override { return "BPMyBackpackViewController"; }

  long type() const { return type_; }
  void setType(long type) { type_ = type; }
  std::uint64_t uid() const { return uid_; }
  void setUid(std::uint64_t uid) { uid_ = uid; }
  bool isPushByBackpackComponent() const { return isPushByBackpackComponent_; }
  void setIsPushByBackpackComponent(bool on) { isPushByBackpackComponent_ = on; }

  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }
  const std::vector<BPItem>& dataArray() const { return dataArray_; }
  const std::shared_ptr<plat::Label>& emptyLabel() const { return emptyLabel_; }
  const plat::ViewControllerPtr& selectPeopleController() const { return selectPeopleController_; }
  const std::shared_ptr<BPItemDetailViewController>& modelViewController() const {
    return modelViewController_;
  }
  const BPItem& selectedItem() const { return selectedItem_; }
  bool isSelectedItem() const { return isSelectedItem_; }
  // The service offset the next load-more asks for.
  std::uint64_t nextOffset() const { return receivedRows_; }

  // "cmp://zad.av.uvariz.ed/select_list?segments=0,1&title=<encoded title>"
  static std::string pickerAddress();
  // The item's use address: "<url>?itemid=..&itemtype=..&itemcount=.." or "<url>?code=<encoded>",
  // joined with "&" when the address already has a query.
  static std::string useAddress(const BPItem& item);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void loadData();
  void loadMoreData();
  void reloadTable(bool more);
  static std::vector<BPItem> fillBPItemTypeForMyItemList(const std::vector<BPItem>& items);

  void handleNotify_sendGiftSuccess(const plat::Value& object);
  void handleNotify_selectPepoleResult(const plat::Value& object);
  void refresh();

  void onClickItem(const BPItem& item) override;
  void onCloseItemDetailViewController() override;
  void onUseItem(const BPItem& item) override;
  void onSendItem(const BPItem& item) override;
  void onCloseSendGiftViewController(long code) override;
  using plat::ViewController::presentViewController;
  void presentViewController(const plat::ViewControllerPtr& page, const plat::ViewControllerPtr& source);

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void initSubView();
  void showEmptyLabel();
  void closeDetail();
  void setHostFlag(bool keepsLook);
  std::shared_ptr<BPMyBackpackViewController> self();

  long type_ = 0;
  std::uint64_t uid_ = 0;
  bool isPushByBackpackComponent_ = true;
  std::shared_ptr<plat::TableView> contentTableView_;
  std::vector<BPItem> dataArray_;
  std::shared_ptr<plat::Label> emptyLabel_;
  plat::ViewControllerPtr selectPeopleController_;
  std::shared_ptr<BPItemDetailViewController> modelViewController_;
  BPItem selectedItem_;
  bool isSelectedItem_ = false;
  std::uint64_t receivedRows_ = 0;
  std::uint64_t generation_ = 0;
};
