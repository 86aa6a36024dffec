#pragma once
// The content keys of core messages, as the connection core and the layers above it read and
// write them. Each key's text is its own name.

// Connection status (notify type 0): the status number, 1 connected, 2 connecting, 3 disconnected.
inline constexpr const char* kCN_CSC_STATUS = "kCN_CSC_STATUS";

// A failed connection the user should hear of (notify type 17): the error's domain, code and
// description.
inline constexpr const char* kCN_CONNECTION_ERROR_DOMAIN = "kCN_CONNECTION_ERROR_DOMAIN";
inline constexpr const char* kCN_CONNECTION_ERROR_CODE = "kCN_CONNECTION_ERROR_CODE";
inline constexpr const char* kCN_CONNECTION_ERROR_DESCRIPTION = "kCN_CONNECTION_ERROR_DESCRIPTION";

// One arrived conversation message (notify type 1), alone or as an entry of a batch.
inline constexpr const char* kCN_CONV_MSG_ARRIVED_CONVERSATION_ID = "kCN_CONV_MSG_ARRIVED_CONVERSATION_ID";
inline constexpr const char* kCN_CONV_MSG_ARRIVED_CONVERSATION_TYPE =
    "kCN_CONV_MSG_ARRIVED_CONVERSATION_TYPE";
inline constexpr const char* kCN_CONV_MSG_ARRIVED_SENDER_ID = "kCN_CONV_MSG_ARRIVED_SENDER_ID";
inline constexpr const char* kCN_CONV_MSG_ARRIVED_MSG_ID = "kCN_CONV_MSG_ARRIVED_MSG_ID";
inline constexpr const char* kCN_CONV_MSG_ARRIVED_MSG_TIME = "kCN_CONV_MSG_ARRIVED_MSG_TIME";
inline constexpr const char* kCN_CONV_MSG_ARRIVED_INBOX_MSG_ID = "kCN_CONV_MSG_ARRIVED_INBOX_MSG_ID";
inline constexpr const char* kCN_CONV_MSG_ARRIVED_CONTENT = "kCN_CONV_MSG_ARRIVED_CONTENT";
inline constexpr const char* kCN_CONV_MSG_ARRIVED_IS_READ = "kCN_CONV_MSG_ARRIVED_IS_READ";
inline constexpr const char* kCN_CONV_MSG_ARRIVED_IS_LISTEN = "kCN_CONV_MSG_ARRIVED_IS_LISTEN";
inline constexpr const char* kCN_CONV_MSG_ARRIVED_NEED_ACK = "kCN_CONV_MSG_ARRIVED_NEED_ACK";
inline constexpr const char* kCN_CONV_MSG_ARRIVED_IS_SENDBYMYSELF = "kCN_CONV_MSG_ARRIVED_IS_SENDBYMYSELF";
inline constexpr const char* kCN_CONV_MSG_ARRIVED_IS_RECALL = "kCN_CONV_MSG_ARRIVED_IS_RECALL";

// A batch of arrived messages (notify type 11); the batch is also the result of an inbox fetch.
inline constexpr const char* kCN_CONV_MSG_ARRIVED_MSG_BATCH = "kCN_CONV_MSG_ARRIVED_MSG_BATCH";
inline constexpr const char* kCN_CONV_MSG_ARRIVED_MSG_REMAIN = "kCN_CONV_MSG_ARRIVED_MSG_REMAIN";
inline constexpr const char* kCN_CONV_MSG_ARRIVED_MAX_INBOX_ID = "kCN_CONV_MSG_ARRIVED_MAX_INBOX_ID";

// Acknowledge the inbox up to an id (notify type 3).
inline constexpr const char* kCN_ACK_INBOX_MSG_REQ_INBOX_MSG_ID = "kCN_ACK_INBOX_MSG_REQ_INBOX_MSG_ID";

// Send a conversation message (notify type 4) and its answer.
inline constexpr const char* kCN_SEND_CONV_MSG_CONVERSATION_ID = "kCN_SEND_CONV_MSG_CONVERSATION_ID";
inline constexpr const char* kCN_SEND_CONV_MSG_CONVERSATION_TYPE = "kCN_SEND_CONV_MSG_CONVERSATION_TYPE";
inline constexpr const char* kCN_SEND_CONV_MSG_CONVERSATION_CONTENT =
    "kCN_SEND_CONV_MSG_CONVERSATION_CONTENT";
inline constexpr const char* kCN_SEND_CONV_MSG_CONVERSATION_QOS = "kCN_SEND_CONV_MSG_CONVERSATION_QOS";
inline constexpr const char* kCN_SEND_CONV_MSG_CONVERSATION_RESPONSE_MSG_ID =
    "kCN_SEND_CONV_MSG_CONVERSATION_RESPONSE_MSG_ID";
inline constexpr const char* kCN_SEND_CONV_MSG_CONVERSATION_RESPONSE_MSG_TIME =
    "kCN_SEND_CONV_MSG_CONVERSATION_RESPONSE_MSG_TIME";

// Mark read (notify type 6), both ways.
inline constexpr const char* kCN_MARK_READ_CONV_MSG_REQ_MSG_ID = "kCN_MARK_READ_CONV_MSG_REQ_MSG_ID";
inline constexpr const char* kCN_MARK_READ_CONV_MSG_REQ_CONV_ID = "kCN_MARK_READ_CONV_MSG_REQ_CONV_ID";

// Read cursors of several conversations (notify type 12) and the answer's entries.
inline constexpr const char* kCN_GET_CONV_READ_CURSOR_BATCH_CONV_IDS =
    "kCN_GET_CONV_READ_CURSOR_BATCH_CONV_IDS";
inline constexpr const char* kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_IDS =
    "kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_IDS";
inline constexpr const char* kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_ID =
    "kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_ID";
inline constexpr const char* kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_CURSOR =
    "kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_CURSOR";

// The total unread count (notify type 13).
inline constexpr const char* kCN_SYNC_UNREAD_TOTAL_TO_SERVICEE = "kCN_SYNC_UNREAD_TOTAL_TO_SERVICEE";

// Fetch inbox messages (notify type 14).
inline constexpr const char* kCN_GET_INBOX_MSG_INBOX_MSG_ID = "kCN_GET_INBOX_MSG_INBOX_MSG_ID";
inline constexpr const char* kCN_GET_INBOX_MSG_LIMIT = "kCN_GET_INBOX_MSG_LIMIT";

// Recall a message (notify type 15).
inline constexpr const char* kCN_RECALL_MESSAGE_TIME = "kCN_RECALL_MESSAGE_TIME";
inline constexpr const char* kCN_RECALL_MESSAGE_CONV_ID = "kCN_RECALL_MESSAGE_CONV_ID";

// Online state (notify type 16): the request's users and the answer's rows.
inline constexpr const char* kCN_GET_ONLINESTATE_UID = "kCN_GET_ONLINESTATE_UID";
inline constexpr const char* kCN_ONLINEINFO_RESPONSE = "kCN_ONLINEINFO_RESPONSE";
inline constexpr const char* kCN_ONLINEINFO_UID = "kCN_ONLINEINFO_UID";
inline constexpr const char* kCN_ONLINEINFO_PLATEFORME_TYPE = "kCN_ONLINEINFO_PLATEFORME_TYPE";
inline constexpr const char* kCN_ONLINEINFO_IOS_PUSHING = "kCN_ONLINEINFO_IOS_PUSHING";

// Set the push configuration (notify type 9). Only the token is read by the core.
inline constexpr const char* kCN_SET_USER_CONFIG_TOKEN = "kCN_SET_USER_CONFIG_TOKEN";
inline constexpr const char* kCN_SET_USER_CONFIG_START_HOUR = "kCN_SET_USER_CONFIG_START_HOUR";
inline constexpr const char* kCN_SET_USER_CONFIG_START_MINUTES = "kCN_SET_USER_CONFIG_START_MINUTES";
inline constexpr const char* kCN_SET_USER_CONFIG_END_HOUR = "kCN_SET_USER_CONFIG_END_HOUR";
inline constexpr const char* kCN_SET_USER_CONFIG_END_MINUTES = "kCN_SET_USER_CONFIG_END_MINUTES";
