# Most of a translation unit's compile time here goes to parsing the standard library headers
# again; every C++ target (library, program, test, benchmark) therefore compiles the common
# ones once, as a precompiled header of its own (a header is compiled with the flags of the
# target that uses it). A target that already has one (the test programs: gtest and gmock)
# gets these appended.
set(COMMON_PRECOMPILED_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <map> <memory> <optional>
  <set> <string> <utility> <vector>)

function(precompile_common_headers dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "EXECUTABLE" OR
       type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "OBJECT_LIBRARY")
      get_target_property(sources ${target} SOURCES)
      list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
      list(LENGTH sources count)
      # Compiling the header costs about what three units spend parsing it: worth it from four.
      if(count GREATER 3)
        foreach(header IN LISTS COMMON_PRECOMPILED_HEADERS)
          target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
        endforeach()
      endif()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    precompile_common_headers(${subdir})
  endforeach()
endfunction()
