// Room in memory for the big edits of the window's boxes: a paste, a drop, a
// copy, a selection, a long result. Each is judged before it starts, so that
// one the memory left cannot hold is refused whole instead of failing part
// way inside Qt, whose widgets are built without exceptions.
#pragma once

#include <cstddef>

namespace vantrel::memory_room {

// Whether the process could take that many more bytes now. The room is
// tried and given back: nothing stays taken.
bool HasRoomFor(std::size_t bytes);

}  // namespace vantrel::memory_room
