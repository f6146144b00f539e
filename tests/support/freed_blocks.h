// Looks into memory the moment it is given back. An executable that links
// freed_blocks.cpp has malloc, free and the rest of the C allocator replaced,
// so every heap block passes through here: operator new's, OpenSSL's and Qt's
// alike. While a FreedBlocks lives, each block freed is copied into it, to be
// searched afterwards for secrets that should have been wiped first. A key is
// only known once the call that derived it has returned, hence copies rather
// than a scan at the moment of freeing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::testing {

class FreedBlocks {
public:
    FreedBlocks();
    // Keeps only the blocks that hold one of these ASCII markers as UTF-16,
    // whole or spaced out (HoldUtf16, HoldSpacedOut): for runs that free far
    // more than could be copied, such as typing a long password.
    explicit FreedBlocks(std::vector<std::string> watchedAsciiMarkers);
    ~FreedBlocks();
    FreedBlocks(const FreedBlocks&) = delete;
    FreedBlocks& operator=(const FreedBlocks&) = delete;

    // Stops the copying; searches see what was freed until then.
    void Stop();

    bool Hold(std::span<const std::uint8_t> marker) const;
    bool Hold(std::string_view marker) const;
    // The marker's characters as UTF-16, as a QString holds them; ASCII only.
    bool HoldUtf16(std::string_view asciiMarker) const;
    // The marker's characters as UTF-16 units evenly spaced 4 to 24 bytes
    // apart, within one block: the shape of an undo record, one character
    // to an entry. ASCII only.
    bool HoldSpacedOut(std::string_view asciiMarker) const;

    // How many blocks were left out as freed by the code of LeaveOutBlocksFreedBy.
    std::size_t LeftOut() const;

private:
    struct Journal* journal_;
};

// From now on, the blocks that the code from `start` to `start + size`
// frees itself, by its own call of free, go into no journal: for a function
// of a library whose copies the program cannot reach. Blocks it frees
// through any function it calls are journalled as ever. Up to four such
// functions.
void LeaveOutBlocksFreedBy(const void* start, std::size_t size);

// Memory running out at a chosen moment: while one lives, the nth heap
// allocation from its start fails (malloc gives null, so operator new
// throws std::bad_alloc), and every later one succeeds again.
class FailingAllocation {
public:
    explicit FailingAllocation(std::size_t nth);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // Whether the chosen allocation came, and so failed.
    bool Failed() const;
};

}  // namespace vantrel::testing
