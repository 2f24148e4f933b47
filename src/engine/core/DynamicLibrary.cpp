#include "engine/core/DynamicLibrary.hpp"

#include <cstdio>
#include <cstdlib>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace ember {

DynamicLibrary::DynamicLibrary(std::initializer_list<const char*> names) {
#ifdef __EMSCRIPTEN__
    (void)names;
    handle_ = this;  // linked in: nothing to open
#else
    for (const char* name : names) {
        // Lazy, as the loader binds linked libraries: binding all of a library's dependencies
        // at once would cost the first frame. Local: nothing else in the process
        // resolves symbols through it by chance.
        handle_ = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
        if (handle_) return;
        if (!error_.empty()) error_ += "; ";
        const char* why = dlerror();
        error_ += why ? why : name;
    }
#endif
}

void* DynamicLibrary::Symbol(const char* name) {
#ifdef __EMSCRIPTEN__
    (void)name;
    return nullptr;
#else
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, name);
    if (!found) error_ = std::string("no ") + name + " in the library";
    return found;
#endif
}

void* DynamicLibrary::Require(const char* name) {
    void* found = Ok() ? Symbol(name) : nullptr;
    if (!found) {
        std::fprintf(stderr, "ember-duel: cannot run without %s (%s)\n", name, error_.c_str());
        std::abort();
    }
    return found;
}

}  // namespace ember
