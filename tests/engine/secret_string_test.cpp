// A SecretString keeps a short text inside the object itself, where its
// allocator never sees it: what it held there is looked for in the object's
// own bytes once the text is gone from it.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string_view>
#include <utility>

#include "engine/wiping_storage.h"

namespace vantrel {
namespace {

// 15 bytes, and a terminating zero: the short form of every standard
// library the program is built with.
constexpr std::string_view kShortSecret = "pw-SHORT-7c2e9!";

// Whether any six bytes in a row of the secret are there: a shorter text
// written over it leaves its tail.
bool HoldsPartOf(std::string_view bytes, std::string_view secret) {
    for (std::size_t at = 0; at + 6 <= secret.size(); ++at)
        if (bytes.find(secret.substr(at, 6)) != std::string_view::npos) return true;
    return false;
}

// One way for the text to leave the object; true if the object still lives.
struct Ending {
    const char* name;
    bool (*end)(SecretString& secret);
};

const Ending kEndings[] = {
    {"destroyed", [](SecretString& secret) { secret.~SecretString(); return false; }},
    {"moved into a new string", [](SecretString& secret) { SecretString taken(std::move(secret)); return true; }},
    {"moved into another string",
     [](SecretString& secret) {
         SecretString taken;
         taken = std::move(secret);
         return true;
     }},
    {"replaced by a text moved in",
     [](SecretString& secret) {
         secret = SecretString("other");
         return true;
     }},
};

TEST(SecretString, LeavesNothingOfAShortTextInItself) {
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(ending.name);
        alignas(SecretString) unsigned char place[sizeof(SecretString)];
        auto* const secret = new (place) SecretString(kShortSecret);
        const std::string_view bytes(reinterpret_cast<const char*>(place), sizeof place);
        // The text is inside the object, and the search sees it there.
        ASSERT_GE(static_cast<const void*>(secret->data()), static_cast<const void*>(place));
        ASSERT_LT(static_cast<const void*>(secret->data()), static_cast<const void*>(place + sizeof place));
        ASSERT_TRUE(HoldsPartOf(bytes, kShortSecret));

        const bool lives = ending.end(*secret);
        EXPECT_FALSE(HoldsPartOf(bytes, kShortSecret));
        if (lives) secret->~SecretString();
    }
}

}  // namespace
}  // namespace vantrel
