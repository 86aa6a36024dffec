#include "elearning/course/model/LastStudyTargetSource.h"

#include "elearning/shell/core/CommonData.h"
#include "platform/base/ResetRegistry.h"

namespace {

LastStudyTargetSource::Reader& reader() {
  static LastStudyTargetSource::Reader r;
  return r;
}

}  // namespace

void LastStudyTargetSource::setReader(Reader newReader) {
  plat::ResetRegistry::addOnce<&LastStudyTargetSource::reset>();
  reader() = std::move(newReader);
}

std::int64_t LastStudyTargetSource::getLastStudyTargetId() {
  return reader() ? reader()() : CommonData::sharedInstance()->getLastStudyTargetId().integerValue();
}

void LastStudyTargetSource::reset() {
  reader() = nullptr;
}
