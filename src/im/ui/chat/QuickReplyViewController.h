#pragma once
// The page on which the signed-in user edits the quick replies the chat input offers: add a
// reply (at most 50 UTF-16 units, no duplicates), delete marked replies, and reorder them by a
// long press. Every change writes the whole list to "<IM documents>/config/quickreply.plist"
// at once, atomically; without a readable file the list is the four default replies.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

class QuickReplyViewController : public plat::ViewController,
                                 public plat::TableViewDataSource,
                                 public plat::TableViewDelegate,
                                 public plat::GestureRecognizerDelegate,
                                 public plat::TextViewDelegate {
 public:
  static constexpr std::size_t kMaxReplyLength = 50;
  static constexpr double kInputHeight = 44;
  static constexpr double kRowHeight = 44;
  static constexpr double kHeaderHeight = 22;

  // The file of the signed-in user's quick replies.
  static std::string quickReplyPath();
  // The file's list; the four localised defaults when it is missing or not an array of texts.
  static std::vector<std::string> loadQuickReplies(const std::string& path);
  static std::vector<std::string> defaultQuickReplies();

  QuickReplyViewController();
  std::string className() const override { return "QuickReplyViewController"; }
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }

  const std::vector<std::string>& arrMessage() const { return arrMessage_; }
  bool isEditing() const { return isEditing_; }
  const std::map<std::string, plat::IndexPath>& deleteDictionary() const { return deleteDictionary_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::TextView>& textView() const { return textView_; }
  const std::shared_ptr<plat::Label>& tipLabel() const { return tipLabel_; }
  const plat::ButtonPtr& addButton() const { return addButton_; }
  const plat::ButtonPtr& deleteButton() const { return deleteButton_; }
  const plat::BarButtonItemPtr& editButton() const { return editButton_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void addMessageEvent();
  void deleteMessageEvent();
  void editDidClick();
  // Writes the list; whether the file was written.
  bool updateQuickReplyMessage(const std::vector<std::string>& list);
  void resetTextView();
  bool stringExist(const std::string& text) const;
  void handleSingleFingerEvent();
  // Reorder mode: the table edits without delete mode.
  void beginReorder();

  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didDeselectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canMoveRow(plat::TableView& table, plat::IndexPath indexPath) override;
  plat::TableViewCell::EditingStyle editingStyleForRow(plat::TableView& table,
                                                       plat::IndexPath indexPath) override;
  void moveRow(plat::TableView& table, plat::IndexPath from, plat::IndexPath to) override;
  bool gestureRecognizerShouldBegin(plat::GestureRecognizer& recognizer) override;
  void textViewDidChange(plat::TextView& view) override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;

 private:
  std::shared_ptr<QuickReplyViewController> self() {
    return std::static_pointer_cast<QuickReplyViewController>(shared_from_this());
  }
  void showHint(const std::string& key);

  std::vector<std::string> arrMessage_;
  std::map<std::string, plat::IndexPath> deleteDictionary_;
  bool isEditing_ = false;
  std::shared_ptr<plat::TableView> tableView_;
  plat::ViewPtr backgroundView_;
  std::shared_ptr<plat::ImageView> inputBackGroundView_;
  std::shared_ptr<plat::TextView> textView_;
  std::shared_ptr<plat::Label> tipLabel_;
  plat::ButtonPtr addButton_;
  plat::ButtonPtr deleteButton_;
  plat::BarButtonItemPtr editButton_;
  std::shared_ptr<plat::TapGestureRecognizer> tap_;
};
