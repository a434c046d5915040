#include "win32/com_ready.h"

#include <windows.h>
#include <ole2.h>

namespace w32 {

void ensureComReady() {
    thread_local bool ready = false;
    if (ready) return;
    // S_FALSE (already initialised) and RPC_E_CHANGED_MODE both leave COM
    // usable on this thread; nothing else is worth retrying.
    ::OleInitialize(nullptr);
    ready = true;
}

}  // namespace w32
