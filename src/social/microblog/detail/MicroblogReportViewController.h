#pragma once
// A page for reporting with a reason: five reasons to pick one from (the first marked when it
// opens), a description field with a grey placeholder, and a submit button. The keyboard lifts
// the list by its height and lowers it again. No screen opens it yet, and submitting keeps the
// choice on the page: the post service's report call needs a post id the page is not given.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "social/microblog/common/MicroblogBaseViewController.h"

class MicroblogReportViewController : public MicroblogBaseViewController,
                                      public plat::TableViewDataSource,
                                      public plat::TableViewDelegate {
 public:
  static constexpr const char* kTitleKey = "MicroBlogEditDecorator.reportTitle";
  static constexpr const char* kPlaceholderKey = "MicroBlogEditDecorator.txtMessageTitle";
  static constexpr const char* kSubmitKey = "MicroBlogEditDecorator.btnSubmitTitle";
  static constexpr const char* kOptionImage = "optionButton.png";
  static constexpr const char* kOptionSelectedImage = "optionButton_selected.png";
  static constexpr const char* kCellIdentifier = "Cell";
  static constexpr double kRowHeight = 30;
  static constexpr double kHeaderHeight = 120;
  static constexpr double kFooterHeight = 150;

  MicroblogReportViewController();
  ~MicroblogReportViewController() override;
  std::string className() const override { return "MicroblogReportViewController"; }

  void viewDidLoad() override;
  void sendReportMessage();
  void keyboardWillChangeFrame(const plat::Notification& notification);

  long numberOfSections(plat::TableView&) override { return 1; }
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView&, plat::IndexPath) override { return kRowHeight; }
  std::optional<double> heightForHeader(plat::TableView&, long) override { return kHeaderHeight; }
  std::optional<double> heightForFooter(plat::TableView&, long) override { return kFooterHeight; }
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForFooter(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;

  void textViewDidBeginEditing(plat::TextView& view);
  void textViewDidEndEditing(plat::TextView& view);

  // Reason code -> reason text key.
  const std::map<long, std::string>& dicOption() const { return dicOption_; }
  std::int64_t selIndex() const { return selIndex_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::TextView>& txtMessage() const { return txtMessage_; }
  const std::shared_ptr<plat::Button>& submitButton() const { return submitButton_; }
  // The reason code of the chosen row and the description ("" while the placeholder shows).
  long selectedReasonCode() const;
  std::string reportDescription() const;

  std::int64_t reportType = 0;
  std::uint64_t userid = 0;
  std::string name;

 private:
  class TextListener;
  std::string reasonKeyAt(long row) const;

  std::map<long, std::string> dicOption_;
  std::int64_t selIndex_ = 0;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::TextView> txtMessage_;
  std::shared_ptr<plat::Button> submitButton_;
  std::shared_ptr<plat::View> footer_;
  std::shared_ptr<TextListener> textListener_;
  plat::NotificationCenter::Token keyboardToken_{};
};
