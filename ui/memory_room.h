// Room in memory for the big edits of the window's boxes, judged before Qt
// takes them in. Qt cannot be trusted once its own allocation has failed
// inside a text document: the document is left half-changed, and the next
// edit or paint may crash. So a paste, a drop, typing or a copy that the
// memory left cannot hold is refused before it starts, by throwing
// std::bad_alloc, which the application turns into the memory message.
#pragma once

#include <QStringView>
#include <cstddef>

class QEvent;
class QObject;

namespace vantrel::memory_room {

// Whether the process could take that many more bytes now. The room is
// tried and given back: nothing stays taken.
bool HasRoomFor(std::size_t bytes);

// Throws std::bad_alloc unless a box that holds boxCharacters characters can
// take text in.
void RequireRoomToInsert(qsizetype boxCharacters, QStringView text);

// Throws std::bad_alloc unless a selection of that many characters can be
// copied out of its box.
void RequireRoomToCopy(qsizetype characters);

// The same judgement for an event on its way to a multi-line box (or its
// viewport): typing, a copy or cut by key, and on X a selection, which the
// primary selection copies. A paste or a drop (by key, menu, mouse or drag)
// reaches the box's insertFromMimeData, which judges the text it is given.
void RequireRoomForEvent(QObject* receiver, const QEvent& event);

}  // namespace vantrel::memory_room
