# Sourced by the scripts that run ctest.
#   kx_ctest_resources FILE CORES   writes CTest's resource file: one
#                                   "program" slot per core, taken by each
#                                   test that runs the whole program
#                                   (tests/app), so that no more of them
#                                   run at once than there are cores
kx_ctest_resources() {
  printf '{"version":{"major":1,"minor":0},"local":[{"program":[{"id":"0","slots":%d}]}]}\n' "$2" > "$1"
}
