# The sanitizers' settings for a test run (sourced; $here is the checkout):
# leaks reported, UBSan stops at its first report, our suppressions for
# system libraries. Values already in the environment are kept.
# Reports name modules and offsets (symbolize=0), which
# scripts/lib/symbolize-reports turns into functions and lines (scripts/test
# passes its output through it): matching the leaks at exit against the
# suppressions, each process would otherwise read the debugging information
# of every library on their stacks, a third of a second of a GUI test.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:symbolize=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}
