# The program's memory allocator. Every step of the interview makes and deletes hundreds of
# widgets and the many small objects behind them; mimalloc serves these markedly faster than
# the C library's allocator. It is linked as a shared library, so that it takes the place of
# malloc and operator new for every library of the process (Qt's included), into the
# program, its UI tests and its benchmarks. The fuzz and sanitizer builds keep their own
# run-time's allocator. Without the library, everything is built with the C library's allocator.
add_library(ovix_allocator INTERFACE)
if(NOT OVIX_FUZZ AND NOT OVIX_SANITIZE)
  find_library(OVIX_MIMALLOC_LIBRARY NAMES mimalloc)
  find_path(OVIX_MIMALLOC_INCLUDE_DIR NAMES mimalloc.h)
  if(OVIX_MIMALLOC_LIBRARY AND OVIX_MIMALLOC_INCLUDE_DIR)
    target_link_libraries(ovix_allocator INTERFACE ${OVIX_MIMALLOC_LIBRARY})
    target_include_directories(ovix_allocator INTERFACE ${OVIX_MIMALLOC_INCLUDE_DIR})
    target_compile_definitions(ovix_allocator INTERFACE OVIX_MIMALLOC=1)
    # Each of them reserves an arena as it starts, so that the large blocks Qt's PDF writer
    # takes for every page stay in the process when freed (src/app/HeapArena.cpp).
    target_sources(ovix_allocator INTERFACE ${CMAKE_SOURCE_DIR}/src/app/HeapArena.cpp)
  else()
    message(STATUS "mimalloc not found: the program uses the C library's allocator")
  endif()
endif()
