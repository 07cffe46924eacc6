// Built into every test program of a ThreadSanitizer build; the programs a
// test starts get the same list from cmake/tsan_suppressions.txt.
//
// When a detached thread has ended, the C library frees the thread-local
// storage of loaded modules that thread used once it reuses or drops the
// thread's cached stack, under a lock of its own that the sanitizer does not
// see: the free looks like a race with the ended thread's last accesses.
//
// pango sets fontconfig up on a thread of its own and hands the result over
// with glib's futex-based locks, which the sanitizer does not see either.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
  return "race:_dl_deallocate_tls\n"
         "race:libfontconfig.so\n"
         "race:libpangoft2-1.0.so\n"
         "race:libpango-1.0.so\n"
         "race:libglib-2.0.so\n"
         // cairo hands freed patterns and paths between threads through
         // pools of its own, with atomics the sanitizer does not see.
         "race:libcairo.so\n";
}
