// The BIOS's own keyboard interrupt handler: it fills the type-ahead buffer.
#pragma once

namespace platform {

void biosKeyboardInterrupt();  // the BIOS's vector 9

}  // namespace platform
