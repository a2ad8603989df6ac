#include "kit/data/GameConfig.h"

// The configuration has no settings yet; this source proves the header stands alone.
