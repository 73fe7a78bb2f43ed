// engine/loaded_libraries.h - sanitized builds keep every shared library loaded until the program ends
#ifndef ENGINE_LOADED_LIBRARIES_H
#define ENGINE_LOADED_LIBRARIES_H

// in a sanitized build: marks every shared library loaded now so that no later dlclose unloads it;
// in any other build: does nothing
void KeepLoadedLibraries();

#endif
