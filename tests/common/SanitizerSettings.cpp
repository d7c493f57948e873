// Settings the sanitizer build reads from each test program itself.

// fontconfig keeps its font caches until the process ends, so the leak
// checker reports them; they are not allocations of this program.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango\nleak:libharfbuzz\n";
}
