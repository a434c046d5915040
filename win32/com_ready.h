#pragma once
// COM on the calling thread, for every part of the program that uses it: the
// picture decoder, the shell's folder picker and the scripting runtime.

namespace w32 {

// OleInitialize, once for this thread; call it before any COM object is made.
// OLE rather than bare COM because the folder picker wants OLE; it also joins
// the single-threaded apartment that the picture decoder wants. Whoever comes
// first starts it (the toolkit when a window decodes its pictures, the system
// services when they make a FileSystemObject, maybe before any window exists),
// and nobody ends it: the program ends with its thread, and a count that fell
// to zero in between would leave the other users without COM.
void ensureComReady();

}  // namespace w32
