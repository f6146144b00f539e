#include "ui/memory_room.h"

#include <cstdlib>

namespace vantrel::memory_room {

// Asked of malloc itself, which gives out what the heap holds free as well as
// fresh mappings; the block is let go untouched. Through a volatile pointer,
// so that the compiler cannot take the pair away.
bool HasRoomFor(std::size_t bytes) {
    void* volatile room = std::malloc(bytes);
    const bool hasRoom = room != nullptr;
    std::free(room);
    return hasRoom;
}

}  // namespace vantrel::memory_room
