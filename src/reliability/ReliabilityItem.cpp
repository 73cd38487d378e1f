#include "reliability/ReliabilityItem.h"

// The class is defined in its header (see there why).
