#pragma once
// One reply row of the question detail: avatar, teacher mark, name, a "老师" or "我" tag, the
// relative time, edit and delete buttons for the reply's author, and the text, folded to 110
// points once it measures 114 or more, with a show-all button. The row asks its screen for every
// action: the screen owns the delete request and its answer, so a reload that rebuilds the rows
// while a delete is under way loses nothing.

#include <memory>
#include <string>

#include "elearning/qa/model/EntityQAConteList1.h"
#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MyQADetailTableCellDelegate {
 public:
  virtual ~MyQADetailTableCellDelegate() = default;
  virtual void editReply(const plat::Value& replyId, const std::string& content) = 0;
  virtual void showAll(const plat::Value& replyId) = 0;
  // The author confirmed the reply's delete sheet.
  virtual void deleteReply(const plat::Value& replyId) = 0;
};

class MyQADetailTableCell : public plat::TableViewCell {
 public:
  static constexpr double kFoldFrom = 114;
  static constexpr double kFoldedHeight = 110;

  MyQADetailTableCell(std::string replyUserId);
  std::string className() const override { return "MyQADetailTableCell"; }

  // Builds the subviews (the screen's width `width`).
  void loadUI(double width);
  // Fills the row for the reply; `unfolded` when it is the one reply shown in full.
  void fill(const EntityQAConteList3& reply, const std::string& timeText, bool unfolded);

  void editReply();
  void showAll();
  void deleteReply();

  std::weak_ptr<MyQADetailTableCellDelegate> delegate;
  plat::Value replyId;
  plat::Value cellTag;
  const std::string& replyUserId() const { return replyUserId_; }

  const std::shared_ptr<plat::ImageView>& LogoImage() const { return logo_; }
  const std::shared_ptr<plat::ImageView>& teacherTdImage() const { return teacher_; }
  const std::shared_ptr<plat::Label>& NameLabel() const { return name_; }
  const std::shared_ptr<plat::Label>& discLabel() const { return tag_; }
  const std::shared_ptr<plat::Label>& timeLable() const { return time_; }
  const std::shared_ptr<plat::Label>& QAContent() const { return content_; }
  const std::shared_ptr<plat::Button>& btnEdit() const { return edit_; }
  const std::shared_ptr<plat::Button>& btnDelete() const { return delete_; }
  const std::shared_ptr<plat::Button>& btnShowAll() const { return showAll_; }

 private:
  std::string replyUserId_;
  std::shared_ptr<plat::ImageView> logo_;
  std::shared_ptr<plat::ImageView> teacher_;
  std::shared_ptr<plat::Label> name_;
  std::shared_ptr<plat::Label> tag_;
  std::shared_ptr<plat::Label> time_;
  std::shared_ptr<plat::Label> content_;
  std::shared_ptr<plat::Button> edit_;
  std::shared_ptr<plat::Button> delete_;
  std::shared_ptr<plat::Button> showAll_;
};
