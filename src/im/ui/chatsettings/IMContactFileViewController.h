#pragma once
// The files exchanged in one person chat, newest change first. A tap downloads a file, pauses a
// running download or opens a downloaded file (the previewer; zip archives the "open in" menu);
// the owner can swipe a file away; pulling the list down reloads it.

#include <memory>
#include <string>

#include "im/ui/chatsettings/IMContactFileViewModel.h"
#include "im/ui/shell/NoResultView.h"
#include "platform/base/SelectorTable.h"
#include "platform/preview/PreviewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class IMContactFileViewController : public plat::ViewController,
                                    public plat::TableViewDataSource,
                                    public plat::TableViewDelegate,
                                    public plat::PreviewControllerDataSource,
                                    public plat::PreviewControllerDelegate {
 public:
  static constexpr double kRowHeight = 56;
  static constexpr const char* kPageName = "IMContactFileViewController";

  static std::shared_ptr<IMContactFileViewController> create();
  ~IMContactFileViewController() override;
  std::string className() const override { return "IMContactFileViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // Set by the opener before the page loads.
  std::string conversationId;

  const std::shared_ptr<IMContactFileViewModel>& viewModel() const { return viewModel_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<NoResultView>& emptyView() const { return emptyView_; }
  const std::shared_ptr<plat::DocumentInteractionController>& document() const { return document_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  void core_leftButtonClick();

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView&, plat::IndexPath) override { return true; }
  void commitEditingStyle(plat::TableView& table, plat::TableViewCell::EditingStyle style,
                          plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCell::EditingStyle editingStyleForRow(plat::TableView&, plat::IndexPath) override {
    return plat::TableViewCell::EditingStyle::Delete;
  }

  long numberOfPreviewItems(plat::PreviewController&) override { return 1; }
  std::string previewItemAtIndex(plat::PreviewController& controller, long index) override;
  void previewControllerDidDismiss(plat::PreviewController& controller) override;

 private:
  IMContactFileViewController() = default;
  void buildInterface();
  void startObserving();
  void updateEmptyView();
  void loadAgain();
  void showLoadingHud();
  void showDeletingHud();
  void hideHud();
  void showToast(const std::string& text);
  void open(const IMContactFileCellViewModelPtr& row);
  std::weak_ptr<IMContactFileViewController> weakSelf();

  std::shared_ptr<IMContactFileViewModel> viewModel_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<NoResultView> emptyView_;
  // Whether a list has loaded: until one has, a failed load says so, never "no files".
  bool listLoaded_ = false;
  bool hasAddedPullRefreshView_ = false;
  std::shared_ptr<plat::DocumentInteractionController> document_;
  std::shared_ptr<int> observer_ = std::make_shared<int>(0);
};
