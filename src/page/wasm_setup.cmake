# The page's engine, first part: what the WebAssembly build (configured with emcmake, as make
# page does) needs before the libraries are defined. Included by CMakeLists.txt under emscripten.
#
# The emscripten sysroot does not see /usr/include, where Debian puts nlohmann-json and toml++:
# a folder of links to the two header folders alone is put on the include path instead (all of
# /usr/include would bring the host's C library in).
set(TOLVANE_SYSTEM_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${TOLVANE_SYSTEM_HEADERS})
foreach(header nlohmann/json.hpp toml++/toml.h)
  get_filename_component(folder ${header} DIRECTORY)
  find_path(TOLVANE_${folder}_FOLDER ${header} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(CREATE_LINK ${TOLVANE_${folder}_FOLDER}/${folder} ${TOLVANE_SYSTEM_HEADERS}/${folder} SYMBOLIC)
endforeach()
set(TOMLPLUSPLUS_INCLUDE_DIR ${TOLVANE_SYSTEM_HEADERS} CACHE PATH "toml++'s headers" FORCE)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${TOLVANE_SYSTEM_HEADERS})

# The C++ library here (libc++) lacks floating-point charconv and std::bit_cast: std_shims.h
# gives them to every source, correctly rounded. No exceptions, as natively none are thrown.
# The two libraries are kept from <filesystem>, which this libc++ cannot build; toml++ is told
# that this libc++ has integer charconv, as the native one has, so that it reads integers the
# same way and does not bring in <iomanip>, whose std::quoted a call to our own quoted() would
# find through its std::string argument.
add_compile_options(-fno-exceptions -include ${CMAKE_SOURCE_DIR}/src/page/std_shims.h)
add_compile_definitions(JSON_HAS_FILESYSTEM=0 JSON_HAS_EXPERIMENTAL_FILESYSTEM=0
  _LIBCPP_HAS_NO_FILESYSTEM_LIBRARY TOML_INT_CHARCONV=1)
