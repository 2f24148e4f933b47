#pragma once

namespace ember {

// SQLite, opened on the first call into it: a run that never opens a saved progress (the
// loading scene's first frame, a bot's fight where nothing was saved yet) never loads it.
// Where SQLite is linked in (the browser build) nothing is opened.
class SqliteLibrary {
  public:
    // The SQLite function `name`. Without SQLite the program ends with a message.
    static void* Function(const char* name);
};

}  // namespace ember
