#pragma once
// One note in full: the part of the course and the time above a separator, the note as a text
// page (escaped, no scripts, no navigation; at most the content height less 110 high, scrolling
// inside), and a footer with edit and delete. Edit presents the note editor; delete asks first
// ("确定删除这条笔记吗") and sends the delete half a second after the confirmation; a success posts
// "notelistNeedToUpdate" and returns to the list. "noteDetailNeedToUpdate" (from the editor)
// shows the new text and "1分钟前".

#include <memory>
#include <string>

#include "elearning/qa/model/NoteModels.h"
#include "elearning/qa/views/QATextPage.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// Declared for the opener; no party sends or answers these.
class NoteDetailViewDelegate {
 public:
  virtual ~NoteDetailViewDelegate() = default;
  virtual void deleteRows() {}
  virtual void editRows(const std::string& /*noteText*/) {}
};

class NoteDetailView : public BaseViewController,
                       public plat::WebViewDelegate,
                       public plat::AlertViewDelegate {
 public:
  static constexpr const char* kNoteDetailNeedToUpdate = "noteDetailNeedToUpdate";
  static constexpr const char* kConfirmTitleKey = "lk_note_delete_confirm";
  static constexpr double kDeleteDelaySeconds = 0.5;

  std::string className() const override { return "NoteDetailView"; }

  plat::Value noteId;
  std::string courseId;
  std::string targetId;
  std::string titleLabelText;
  std::string courseLabelText;
  std::string contentLabelText;
  std::string timeLableText;
  std::weak_ptr<NoteDetailViewDelegate> delegate;

  void viewDidLoad() override;
  void handleBoardSignal(appfw::BoardSignal signal) override;
  void defaultMsgCenter(long long tag) override;
  bool respondsToApiRoutine() const override { return true; }
  void ApiRoutine(appfw::Message& message) override;

  void backToNoteList();
  void editNote();
  void deleteNote();
  void deleteAction();
  void refreData(const plat::Notification& notification);
  void clickedButtonAtIndex(plat::AlertView& sheet, long index) override;
  void webViewDidFinishLoad(plat::WebView& webView) override;

  const std::shared_ptr<plat::View>& contentView() const { return contentView_; }
  const std::shared_ptr<plat::Label>& timeLable() const { return timeLable_; }
  const std::shared_ptr<plat::Label>& catalogLabel() const { return catalogLabel_; }
  const std::shared_ptr<QATextPage>& contentWebview() const { return contentWebview_; }
  const std::shared_ptr<plat::Button>& deleteButton() const { return deleteButton_; }
  const std::shared_ptr<plat::Button>& editButton() const { return editButton_; }
  const std::shared_ptr<DeleteModel>& deleteData() const { return deleteData_; }

 private:
  void buildViews();
  void loadPage();

  std::shared_ptr<DeleteModel> deleteData_;
  std::shared_ptr<plat::View> contentView_;
  std::shared_ptr<plat::Label> catalogLabel_;
  std::shared_ptr<plat::Label> timeLable_;
  std::shared_ptr<QATextPage> contentWebview_;
  std::shared_ptr<plat::ImageView> footer_;
  std::shared_ptr<plat::Button> deleteButton_;
  std::shared_ptr<plat::Button> editButton_;
};
