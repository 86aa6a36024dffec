/*
 * Parses one catalogue file into a unit: the attributes of its group, and its smileys filed by id,
 * by tip and by position. The three indexes share the same immutable records, so a look-up by any
 * route gives the same object. Parsing copies every string out of the libxml2 tree, which is freed
 * when the unit is returned. The look-ups afterwards only read the indexes and answer with null or
 * nothing for an unknown key.
 */
#include "uikit/smiley/QYVSmileyUnit.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "foundation/ZXULog.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Bundle.h"

namespace {

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
// Strings that libxml2 hands out as copies belong to the caller and must be released with xmlFree.
struct XmlFree {
  void operator()(xmlChar* text) const { xmlFree(text); }
};

bool named(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

const xmlNode* firstChildNamed(const xmlNode* parent, const char* name) {
  for (const xmlNode* child = parent->children; child; child = child->next)
    if (named(child, name)) return child;
  return nullptr;
}

// Keeps an absent attribute (nothing) apart from one that is present but empty ("").
std::optional<std::string> attribute(const xmlNode* node, const char* name) {
  std::unique_ptr<xmlChar, XmlFree> value(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)));
  if (!value) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(value.get()));
}

std::string content(const xmlNode* node) {
  std::unique_ptr<xmlChar, XmlFree> text(xmlNodeGetContent(node));
  return text ? std::string(reinterpret_cast<const char*>(text.get())) : std::string();
}

// A template so that the same key mapping serves writing while parsing and reading from a const
// record. A key outside the four named ones, "def" included, selects def.
template <class Record>
auto& tipField(Record& record, std::string_view key) {
  if (key == "cn") return record.cn;
  if (key == "tw") return record.tw;
  if (key == "en") return record.en;
  if (key == "ID") return record.ID;
  return record.def;
}

QYVSmileyRecord readSmiley(const xmlNode* smiley, std::size_t index) {
  QYVSmileyRecord record;
  record.id = attribute(smiley, "id");
  record.filename = attribute(smiley, "filename");
  record.cs_img_id = attribute(smiley, "cs_img_id");
  record.index = index;
  if (const xmlNode* tip = firstChildNamed(smiley, "tip")) {
    // A tip form without an element stays unset, while an empty element stores "". The manager
    // relies on this: it shows a placeholder for an empty tip and reports none for an unset one.
    for (const xmlNode* child = tip->children; child; child = child->next) {
      if (child->type != XML_ELEMENT_NODE) continue;
      for (const auto key : QYVSmileyUnit::kTipKeys)
        if (named(child, std::string(key).c_str()))
          tipField(record, key) = content(child);  // the last one counts
    }
  }
  return record;
}

}  // namespace

const std::optional<std::string>& QYVSmileyRecord::tip(std::string_view key) const {
  return tipField(*this, key);
}

// Null means the file is missing or unreadable. Content that fails to parse gives a unit without
// smileys instead, so callers have to expect both.
std::shared_ptr<QYVSmileyUnit> QYVSmileyUnit::createObjWithContentsOfFile(const std::string& fileName) {
  const auto path = plat::Bundle::main().pathForResource(fileName, {}, kBundleFolder);
  if (path.empty()) {
    ZXU_LOG_DEBUG("smiley catalogue {} is missing", fileName);
    return nullptr;
  }
  const auto text = plat::AtomicFile::read(path);
  if (!text) {
    ZXU_LOG_DEBUG("smiley catalogue {} cannot be read", fileName);
    return nullptr;
  }
  return createObjWithContents(*text, fileName);
}

std::shared_ptr<QYVSmileyUnit> QYVSmileyUnit::createObjWithContents(std::string_view xml,
                                                                    std::string fileName) {
  auto unit = std::make_shared<QYVSmileyUnit>();
  unit->xmlFile = std::move(fileName);
  // No network and no entity expansion: the catalogue is data, nothing more.
  std::unique_ptr<xmlDoc, DocFree> doc(
      xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  // Only the first group under the root is read; further groups in the same file are ignored.
  const xmlNode* group = root ? firstChildNamed(root, "group") : nullptr;
  if (!group) {
    ZXU_LOG_DEBUG("smiley catalogue {} holds no group", unit->xmlFile);
    return unit;
  }
  unit->groupIdstr = attribute(group, "id").value_or("");
  unit->name = attribute(group, "name").value_or("");
  unit->showImageName = attribute(group, "normal_img").value_or("");
  unit->showHighLightImageName = attribute(group, "selected_img").value_or("");
  unit->typeStr = attribute(group, "type").value_or("");
  unit->imageTypeExt = attribute(group, "ext").value_or("");
  unit->strOrder = attribute(group, "order").value_or("");

  for (const xmlNode* child = group->children; child; child = child->next) {
    if (!named(child, "smiley")) continue;
    // The index is the position the record will take in indexKeyArr. Skipped smileys use none up:
    // if the second of three has no id, the third gets index 1.
    auto record = std::make_shared<const QYVSmileyRecord>(readSmiley(child, unit->indexKeyArr.size()));
    // A smiley without an id can be neither sent nor shown: it is left out.
    if (!record->id || record->id->empty()) {
      ZXU_LOG_DEBUG("smiley without id in {}", unit->xmlFile);
      continue;
    }
    // For a repeated id the later smiley wins here, but both stay in indexKeyArr. Ids 1, 2, 1 give
    // two entries by id and three by position, and looking up "1" finds the record with index 2.
    unit->smileyInfo[*record->id] = record;
    // Every language form leads to the same record. If two smileys share a tip, the later one
    // takes it over.
    for (const auto key : kTipKeys) {
      const auto& tip = record->tip(key);
      // An empty tip would turn "[]" into a smiley.
      if (tip && !tip->empty()) unit->tipKeyDict[*tip] = record;
    }
    // Moved last, because the maps above copy the pointer and the move leaves it null.
    unit->indexKeyArr.push_back(std::move(record));
  }
  return unit;
}

QYVSmileyRecordPtr QYVSmileyUnit::recordForId(std::string_view strId) const {
  const auto it = smileyInfo.find(std::string(strId));
  return it == smileyInfo.end() ? nullptr : it->second;
}

QYVSmileyRecordPtr QYVSmileyUnit::recordForTip(std::string_view tip) const {
  const auto it = tipKeyDict.find(std::string(tip));
  return it == tipKeyDict.end() ? nullptr : it->second;
}

std::optional<std::string> QYVSmileyUnit::getTip(std::string_view tipKey, std::string_view strId) const {
  const auto record = recordForId(strId);
  if (!record) return std::nullopt;
  return record->tip(tipKey);
}

std::optional<std::string> QYVSmileyUnit::getTip(std::string_view tipKey, std::size_t index) const {
  // Positions run from 0 to size minus 1, so an empty unit has no valid index.
  if (index >= indexKeyArr.size()) return std::nullopt;
  return indexKeyArr[index]->tip(tipKey);
}

std::optional<std::string> QYVSmileyUnit::imageFileName(const QYVSmileyRecordPtr& record) const {
  // The null check on the record lets both callers below pass on a failed look-up directly.
  if (!record || !record->filename) return std::nullopt;
  return *record->filename + "." + imageTypeExt;
}

std::optional<std::string> QYVSmileyUnit::getSmileyImageFileNameByid(std::string_view strId) const {
  return imageFileName(recordForId(strId));
}

std::optional<std::string> QYVSmileyUnit::getSmileyImageFileNameByTip(std::string_view tip) const {
  return imageFileName(recordForTip(tip));
}
