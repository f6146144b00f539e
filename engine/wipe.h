// Wiping of sensitive data in place, for buffers and texts that outlive the
// call that filled them. ByteBuffer already wipes whatever storage it releases.
#pragma once

#include <string>

#include "crypto/secure_memory.h"

namespace vantrel::basWipe {

// Overwrites every byte of the buffer; its length stays as it was.
void WipeBytes(ByteBuffer& buffer);

// Overwrites the text's whole storage, then leaves the text empty.
void WipeString(std::string& text);

}  // namespace vantrel::basWipe
