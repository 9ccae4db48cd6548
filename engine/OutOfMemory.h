#pragma once
// What a run that the system gives no more memory says: the same words in the window's box and on
// the command line, wherever the memory ran out.
#include "engine/MessageSink.h"
#include "engine/Translatable.h"

inline Message outOfMemoryMessage() {
    return Message{ZELVANE_TR_NOOP("Engine", "Out of Memory"),
                   ZELVANE_TR_NOOP("Engine", "The system has no more memory to give, and the run was ended."),
                   MessageIcon::Critical};
}
