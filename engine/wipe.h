// Wiping of sensitive data in place, for buffers and texts that outlive the
// call that filled them. ByteBuffer already wipes whatever storage it releases.
#pragma once

#include <cstddef>
#include <string>

#include "crypto/secure_memory.h"

namespace vantrel::basWipe {

// Overwrites every byte of the buffer; its length stays as it was.
void WipeBytes(ByteBuffer& buffer);

// Overwrites the text's whole storage, then leaves the text empty.
void WipeString(std::string& text);

// Overwrites length bytes at address: for storage of a type the engine does
// not know, such as the window's UTF-16 copies of box texts.
void WipeMemory(void* address, std::size_t length) noexcept;

}  // namespace vantrel::basWipe
