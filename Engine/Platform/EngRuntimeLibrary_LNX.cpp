/*
 * Opens a shared library and looks up its functions by name, logging failures and remembering
 * whether a lookup missed.
 */
#include "Engine/Platform/EngRuntimeLibrary_LNX.h"

#include <dlfcn.h>

#include "Engine/EngDebug.h"

EngRuntimeLibrary::EngRuntimeLibrary(const char* file, const char* what)
    : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)), what_(what) {
    if (!handle_) DebugErrorAlt(__PRETTY_FUNCTION__, "Could not open the %s library: %s", what_, dlerror());
}

void* EngRuntimeLibrary::FindSymbol(const char* name) {
    void* symbol = handle_ ? dlsym(handle_, name) : nullptr;
    if (handle_ && !symbol) DebugErrorAlt(__PRETTY_FUNCTION__, "No %s in the %s library", name, what_);
    // Once set it stays set: a later successful lookup does not make AllFound true again.
    missing_ = missing_ || !symbol;
    return symbol;
}
