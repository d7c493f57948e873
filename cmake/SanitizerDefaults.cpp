// Linked into the programs of a sanitizer build (see ReportGenTargets.cmake).

// fontconfig, pango and harfbuzz keep their caches until the process ends,
// and libdbus the connection that Qt's desktop integration opens; those
// are no allocations of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango\nleak:libharfbuzz\nleak:libdbus\n";
}

extern "C" const char* __ubsan_default_options() {
  return "print_stacktrace=1";
}

extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
