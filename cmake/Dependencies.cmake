# Every dependency is a Debian package installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(CURL REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(GIF REQUIRED)
find_package(Protobuf REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)

pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(ZBAR REQUIRED IMPORTED_TARGET zbar)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
pkg_check_modules(AMRNB REQUIRED IMPORTED_TARGET opencore-amrnb)
include(${CMAKE_CURRENT_LIST_DIR}/Duktape.cmake)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(POPPLERCPP REQUIRED IMPORTED_TARGET poppler-cpp)
find_package(GIF REQUIRED)

# libphonenumber (phone numbers found in rich text) ships neither pkg-config nor CMake files.
find_path(PHONENUMBER_INCLUDE_DIR phonenumbers/phonenumbermatcher.h REQUIRED)
find_library(PHONENUMBER_LIBRARY NAMES phonenumber REQUIRED)
add_library(campus_phonenumber INTERFACE)
target_include_directories(campus_phonenumber SYSTEM INTERFACE ${PHONENUMBER_INCLUDE_DIR})
target_link_libraries(campus_phonenumber INTERFACE ${PHONENUMBER_LIBRARY})
# libuuid (UUID texts of rich-text links).
pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)

# SQLCipher, the page-encrypting SQLite of the keyed databases. It exports the same sqlite3_*
# names as SQLite itself (and is an older SQLite), so linking both into one program lets either
# library answer the other's calls. Its static archive is copied with every name it defines or
# uses prefixed "campus_cipher_": the two libraries then share no symbol, every plain database
# stays on the system SQLite, and the keyed ones reach SQLCipher through the prefixed names.
find_library(SQLCIPHER_ARCHIVE NAMES libsqlcipher.a REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/PrefixedSQLCipher.cmake)
campus_prefixed_sqlcipher("${SQLCIPHER_ARCHIVE}" "${CMAKE_BINARY_DIR}/sqlcipher" CAMPUS_SQLCIPHER_PREFIXED)
add_library(campus_sqlcipher STATIC IMPORTED GLOBAL)
set_target_properties(campus_sqlcipher PROPERTIES IMPORTED_LOCATION "${CAMPUS_SQLCIPHER_PREFIXED}")
target_link_libraries(campus_sqlcipher INTERFACE OpenSSL::Crypto Threads::Threads ${CMAKE_DL_LIBS})

# Header-only packages.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(campus_asio INTERFACE)
target_include_directories(campus_asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(campus_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)

# Debian's cpp-httplib is a compiled library; its pkg-config flags must match how it was built.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
add_library(campus_httplib INTERFACE)
target_include_directories(campus_httplib SYSTEM INTERFACE ${HTTPLIB_INCLUDE_DIR})
target_link_libraries(campus_httplib INTERFACE PkgConfig::HTTPLIB Threads::Threads)

if(CAMPUS_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  enable_testing()
endif()
if(CAMPUS_BENCH)
  find_package(benchmark REQUIRED)
endif()
