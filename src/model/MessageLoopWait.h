#pragma once

// The waits that run the message loop live in shell/MessageLoopWait.h; the firmware sources still
// include them by this name.
#include "../shell/MessageLoopWait.h"
