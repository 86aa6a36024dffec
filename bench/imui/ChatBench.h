#pragma once
// The chat screen's pairs: chat_open and chat_scroll.

namespace campus_bench {

class ChatScreens;

// Registers the pairs over the chat `screens` holds, which outlives every benchmark run.
void registerChatPairs(ChatScreens& screens);

}  // namespace campus_bench
