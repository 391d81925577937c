# The programs the build runs on the build machine: the source generators
# (fontgen, imagegen, stylegen) and the tests' namespace launcher
# (test_isolate). A native build builds them with everything else. A cross
# build builds them for the build machine in a sub-build of its own (or takes
# them from QUORVEX_HOST_TOOLS, a folder holding a native build's), so that
# every target gets the same generated sources and the build needs no
# emulator. Each QUORVEX_HOST_<TOOL> is the program to name in a custom
# command's COMMAND and DEPENDS (with QUORVEX_HOST_TOOLS_DEPENDS beside it).
set(QUORVEX_HOST_TOOLS "" CACHE PATH
  "Cross builds: a folder with the build machine's fontgen, imagegen, stylegen and test_isolate (empty: build them)")
set(quorvex_host_tool_names fontgen imagegen stylegen test_isolate)

if(NOT CMAKE_CROSSCOMPILING AND NOT QUORVEX_HOST_TOOLS)
  foreach(tool ${quorvex_host_tool_names})
    string(TOUPPER ${tool} name)
    set(QUORVEX_HOST_${name} ${tool})
  endforeach()
  set(QUORVEX_HOST_TOOLS_DEPENDS)
  return()
endif()

if(QUORVEX_HOST_TOOLS)
  set(host_bin ${QUORVEX_HOST_TOOLS})
  set(QUORVEX_HOST_TOOLS_DEPENDS)
else()
  include(ExternalProject)
  set(host_dir ${CMAKE_BINARY_DIR}/host-tools)
  set(host_bin ${host_dir}/bin)
  set(host_byproducts)
  foreach(tool ${quorvex_host_tool_names})
    list(APPEND host_byproducts ${host_bin}/${tool})
  endforeach()
  # The build machine's own compiler and libraries: none of the cross
  # build's settings go along, only the launcher (ccache) and -Werror.
  ExternalProject_Add(host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${host_dir}
    CMAKE_ARGS
      -DQUORVEX_HOST_TOOLS_ONLY=ON
      -DCMAKE_BUILD_TYPE=Release
      -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${host_bin}
      -DQUORVEX_WERROR=${QUORVEX_WERROR}
      -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
      -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${host_byproducts})
  set(QUORVEX_HOST_TOOLS_DEPENDS host_tools)
endif()
foreach(tool ${quorvex_host_tool_names})
  string(TOUPPER ${tool} name)
  set(QUORVEX_HOST_${name} ${host_bin}/${tool})
endforeach()
