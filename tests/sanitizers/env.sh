# shellcheck shell=sh
# The sanitizers' run-time options for the VENDARO_SANITIZE build and the fuzz
# targets. Source it from the repository's root, before building (test
# discovery runs the executables) and before running ctest.
#
# A fault ends the process with a report and a failing status: ASan's first
# error always does, UBSan's with halt_on_error (the build does not recover),
# and LSan reports leaks at exit. Stack use after return and the order of
# static initialisers are checked as well. strict_string_checks stays off:
# libxkbcommon-x11 hands strndup names that are not NUL-terminated, which is
# correct and which that check reports.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
