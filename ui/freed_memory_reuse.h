// The program keeps the memory it frees for its next press: a press of a
// long message fills boxes of tens of megabytes, and fresh pages from the
// system cost more than the work on them (on a virtual machine whose host
// takes freed pages back, 1-2 ms a MiB). Every block is wiped as it is freed
// (freed_memory_wipe.cpp), so what the heap keeps holds no text.
#pragma once

class QObject;

namespace vantrel::freed_memory_reuse {

// From now on, blocks of any size come from the heap, and what is freed
// stays there for the next allocation. Call it before anything allocates
// much, once.
void KeepFreedMemory();

// Hands what the heap keeps free back to the system once the program has
// been idle for a while: restarted by every call, on a timer owned by owner.
void ReturnFreedMemoryWhenIdle(QObject& owner);

}  // namespace vantrel::freed_memory_reuse
