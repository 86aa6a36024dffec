// The body ciphers, the session keys and the RSA-sealed sign-in data, built only with the
// encryption option.
#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <memory>

#include "im/sdk/core/IMCoreTestSupport.h"
#include "im/sdk/core/IMEndToEndFixture.h"
#include "im/sdk/core/encrypt/AES256Algorithm.h"
#include "im/sdk/core/encrypt/CppString.h"
#include "im/sdk/core/encrypt/RSAAlgorithm.h"
#include "im/sdk/core/encrypt/UUIDAlgorithm.h"
#include "im/sdk/core/encrypt/XXTea.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/core/socket/IMSocketBuffer.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "im/sdk/protocol/IMSchemaMessage.h"
#include "im/sdk/protocol/Instant_messaging_server_methods.pb.h"
#include "im/sdk/protocol/Package.pb.h"
#include "im/sdk/protocol/User_access_server_client_methods.pb.h"
#include "platform/base/Base64.h"

namespace {

// The published XXTEA block cipher, written out independently of the code under test, to forge
// cipher texts with a chosen length word and to check the framing against the reference.
void referenceEncrypt(std::vector<std::uint32_t>& v, const std::uint32_t k[4]) {
  // The divisions and v[n - 1] need a non-empty vector. The smallest frame the tests build has 2
  // words, giving 6 + 52 / 2 = 32 rounds; 4 words give 6 + 13 = 19.
  const auto n = static_cast<std::uint32_t>(v.size());
  std::uint32_t rounds = 6 + 52 / n, sum = 0, z = v[n - 1], y, e, p;
  do {
    sum += 0x9E3779B9;
    e = (sum >> 2) & 3;
    // Each word is mixed with its right neighbour y and with z, the new value of the word to its
    // left. The index wraps, so the last word takes v[0] as already changed in this round; the
    // walk must therefore go upwards and in place.
    for (p = 0; p < n; ++p) {
      y = v[(p + 1) % n];
      z = v[p] += (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z)));
    }
  } while (--rounds);
}

// Writes each word lowest byte first, so 0x64636261 becomes "abcd" on a machine of either byte
// order.
std::string wordsToBytes(const std::vector<std::uint32_t>& words) {
  std::string out;
  for (std::uint32_t w : words)
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<char>(w >> (8 * i)));
  return out;
}

// The same 16 bytes as kKey16, read as little-endian words: '1' is 0x31 and lands in the low byte
// of the first word. The two constants must change together, or the reference and the tested
// cipher would run under different keys.
const std::uint32_t kKeyWords[4] = {0x34333231, 0x38373635, 0x43424139, 0x47464544};  // "123456789ABCDEFG"
constexpr const char* kKey16 = "123456789ABCDEFG";

// A 2048-bit key pair made once for the suite; the client only ever sees the modulus.
struct ServerKey {
  // Owns the key pair; get() hands it over with EVP_PKEY_free as its deleter, so copies of
  // ServerKey share one OpenSSL object.
  std::shared_ptr<EVP_PKEY> pair;
  std::string modulus;

  // The function-local static runs the lambda once, on first use, so the slow RSA key generation
  // is paid for once per process and the tests see the same modulus.
  static const ServerKey& get() {
    static const ServerKey key = [] {
      ServerKey made;
      made.pair.reset(EVP_RSA_gen(2048), &EVP_PKEY_free);
      BIGNUM* n = nullptr;
      // With n null, OpenSSL allocates the BIGNUM and the caller has to free it. BN_bn2dec
      // likewise returns a buffer of its own, which is copied into modulus before being released.
      // The modulus is thus kept as decimal digits, the form that setPublicKey is given.
      EVP_PKEY_get_bn_param(made.pair.get(), OSSL_PKEY_PARAM_RSA_N, &n);
      char* digits = BN_bn2dec(n);
      made.modulus = digits;
      OPENSSL_free(digits);
      BN_free(n);
      return made;
    }();
    return key;
  }

  // Opens sealed data with the private half, as the server would. Failures come back as marker
  // texts in angle brackets, so a comparison in a test fails and prints the reason instead of
  // stopping the program.
  std::string decrypt(const std::string& base64) const {
    auto cipher = plat::base64Decode(base64);
    if (!cipher) return "<no base64>";
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(pair.get(), nullptr),
                                                                        &EVP_PKEY_CTX_free);
    EVP_PKEY_decrypt_init(context.get());
    EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING);
    std::size_t length = 0;
    // The call without an output buffer only asks for the room needed, which for a 2048-bit key is
    // 256 bytes. The second call sets length to the real size of the plain text, and the resize
    // below cuts the unused tail.
    EVP_PKEY_decrypt(context.get(), nullptr, &length, cipher->data(), cipher->size());
    std::string plain(length, '\0');
    if (EVP_PKEY_decrypt(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &length,
                         cipher->data(), cipher->size()) != 1) {
      return "<does not decrypt>";
    }
    plain.resize(length);
    return plain;
  }
};

TEST(XXTea, FramesPadsAndRoundTripsLikeTheReference) {
  // The lengths cover an empty body, a part of a block, exactly one or two blocks of 8, and one
  // byte more than a block.
  for (std::size_t length : {0u, 1u, 5u, 8u, 9u, 16u, 100u}) {
    SCOPED_TRACE(length);
    std::string plain;
    for (std::size_t i = 0; i < length; ++i)
      plain.push_back(static_cast<char>('a' + i % 26));
    auto cipher = XXTea::encrypt(plain, kKey16);
    ASSERT_TRUE(cipher);
    // The text is rounded up to blocks of 8, and 8 bytes for the length follow: 0 gives 8, 5 and 8
    // both give 16, 9 gives 24.
    EXPECT_EQ(cipher->size(), (length + 7) / 8 * 8 + 8);
    EXPECT_EQ(XXTea::decrypt(*cipher, kKey16), plain);

    std::vector<std::uint32_t> words;
    // Zero padding up to the next multiple of 8: length 9 gets 7 zeros. The outer % 8 makes it
    // none, not 8, when the length is already a multiple.
    const std::string padded = plain + std::string((8 - length % 8) % 8, '\0');
    for (std::size_t at = 0; at < padded.size(); at += 4) {
      std::uint32_t w = 0;
      // Packs four bytes lowest first, the inverse of wordsToBytes. The cast to unsigned char
      // keeps a byte above 0x7F from spreading its sign into the higher bits.
      for (int i = 0; i < 4; ++i)
        w |= static_cast<std::uint32_t>(static_cast<unsigned char>(padded[at + i])) << (8 * i);
      words.push_back(w);
    }
    // The real length goes behind the padded text, because zero padding alone could not be told
    // from zeros in the text. The zero word after it keeps the word count even: 5 bytes make 2 + 2
    // words, 16 bytes in all.
    words.push_back(static_cast<std::uint32_t>(length));
    words.push_back(0);
    referenceEncrypt(words, kKeyWords);
    EXPECT_EQ(*cipher, wordsToBytes(words));
  }
  EXPECT_EQ(XXTea::encrypt("hello", kKey16)->size(), 16u);
  // Only the first 16 key bytes count.
  EXPECT_EQ(XXTea::encrypt("hello", kKey16),
            XXTea::encrypt("hello", std::string(kKey16) + "-ABCD-0123456789"));
}

TEST(XXTea, RefusesWrongLengthsMissingKeysAndForgedLengthWords) {
  // Frames are whole blocks of 8 bytes and at least 8 long, so neither 12 bytes nor none can be a
  // cipher text.
  EXPECT_EQ(XXTea::decrypt(std::string(12, 'x'), kKey16), std::nullopt);
  EXPECT_EQ(XXTea::decrypt("", kKey16), std::nullopt);
  EXPECT_EQ(XXTea::encrypt("hello", ""), std::nullopt);
  EXPECT_EQ(XXTea::decrypt(*XXTea::encrypt("hello", kKey16), ""), std::nullopt);

  // 16 cipher bytes hold at most 8 plain bytes: a length word beyond that is refused, not filled.
  for (const auto& [claimed, accepted] : {std::pair{8u, true}, {9u, false}, {0xFFFFFFF0u, false}}) {
    // The first two words are "abcdefgh", followed by the forged length and the closing zero word.
    // 8 fits exactly and 9 is the first length too long; 0xFFFFFFF0 is large enough that adding 16
    // to it wraps to 0 in 32 bits.
    std::vector<std::uint32_t> words = {0x64636261, 0x68676665, claimed, 0};
    referenceEncrypt(words, kKeyWords);
    const auto plain = XXTea::decrypt(wordsToBytes(words), kKey16);
    EXPECT_EQ(plain.has_value(), accepted) << claimed;
    if (accepted) {
      EXPECT_EQ(*plain, "abcdefgh");
    }
  }
}

TEST(AES256Algorithm, PadsToBlocksAndRefusesBadPadding) {
  // Exactly 32 characters, the key size of AES-256; the comparison with key + "ignored" below
  // shows that characters after the 32nd have no effect.
  const std::string key = "12345678-ABCD-1234-ABCD-12345678";
  // A text that already fills its blocks gets a whole block of padding, so 16 bytes become 32 and
  // an empty text becomes 16. Decryption can then always expect padding to remove.
  EXPECT_EQ(AES256Algorithm::encrypt(std::string(16, 'x'), key)->size(), 32u);
  EXPECT_EQ(AES256Algorithm::encrypt("", key)->size(), 16u);
  const std::string plain = "a body of the IM server";
  auto cipher = AES256Algorithm::encrypt(plain, key);
  ASSERT_TRUE(cipher);
  EXPECT_EQ(cipher->size(), 32u);
  EXPECT_EQ(AES256Algorithm::decrypt(*cipher, key), plain);
  // Comparing two cipher texts also relies on encryption being repeatable: the same text and key
  // give the same bytes.
  EXPECT_EQ(AES256Algorithm::encrypt(plain, key + "ignored"), cipher);

  // A wrong key shows up only through the padding, which could look valid by chance under some
  // keys. Text and key are fixed here, so the result is the same on every run.
  EXPECT_EQ(AES256Algorithm::decrypt(*cipher, "another key"), std::nullopt);
  EXPECT_EQ(AES256Algorithm::decrypt(cipher->substr(0, 31), key), std::nullopt);
  EXPECT_EQ(AES256Algorithm::decrypt("", key), std::nullopt);
  EXPECT_EQ(AES256Algorithm::encrypt(plain, ""), std::nullopt);
}

TEST(RSAAlgorithm, SealsUpTo245BytesWithTheConfiguredKey) {
  // The public key is state shared by the whole process, so the test clears it first to see the
  // unconfigured case, whatever ran before, and clears it again at the end.
  RSAAlgorithm::clearPublicKey();
  EXPECT_EQ(RSAAlgorithm::encrypt("x"), "");
  // The modulus is read as decimal digits, so letters are refused, as is an empty text.
  EXPECT_FALSE(RSAAlgorithm::setPublicKey("12ab"));
  EXPECT_FALSE(RSAAlgorithm::setPublicKey(""));

  const ServerKey& server = ServerKey::get();
  ASSERT_TRUE(RSAAlgorithm::setPublicKey(server.modulus));
  // PKCS #1 v1.5 padding takes at least 11 bytes of the 256-byte modulus, which leaves 256 - 11 =
  // 245 for the data. One byte more gives the empty string, the same answer as with no key set.
  const std::string longest(245, 'k');
  const std::string sealed = RSAAlgorithm::encrypt(longest);
  EXPECT_EQ(plat::base64Decode(sealed)->size(), 256u);
  EXPECT_EQ(server.decrypt(sealed), longest);
  EXPECT_EQ(RSAAlgorithm::encrypt(std::string(246, 'k')), "");
  RSAAlgorithm::clearPublicKey();
}

TEST(UUIDAlgorithm, MakesKeysInTheUUIDFormFromTheCryptographicGenerator) {
  const auto k16 = UUIDAlgorithm::generateUUID16();
  const auto k32 = UUIDAlgorithm::generateUUID32();
  ASSERT_TRUE(k16 && k32);
  EXPECT_EQ(k16->size(), 16u);
  EXPECT_EQ(k32->size(), 32u);
  for (std::size_t i = 0; i < k32->size(); ++i) {
    // A full UUID has 36 characters in groups of 8-4-4-4-12. In 32 characters the last group is
    // cut to 8, and the hyphens stay at 8, 13, 18 and 23.
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = (*k32)[i];
    EXPECT_EQ(c == '-', hyphen) << i;
    if (!hyphen) {
      EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << c;
    }
  }
  EXPECT_EQ((*k16)[8], '-');
  EXPECT_NE(UUIDAlgorithm::generateUUID32(), k32);
}

TEST(CppString, ConvertsBetweenUTF8AndCharacters) {
  EXPECT_EQ(cpp_getstring("校园"), "校园");
  // The char32_t form holds one element per code point, so the emoji, 4 bytes in UTF-8, counts as
  // one.
  EXPECT_EQ(cpp_getwstring("a校\U0001F600"), std::u32string(U"a校\U0001F600"));
  EXPECT_EQ(cpp_stringWithwstring(U"a校\U0001F600"), "a校\U0001F600");
  // 0xC3 opens a two-byte UTF-8 sequence whose second byte is absent; the conversions answer
  // nullopt rather than a replacement character.
  EXPECT_EQ(cpp_getwstring("\xC3"), std::nullopt);
  EXPECT_EQ(cpp_stringWithstring("\xC3"), std::nullopt);
  // 0xD800 is a surrogate, which UTF-8 cannot encode. It is made by a cast because C++ does not
  // accept a surrogate as a \U escape.
  EXPECT_EQ(cpp_stringWithwstring(std::u32string(1, char32_t(0xD800))), std::nullopt);
}

// The parameter is the encryption type given to the factory: 1 selects XXTea and 2 selects AES256.
// Each TEST_P below runs once for either.
class EncryptedFactoryTest : public ::testing::TestWithParam<std::uint64_t> {
 protected:
  EncryptedFactoryTest() {
    factory->setUserId("42");
    EXPECT_TRUE(factory->setEncryptType(GetParam()));
    EXPECT_TRUE(RSAAlgorithm::setPublicKey(ServerKey::get().modulus));
  }
  // Clears the process-wide RSA key, so that tests which follow do not inherit a configured one.
  ~EncryptedFactoryTest() override { RSAAlgorithm::clearPublicKey(); }

  // Plays the server's side with the session key held by the factory. It gives a meaningful result
  // only after creat_AUTH_REQUEST has made that key, and for bodies sealed before the next sign-in
  // replaces it.
  std::optional<std::string> serverDecrypt(std::string_view bytes) const {
    return GetParam() == 1 ? XXTea::decrypt(bytes, factory->xxTeaKey())
                           : AES256Algorithm::decrypt(bytes, factory->xxTeaKey());
  }
  std::optional<std::string> serverEncrypt(std::string_view bytes) const {
    return GetParam() == 1 ? XXTea::encrypt(bytes, factory->xxTeaKey())
                           : AES256Algorithm::encrypt(bytes, factory->xxTeaKey());
  }

  // Declared before factory, whose initializer takes it: members are initialized in the order of
  // declaration.
  std::shared_ptr<FakeAuthEnvironment> environment = std::make_shared<FakeAuthEnvironment>();
  std::shared_ptr<IMOutPacketProtobufCreatManager> factory =
      std::make_shared<IMOutPacketProtobufCreatManager>(environment);
};

TEST_P(EncryptedFactoryTest, SealsTheSignInAndEncryptsEveryOtherBody) {
  auto auth = factory->creat_AUTH_REQUEST();
  ASSERT_NE(auth, nullptr);
  // The sign-in itself travels in the clear: it carries the key.
  const std::string authBytes = auth->getPacketData();
  // The header takes 8 bytes and the rest is the body, here equal to the unencrypted bodyData.
  EXPECT_EQ(authBytes.substr(8), auth->bodyData);
  impb::Body body;
  impb::RequestMsg request;
  impb::AuthRequest signIn;
  // The sign-in is nested three deep: the Body holds serialized messages, the first is a
  // RequestMsg, and its dataappend holds the AuthRequest. The login info is readable JSON that
  // names the cipher as text, "1" or "2".
  ASSERT_TRUE(IMSchemaMessage::parseFromData(body, auth->bodyData));
  ASSERT_TRUE(IMSchemaMessage::parseFromData(request, body.msgs(0)));
  ASSERT_TRUE(IMSchemaMessage::parseFromData(signIn, request.dataappend()));
  EXPECT_EQ(plat::Value::fromJSON(signIn.logininfo())["encrypt"], plat::Value(std::to_string(GetParam())));

  const std::string key = factory->xxTeaKey();
  EXPECT_EQ(key.size(), GetParam() == 1 ? 16u : 32u);
  // The session key travels as "k" inside the RSA-sealed data. It has to equal the factory's key,
  // or the server could not read the bodies that follow.
  EXPECT_EQ(plat::Value::fromJSON(ServerKey::get().decrypt(signIn.authdata())),
            plat::Value::dictionary(
                {{"t", "token-1"}, {"m", "ma/c=="}, {"n", "1700000000000:abcd1234"}, {"k", key}}));

  auto unread = factory->creat_SyncUnreadTotal_REQUEST(4);
  const std::string bytes = unread->getPacketData();
  EXPECT_NE(bytes.substr(8), unread->bodyData);
  EXPECT_EQ(serverDecrypt(bytes.substr(8)), unread->bodyData);
  // Bytes 4 and 5 of the header carry the length of the body as sent, low byte first and without
  // the header: an encrypted body of 24 bytes gives 24 and 0.
  EXPECT_EQ(bytes[4] | bytes[5] << 8, static_cast<int>(bytes.size() - 8));
  // A keep-alive has no body and stays a bare header. Encrypting the empty body would add 8 bytes
  // with XXTea or 16 with AES256.
  EXPECT_EQ(factory->creat_KEEP_ALIVE()->getPacketData().size(), 8u);

  // A new sign-in makes a new key.
  ASSERT_NE(factory->creat_AUTH_REQUEST(), nullptr);
  EXPECT_NE(factory->xxTeaKey(), key);
}

TEST_P(EncryptedFactoryTest, DecryptsWhatTheServerSendsAndBreaksOnWhatDoesNotDecrypt) {
  // Called for its side effect: it makes the session key that both serverEncrypt and the buffer
  // use.
  ASSERT_NE(factory->creat_AUTH_REQUEST(), nullptr);
  impb::KickedOfflineNotify kicked;
  kicked.set_reason("pad");
  const std::string plain =
      imtest::body({imtest::noticeMsg(IMProtocolMethods::kKickedOfflineNotify, kicked)});
  IMSocketBuffer buffer(factory);
  plat::Error error;
  // Two packets arrive in one piece and must be split. The heartbeat's empty body must bypass
  // decryption, since both ciphers refuse an empty input.
  auto received =
      buffer.processData(imtest::packet(IMPacketHeaderProtobuf::kOpRequest, *serverEncrypt(plain)) +
                             imtest::packet(IMPacketHeaderProtobuf::kOpHeartbeat, ""),
                         &error);
  EXPECT_FALSE(error) << error;
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(imtest::describe(*received[0]), "OpRequest CMDID_KICKED_OFFLINE");

  // A length no block cipher can produce: whole blocks of junk pass the padding check now and
  // then under a random key, which would make this case fail by chance.
  received =
      buffer.processData(imtest::packet(IMPacketHeaderProtobuf::kOpRequest, std::string(31, 'x')), &error);
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(error.code, IMSocketBuffer::kErrorDecrypt);
  EXPECT_EQ(error.userInfo[IMSocketBuffer::kErrorMessageKey], plat::Value("消息解密失败"));
  // The failure does not switch encryption off: only configuration does.
  EXPECT_EQ(factory->encryptType(), GetParam());
}

TEST_P(EncryptedFactoryTest, NoSignInWithoutTheServersKey) {
  RSAAlgorithm::clearPublicKey();
  // A known key is planted so that the checks below can show that a failed sign-in changes
  // nothing: the old key stays and no sequence number is used up.
  factory->setXxTeaKey("previous");
  plat::Error error;
  EXPECT_EQ(factory->creat_AUTH_REQUEST(&error), nullptr);
  EXPECT_EQ(error.code, IMOutPacketProtobufCreatManager::kErrorEncryptionFailed);
  EXPECT_EQ(factory->xxTeaKey(), "previous");
  EXPECT_EQ(factory->packetSeq(), 0u);
}

// With encryption configured, no answer of the server lowers it: the connection fails, the
// facade's observers are told, and the next sign-in still asks for encryption.
class ConfiguredEncryptionTest : public IMEndToEndTest {
 protected:
  ConfiguredEncryptionTest() {
    EXPECT_TRUE(RSAAlgorithm::setPublicKey(ServerKey::get().modulus));
    // Type 2 is AES256, which is why refuse() encrypts with that cipher. It is set on the shared
    // factory before any connection starts, so the first sign-in already asks for it.
    EXPECT_TRUE(IMOutPacketProtobufCreatManager::sharedManager()->setEncryptType(2));
    server.setAuthAnswer(FakeImServer::AuthAnswer::none());  // the test answers itself
  }
  ~ConfiguredEncryptionTest() override { RSAAlgorithm::clearPublicKey(); }

  std::vector<FakeImServer::Request> signIns() const { return server.requests(IMProtocolMethods::kAuth); }
  static impb::AuthRequest signInOf(const FakeImServer::Request& r) {
    impb::AuthRequest request;
    EXPECT_TRUE(IMSchemaMessage::parseFromData(request, r.payload));
    return request;
  }
  // Answers the sign-in with the error, encrypted under the session key it carries, as a server
  // that understood it would.
  void refuse(const FakeImServer::Request& r, std::int32_t code) {
    // Recovers the session key from the request itself, with the server's private key, rather than
    // reading it from the client. The sequence number of the request is passed on below so that
    // the answer is matched to it.
    const auto key =
        plat::Value::fromJSON(ServerKey::get().decrypt(signInOf(r).authdata()))["k"].stringValue();
    const auto body =
        AES256Algorithm::encrypt(FakeImServer::responseBody(r.seq, {}, code, "no encryption"), key);
    ASSERT_TRUE(body);
    server.send(FakeImServer::frame(IMPacketHeaderProtobuf::kOpResponse, *body));
  }
  // Expects one failure, already provoked by the caller, and the retry after it. Each call leaves
  // a fresh sign-in waiting without an answer, which the next step of the test can build on.
  void expectErrorThenAnEncryptedAttempt(long long code) {
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !observer->errors().empty(); }));
    EXPECT_EQ(observer->errors().front().code, code);
    EXPECT_EQ(IMOutPacketProtobufCreatManager::sharedManager()->encryptType(), 2u);
    // Both lines must come before the clock moves: the count has to exclude the retry, and the
    // errors are cleared so that a later call waits for a new one instead of finding the old.
    const auto before = signIns().size();
    observer->clear();
    advance(std::chrono::seconds(2));  // the longest wait after a second refusal in a row
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return signIns().size() == before + 1; }));
    EXPECT_EQ(plat::Value::fromJSON(signInOf(signIns().back()).logininfo())["encrypt"], plat::Value("2"));
  }
};

TEST_F(ConfiguredEncryptionTest, NoServerAnswerTurnsItOff) {
  // The user is chosen first because an observer is registered with that user's manager, and the
  // observer is added before the start so that it misses no error.
  IMSManager::currentManager().setIMManager(kUid);
  IMSManager::currentManager().addObserver(observer);
  IMSManager::currentManager().startIM();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return signIns().size() == 1; }));

  // A sign-in refused because the server takes no encrypted packets.
  refuse(signIns().front(), -32604);
  expectErrorThenAnEncryptedAttempt(-32604);
  // A body that does not decrypt.
  server.send(FakeImServer::frame(IMPacketHeaderProtobuf::kOpRequest, std::string(31, 'x')));
  // The retried sign-in is still unanswered when the junk arrives. 31 bytes are not whole AES
  // blocks, so decryption is certain to fail.
  expectErrorThenAnEncryptedAttempt(IMSocketBuffer::kErrorDecrypt);
}

// The generator turns the parameter into the suffix of the test name, so a failure shows the
// cipher instead of an index.
INSTANTIATE_TEST_SUITE_P(Ciphers, EncryptedFactoryTest, ::testing::Values(1u, 2u),
                         [](const auto& info) { return info.param == 1 ? "XXTea" : "AES256"; });

}  // namespace
