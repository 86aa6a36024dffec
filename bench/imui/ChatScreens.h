#pragma once
// The IM screens' world for the screen pairs: the chat fixture of the IM tests (resources,
// signed-in user 1001, container, window and navigation stack), with one person chat whose 1,000
// messages are stored in the user's real message database under the benchmark's sandbox.
// Made once by main and ended before the process's statics go.

#include <cstdint>
#include <memory>
#include <string>

#include "im/ui/chat/ChatTestSupport.h"
#include "im/ui/chat/MessageContentDecorator.h"

namespace campus_bench {

class ChatScreens : public ChatTest {
 public:
  static constexpr int kMessages = 1000;
  static constexpr std::uint64_t kPeer = 2002;

  ChatScreens();
  ~ChatScreens() override;
  void TestBody() override {}

  bool ready() const { return ready_; }
  const std::string& databasePath() const { return databasePath_; }
  std::string messageTable() const;
  const std::shared_ptr<IMSConversation>& conversation() const { return conversation_; }
  plat::Window& window() { return *ChatTest::window; }
  UIDriver& driver() { return *ui; }

  // Opens the chat on the navigation stack, waits for its first page and lays it out; nothing
  // when the page did not load.
  std::shared_ptr<MessageViewController> openChat();
  // Back to the page under the chat, the chat gone.
  void closeChat();
  // Drags the list to its top until every stored message is on it.
  bool loadWholeHistory(const std::shared_ptr<MessageViewController>& page);

  // The text of the i-th stored message (empty for pictures and voice messages).
  static std::string textOf(int i);

 private:
  void store();

  std::string databasePath_;
  std::shared_ptr<IMSConversation> conversation_;
  std::shared_ptr<MessageContentDecorator> list_;
  bool ready_ = false;
};

}  // namespace campus_bench
