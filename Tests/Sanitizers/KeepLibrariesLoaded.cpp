// Linked into every executable of the sanitizer build, and only there. LeakSanitizer names a
// leak by the library that allocated it, which it cannot once that library is unloaded, and
// the GL driver is unloaded when its display closes. Keeping every library loaded until the
// process ends lets the suppression file name the driver and nothing else.
extern "C" int dlclose(void*)
{
	return 0;
}
