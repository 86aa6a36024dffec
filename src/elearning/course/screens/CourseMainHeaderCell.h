#pragma once
// A sub-chapter row of the course catalogue: a numbered chapter mark on the catalogue's vertical
// timeline and the sub-chapter's title.

#include <memory>
#include <vector>

#include "appframework/ActiveObject.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CourseMainHeaderCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "CourseMainHeaderCell";
  static constexpr double kTitleWidth = 250;

  CourseMainHeaderCell(Style style = Style::Default, std::string reuseIdentifier = kReuseIdentifier);
  std::string className() const override { return "CourseMainHeaderCell"; }

  // Nothing for no rows; else the mark shows the ordinal (the catalogue passes 1 + the sub-chapter
  // rows above in the chapter) and the title the row's "Title" at the index path's row.
  void fillData(const std::vector<appfw::ActiveObjectPtr>& rows, plat::IndexPath indexPath, long long index);

  const std::shared_ptr<plat::ImageView>& imageViewChapter() const { return imageViewChapter_; }
  const std::shared_ptr<plat::Label>& labChapter() const { return labChapter_; }
  const std::shared_ptr<plat::ImageView>& imageViewVertical() const { return imageViewVertical_; }
  const std::shared_ptr<plat::Label>& labChapterNum() const { return labChapterNum_; }
  const std::shared_ptr<plat::View>& viewSeparateLine() const { return viewSeparateLine_; }

 protected:
  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::ImageView> imageViewChapter_;
  std::shared_ptr<plat::Label> labChapter_;
  std::shared_ptr<plat::ImageView> imageViewVertical_;
  std::shared_ptr<plat::Label> labChapterNum_;
  std::shared_ptr<plat::View> viewSeparateLine_;
};
