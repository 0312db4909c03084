# One case of LinkTableTest.cmake: checks the links of TARGET as declared in
# the folder DIR. Fails (non-zero exit) when the link table refuses them.
cmake_minimum_required(VERSION 3.25)
set(CMAKE_SOURCE_DIR ${ROOT})
set(CMAKE_BINARY_DIR ${WORK})
set(CMAKE_CURRENT_SOURCE_DIR ${DIR})
include(${ROOT}/cmake/Layout.cmake)
if(FILE_NAME)
  kx_deliverable_of(deliverable ${FILE_NAME})
else()
  kx_deliverable_of(deliverable ${TARGET})
endif()
kx_check_links(${TARGET} "${deliverable}" ${LINKS})
kx_write_link_graph()
