/*
 * Defines the sqlite3_* functions that Store calls as forwarders to a shared library found at run
 * time, so Store.cpp can use the ordinary sqlite3.h. Each forwarder gets its target by name from
 * SqliteLibrary::Function, which opens the library on first use.
 */
#include "engine/store/SqliteLibrary.hpp"

#include <cstdarg>

#include <sqlite3.h>

#include "engine/core/DynamicLibrary.hpp"

namespace ember {

void* SqliteLibrary::Function(const char* name) {
    // A function-local static is built once, on the first call, even if several threads arrive
    // together; later lookups share the same library.
    static DynamicLibrary library({"libsqlite3.so.0"});
    return library.Require(name);
}

}  // namespace ember

#ifndef __EMSCRIPTEN__

// Every SQLite function the store calls; a call to one missing here does not link: add its line.
#define EMBER_SQLITE(ret, name, params, args) \
    EMBER_FORWARD(ember::SqliteLibrary::Function, ret, name, params, args)

namespace {
using Destructor = void (*)(void*);
using RowCallback = int (*)(void*, int, char**, char**);
}  // namespace

// The parentheses around the parameter and argument lists keep their commas from splitting them
// into extra macro arguments. Function-pointer parameters need an alias such as Destructor to fit
// the "type name" form.
EMBER_SQLITE(int, sqlite3_bind_int, (sqlite3_stmt * a, int b, int c), (a, b, c))
EMBER_SQLITE(int, sqlite3_bind_text, (sqlite3_stmt * a, int b, const char* c, int d, Destructor e),
             (a, b, c, d, e))
EMBER_SQLITE(int, sqlite3_busy_timeout, (sqlite3 * a, int b), (a, b))
EMBER_SQLITE(int, sqlite3_clear_bindings, (sqlite3_stmt * a), (a))
EMBER_SQLITE(int, sqlite3_close_v2, (sqlite3 * a), (a))
EMBER_SQLITE(int, sqlite3_column_bytes, (sqlite3_stmt * a, int b), (a, b))
EMBER_SQLITE(int, sqlite3_column_int, (sqlite3_stmt * a, int b), (a, b))
EMBER_SQLITE(const unsigned char*, sqlite3_column_text, (sqlite3_stmt * a, int b), (a, b))
EMBER_SQLITE(const char*, sqlite3_errmsg, (sqlite3 * a), (a))
EMBER_SQLITE(const char*, sqlite3_errstr, (int a), (a))
EMBER_SQLITE(int, sqlite3_exec, (sqlite3 * a, const char* b, RowCallback c, void* d, char** e),
             (a, b, c, d, e))
EMBER_SQLITE(int, sqlite3_extended_errcode, (sqlite3 * a), (a))
EMBER_SQLITE(int, sqlite3_finalize, (sqlite3_stmt * a), (a))
EMBER_SQLITE(int, sqlite3_get_autocommit, (sqlite3 * a), (a))
EMBER_SQLITE(int, sqlite3_open, (const char* a, sqlite3** b), (a, b))
EMBER_SQLITE(int, sqlite3_open_v2, (const char* a, sqlite3** b, int c, const char* d), (a, b, c, d))
EMBER_SQLITE(int, sqlite3_prepare_v2,
             (sqlite3 * a, const char* b, int c, sqlite3_stmt** d, const char** e), (a, b, c, d, e))
EMBER_SQLITE(int, sqlite3_prepare_v3,
             (sqlite3 * a, const char* b, int c, unsigned int d, sqlite3_stmt** e, const char** f),
             (a, b, c, d, e, f))
EMBER_SQLITE(int, sqlite3_reset, (sqlite3_stmt * a), (a))
EMBER_SQLITE(int, sqlite3_step, (sqlite3_stmt * a), (a))

// Variadic, so forwarded by hand: the store sets only on/off options, (int, int*) after the op.
extern "C" int sqlite3_db_config(sqlite3* db, int op, ...) {
    // Static, so the name is looked up on the first call only.
    static const auto function = reinterpret_cast<decltype(&sqlite3_db_config)>(
        ember::SqliteLibrary::Function("sqlite3_db_config"));
    va_list more;
    va_start(more, op);
    // The two reads are separate statements because the order in which call arguments are
    // evaluated is unspecified, and va_arg must take the int before the pointer. An option with
    // other argument types would be misread here.
    const int value = va_arg(more, int);
    int* result = va_arg(more, int*);
    va_end(more);
    // OpenFile, for example, passes value 1 and a null result to turn checkpoint-on-close off,
    // then 0 and null to restore it.
    return function(db, op, value, result);
}

#endif
