// Wiping of sensitive data after use. The engine's buffers and texts
// (ByteBuffer, SecretString) wipe whatever storage they release on their
// own; these wipe what is still in use, at the moment the caller chooses.
// WipeMemory, for storage of any other type (the window's UTF-16 copies of
// box texts), is in engine/wiping_storage.h.
#pragma once

#include <cstddef>

#include "engine/wiping_storage.h"

namespace vantrel::basWipe {

// Overwrites the whole buffer in place; it keeps its length. An empty
// buffer is left as it is.
void WipeBytes(ByteBuffer& bytes) noexcept;

// Overwrites every byte of the text's storage, then leaves the text empty.
void WipeString(SecretString& text) noexcept;

}  // namespace vantrel::basWipe
