#include "game/SaveKey.h"

// The save keys are compile-time constants; this source only proves the header stands alone.
