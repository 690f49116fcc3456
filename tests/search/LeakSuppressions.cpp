// fontconfig keeps the configuration it loads for the fonts until the process ends, and the
// tests' QApplication lives as long as the process: what LeakSanitizer would report there
// is not the program's.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
