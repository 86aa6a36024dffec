/*
 * Builds the catalogue page around a table known here by class name alone, so the page reaches it
 * through keys and selectors. The key table lets a host set the public fields by name. The
 * CREATE_VIEWS signal then makes the table, copies those fields into it and starts its load.
 * Nothing here passes on a field changed after that signal, so hosts set them first.
 */
#include "elearning/course/screens/CourseDetailViewController.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/KeyValueObserving.h"

// The table is built on the first call and lives as a static, so the address keyTable() hands out
// stays valid.
const plat::KeyTable& CourseDetailViewController::classKeys() {
  static const plat::KeyTable table = [] {
    plat::KeyTable keys(&BaseViewController::classKeys());
    keys.add<CourseDetailViewController>(
        "parentType", [](const CourseDetailViewController& s) { return plat::Value(s.parentType); },
        [](CourseDetailViewController& s, const plat::Value& v) {
          s.parentType = static_cast<std::int32_t>(v.integerValue());
        });
    keys.add<CourseDetailViewController>(
        "targetId", [](const CourseDetailViewController& s) { return plat::Value(s.targetId); },
        [](CourseDetailViewController& s, const plat::Value& v) { s.targetId = v.integerValue(); });
    keys.add<CourseDetailViewController>(
        "courseId", [](const CourseDetailViewController& s) { return plat::Value(s.courseId); },
        [](CourseDetailViewController& s, const plat::Value& v) { s.courseId = v.integerValue(); });
    keys.add<CourseDetailViewController>(
        "entity", [](const CourseDetailViewController& s) { return plat::Value(s.entity); },
        [](CourseDetailViewController& s, const plat::Value& v) { s.entity = v.as<CourseEntity>(); });
    return keys;
  }();
  return table;
}

void CourseDetailViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) createViews();
}

// Before the views exist the cast of the null pointer gives null, and the call does nothing.
void CourseDetailViewController::setTableValue(const plat::Value& value, std::string_view key) const {
  if (const auto table = std::dynamic_pointer_cast<plat::KeyValueObject>(tableViewCourseMain_))
    table->setValueForKey(value, key);
}

// True means the selector was sent; it says nothing about how the table's work ended.
bool CourseDetailViewController::tellTable(std::string_view selector, const plat::Value& param) const {
  if (!tableViewCourseMain_ || !tableViewCourseMain_->respondsToSelector(selector)) return false;
  tableViewCourseMain_->performSelector(selector, plat::Value(), param);
  return true;
}

void CourseDetailViewController::createViews() {
  navigationView()->setHidden(true);
  // A class that is missing or does not make a view ends in null here, and the method stops with
  // the navigation bar already hidden.
  tableViewCourseMain_ =
      std::dynamic_pointer_cast<plat::View>(plat::ClassFactory::shared().create(kTableClassName));
  if (!tableViewCourseMain_) return;
  const auto bounds = view()->bounds();
  tableViewCourseMain_->setFrame(bounds);
  tableViewCourseMain_->setBackgroundColor(plat::Color::rgb255(0xFF, 0xFF, 0xFF));
  view()->addSubview(tableViewCourseMain_);
  // The keys go in before "loadData:", so the table already holds them when its load begins.
  setTableValue(plat::Value(entity), "entity");
  setTableValue(plat::Value(targetId), "targetId");
  setTableValue(plat::Value(courseId), "courseId");
  setTableValue(plat::Value(parentType), "parentType");
  // The entity's own id wins over courseId: with an entity of Id 12 and courseId 7, the table is
  // told to load 12, though its "courseId" key was given 7.
  tellTable("loadData:", entity ? plat::Value(entity->Id().integerValue()) : plat::Value(courseId));
}
