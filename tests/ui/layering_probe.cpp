// Built as a window file is, by WindowCannotIncludeCrypto: this include must
// fail, for crypto/ belongs to the engine alone.
#include "crypto/crypto_service.h"
