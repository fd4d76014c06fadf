// Sanitizer settings of every test program, compiled into it so that they hold
// however the program is started (ctest, a debugger, by hand): leaks and
// string-function overreads are reported, and any undefined behaviour stops
// the test with its stack.

extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
