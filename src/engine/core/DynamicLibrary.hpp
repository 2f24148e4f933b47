#pragma once

#include <initializer_list>
#include <string>

namespace ember {

// A shared library opened when a run first needs it, so a run that never opens a window, plays
// a sound or writes a picture never loads that library nor the dozens it depends on. Where the
// libraries are linked in (the browser build) the functions are taken as linked.
class DynamicLibrary {
  public:
    // Opens the first of `names` that loads. It stays open until the process ends: its exit
    // handlers and threads may run after the last caller is gone.
    explicit DynamicLibrary(std::initializer_list<const char*> names);
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    bool Ok() const { return handle_ != nullptr; }
    // Why the library or its last missing function could not be had.
    const std::string& Error() const { return error_; }

    // The function `name` of the library, or null (with Error set) when it has none.
    template <class Function>
    Function* Get(const char* name) {
        return reinterpret_cast<Function*>(Symbol(name));
    }
    // The function `name`, for a library the program cannot run without: when it or the
    // library is missing, the program ends with the reason, as it would have at start had the
    // library been linked.
    void* Require(const char* name);

  private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace ember

// Fills `table.field` with the library function `fn`, clearing `ok` when it is missing.
#ifdef __EMSCRIPTEN__
#define EMBER_LIBRARY_FUNCTION(library, table, field, fn, ok) (table).field = &fn
#else
#define EMBER_LIBRARY_FUNCTION(library, table, field, fn, ok) \
    do {                                                      \
        (table).field = (library).Get<decltype(fn)>(#fn);     \
        if (!(table).field) (ok) = false;                     \
    } while (false)
#endif

// Defines the C function `name`, declared by the library's header, to call the library's own
// once `open(#name)` has found it: the program then needs the library only from its first call.
// The parameter list must match the header's, or the definition does not compile.
#define EMBER_FORWARD(open, ret, name, params, args)                                 \
    extern "C" ret name params {                                                     \
        static const auto function = reinterpret_cast<decltype(&name)>(open(#name)); \
        return function args;                                                        \
    }
