#pragma once
// The page on which a user with several identities (nodes of one organisation) picks, once after
// signing in, the one the app works in. The choice goes to the user centre in the background;
// once it was taken the flag of UCCCharacterSelection is set and the presenter is told. A failed
// change keeps the page, so the user can try again.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "usercenter/ui/UCCBaseViewController.h"

class UCCModelPresentationDelegate {
 public:
  virtual ~UCCModelPresentationDelegate() = default;
  virtual void modelViewControllerDidDismiss(const std::shared_ptr<plat::ViewController>& controller) = 0;
};

class UCCCharacterSelectionViewController : public UCCBaseViewController,
                                            public plat::TableViewDataSource,
                                            public plat::TableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "CharacterCell";
  static constexpr double kHUDSeconds = 1;

  std::string className() const override { return "UCCCharacterSelectionViewController"; }

  static bool isCharacterSelected();
  static void resetCharacterSelectionState();

  // Entries of the organisation extension's "node_items": "node_id", "node_name", "node_full_name".
  const plat::Value& characters() const { return characters_; }
  void setCharacters(plat::Value characters) { characters_ = std::move(characters); }
  std::uint64_t currentOrgID() const { return currentOrgID_; }
  void setCurrentOrgID(std::uint64_t id) { currentOrgID_ = id; }
  std::uint64_t currentNodeID() const { return currentNodeID_; }
  void setCurrentNodeID(std::uint64_t id) { currentNodeID_ = id; }
  std::shared_ptr<UCCModelPresentationDelegate> modelDelegate() const { return modelDelegate_.lock(); }
  void setModelDelegate(std::weak_ptr<UCCModelPresentationDelegate> delegate) {
    modelDelegate_ = std::move(delegate);
  }
  int originalStatusBarStyle() const { return originalStatusBarStyle_; }
  // Also restores that style when the page goes away.
  void setOriginalStatusBarStyle(int style) {
    originalStatusBarStyle_ = style;
    updateStatusBarStyleWhenDismissed_ = true;
  }

  const std::shared_ptr<plat::TableView>& tableView();
  const std::shared_ptr<plat::Button>& confirmButton() const { return confirmButton_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewDidDisappear(bool animated) override;

  // A text HUD on the page, gone after a second.
  void showHUDWithStatus(const std::string& status);
  // "choose_identity_org_name_level", 0 without one.
  long identityLevel() const;
  // The second line of a cell: the node's path without its first `level` levels, joined.
  static std::string pathText(const std::string& fullName, long level);

  // The confirm button.
  void confirm();

  // Table.
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didDeselectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  plat::Rect tableFrame();

  plat::Value characters_ = plat::Value::array();
  std::uint64_t currentOrgID_ = 0;
  std::uint64_t currentNodeID_ = 0;
  std::weak_ptr<UCCModelPresentationDelegate> modelDelegate_;
  int originalStatusBarStyle_ = 0;
  bool updateStatusBarStyleWhenDismissed_ = false;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::Button> confirmButton_;
};
