// A stored file read as a keyed archive (an XML property list), as the app reads its caches:
// the root archive, every key of it decoded as each kind, and the question records decoded from
// it and archived again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/FuzzFile.h"
#include "elearning/questions/records/CAnwers.h"
#include "elearning/questions/records/CQuestion.h"
#include "elearning/questions/records/CSubQuestion.h"
#include "platform/files/KeyedArchive.h"

namespace {

void decodeEveryKind(const plat::Value& archive) {
  const plat::KeyedUnarchiver coder(archive);
  if (!archive.isDictionary()) return;
  for (const auto& [key, value] : archive.dictionaryItems()) {
    (void)value;
    (void)coder.containsValueForKey(key);
    (void)coder.decodeInt64ForKey(key);
    (void)coder.decodeBoolForKey(key);
    (void)coder.decodeDoubleForKey(key);
    (void)coder.decodeStringForKey(key);
    (void)coder.decodeObjectForKey(key).toJSON();
  }
}

template <class Record>
void reencode(const std::shared_ptr<Record>& record) {
  if (!record) return;
  plat::KeyedArchiver coder;
  record->encodeWithCoder(coder);
  plat::Error error;
  (void)coder.archive().toPropertyList(&error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const campus_fuzz::FuzzFile file(data, size);
  if (!file.ok()) return 0;
  plat::Error error;
  const auto root = plat::KeyedArchiver::unarchiveObjectWithFile(file.path(), &error);
  if (!root) return 0;
  decodeEveryKind(*root);
  const plat::KeyedUnarchiver coder(*root);
  reencode(CQuestion::initWithCoder(coder));
  reencode(CSubQuestion::initWithCoder(coder));
  reencode(CAnwers::initWithCoder(coder));
  reencode(CAnwersObj::initWithCoder(coder));
  (void)CQuestion::objectWithDictionary(*root);
  (void)CQuestion::objectWithDictionary_isExam(*root);
  return 0;
}
