# luabind, compiled here from Debian's source package against Lua 5.1: Debian's binary luabind
# is built for Lua 5.2 and aborts at start when linked with Lua 5.1. The source is fetched into
# the build directory the first time the build is configured, from the copy that the first
# fetch on this machine keeps in the user's cache folder (scripts/fetch-luabind.sh); none of it
# is kept in the repository. Its warnings are not ours: it builds without our warning flags and its headers
# are system headers to the code that uses them.
find_package(Boost REQUIRED)

set(LUABIND_SOURCE_DIR ${CMAKE_BINARY_DIR}/_deps/luabind)
if(NOT EXISTS ${LUABIND_SOURCE_DIR}/luabind/luabind.hpp)
  message(STATUS "Fetching the luabind source package")
  execute_process(
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/fetch-luabind.sh ${LUABIND_SOURCE_DIR}
    RESULT_VARIABLE fetch_result)
  if(NOT fetch_result EQUAL 0)
    message(FATAL_ERROR "Could not fetch the luabind source package (scripts/fetch-luabind.sh)")
  endif()
endif()

# The build-options header that luabind's own build generates; every option off.
configure_file(${LUABIND_SOURCE_DIR}/build_information.hpp.cmake_in
               ${CMAKE_BINARY_DIR}/_deps/luabind-config/luabind/build_information.hpp)

file(GLOB luabind_sources ${LUABIND_SOURCE_DIR}/src/*.cpp)
add_library(luabind STATIC ${luabind_sources})
target_include_directories(luabind SYSTEM PUBLIC
  ${LUABIND_SOURCE_DIR} ${CMAKE_BINARY_DIR}/_deps/luabind-config)
target_compile_definitions(luabind PUBLIC LUABIND_USE_CXX11 BOOST_BIND_GLOBAL_PLACEHOLDERS)
target_compile_options(luabind PRIVATE -w)
target_link_libraries(luabind PUBLIC PkgConfig::LUA Boost::headers)
korvane_sanitize(luabind)

# Every target that compiles luabind's headers links it through here. (Lua states are created
# with an allocator that puts userdata payloads on the 16-byte boundaries luabind's records
# declare; see LuaEnv::Init.)
function(korvane_uses_luabind target)
  target_link_libraries(${target} PUBLIC luabind)
endfunction()
