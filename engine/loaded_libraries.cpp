// engine/loaded_libraries.cpp - sanitized builds keep every shared library loaded until the program ends
#include "engine/loaded_libraries.h"

#ifdef QUOB_SANITIZED

#include <dlfcn.h>
#include <link.h>

// SDL unloads the GL library and the X extension libraries when the window goes, and the GL driver
// unloads its own parts with them. The leak check runs later, at the program's end: what those
// libraries still held from their globals then counts as leaked, since their globals are gone, and
// their frames cannot be named, so no suppression by library can match them. Kept loaded, their
// blocks stay reachable from their globals as they are in the program's life, and a block that is
// lost still names its library.
static int KeepLibrary(dl_phdr_info *info, size_t, void *)
{
    // the program itself has no name here; the kernel's vDSO cannot be opened and is skipped by dlopen
    if (!info->dlpi_name || !info->dlpi_name[0])
        return 0;
    void *handle = dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    if (handle)
        dlclose(handle);   // the mark stays: this only gives back the reference just taken
    return 0;
}

void KeepLoadedLibraries()
{
    dl_iterate_phdr(KeepLibrary, 0);
}

#else

void KeepLoadedLibraries()
{
}

#endif
