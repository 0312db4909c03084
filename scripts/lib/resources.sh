# Sourced by the scripts that run ctest.
#   kx_ctest_jobs CORES SANITIZED   prints CTest's -j and the number of
#                                   "program" slots for CORES usable cores:
#                                   without the sanitizers four tests and two
#                                   programs a core, since most tests wait on
#                                   another process (the program, Xvfb, the
#                                   scripted modem, a D-Bus service); under
#                                   them, whose tests compute, two and one
#   kx_ctest_resources FILE SLOTS   writes CTest's resource file: SLOTS
#                                   "program" slots, one taken by each test
#                                   that runs the whole program (tests/app)
kx_ctest_jobs() {
  local cores=$1 per=4 programs=2
  if [ "$2" = 1 ]; then per=2 programs=1; fi
  local jobs=$(( cores * per ))
  [ "$jobs" -lt 4 ] && jobs=4
  echo "$jobs $(( cores * programs ))"
}
kx_ctest_resources() {
  printf '{"version":{"major":1,"minor":0},"local":[{"program":[{"id":"0","slots":%d}]}]}\n' "$2" > "$1"
}
