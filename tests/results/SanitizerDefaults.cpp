// The address sanitizer's defaults for this test program. Its leak check stops
// the process at exit and walks every thread's dynamic TLS; after some runs of
// these printing tests that walk reads an entry of a module no longer loaded and
// the check itself crashes ("Tracer caught signal 11") after every test passed.
// Not following __tls_get_addr leaves the leak check whole otherwise.
extern "C" __attribute__((used, visibility("default"))) const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
