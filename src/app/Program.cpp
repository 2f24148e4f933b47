#include "app/Program.hpp"

namespace ember::app {

int RunProgram(int, char**) { return 0; }

}  // namespace ember::app
