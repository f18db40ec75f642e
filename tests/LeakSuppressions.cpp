// LeakSanitizer suppressions for what the system's libraries behind SDL keep until the process ends,
// linked into every test program.

// SDL_Init connects to D-Bus, whose library keeps its connection data for the life of the
// process; a leak check of the tests must look at this project's memory only.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
