# Libraries of the subsystems beyond the engine. The core links them so that every subsystem
# can use its port adapters; the game logic itself only sees the ports.
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

target_link_libraries(gloomvault_core PUBLIC OpenSSL::Crypto OpenSSL::SSL ${CMAKE_DL_LIBS})
# libcurl is loaded at the first request (platform/curl/CurlLibrary): only its headers are used here.
target_include_directories(gloomvault_core SYSTEM PUBLIC
                           $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)

# Pictures of the in-house service client are decoded and cached as PNG.
find_package(PNG REQUIRED)
target_link_libraries(gloomvault_core PUBLIC PNG::PNG)
