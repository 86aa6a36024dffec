#include "social/backpack/ui/BPGiftBox.h"

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/dispatch/Clock.h"
#include "social/backpack/ui/BackpackUtil.h"

std::shared_ptr<BPGiftBox> BPGiftBox::instanceFromBPAddItemLog(const BPAddItemLog& log) {
  auto row = std::make_shared<BPGiftBox>();
  row->addItemlog = log;
  row->servertime = static_cast<std::uint64_t>(plat::Clock::current().secondsSince1970() * 1000);
  if (!zxu_stringIsEmpty(log.voiceMessaage)) {
    row->voiceFilePath = BackpackUtil::wavFilePathByName(log.voiceMessaage);
    if (!row->voiceFilePath) ZXU_LOG_INFO("组件名: 背包, 语音消息的文件标识不可用作文件名");
  }
  return row;
}
