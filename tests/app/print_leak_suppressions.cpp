// Qt PDF 6.4 leaks about a kilobyte inside its loader for every file that fails to load as a
// PDF; the page utilities must try such files, so the leak checker is told to pass over it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6Pdf.so\n";
}
