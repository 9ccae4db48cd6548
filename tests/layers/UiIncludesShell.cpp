// Built only by the layering test, which expects it to fail: the window may not include the shell.
#include "shell/Program.h"
