// Linked into the programs of a sanitizer build (see ReportGenTargets.cmake).

// fontconfig, pango and harfbuzz keep their caches until the process ends,
// and libdbus the connection that Qt's desktop integration opens; those
// are no allocations of ours. minizip loses an entry's central header when
// the entry's local header cannot be written (a full disk): it returns the
// error without freeing it, and nothing of its interface can.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango\nleak:libharfbuzz\nleak:libdbus\n"
         "leak:zipOpenNewFileInZip4_64\n";
}

extern "C" const char* __ubsan_default_options() {
  return "print_stacktrace=1";
}

extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
