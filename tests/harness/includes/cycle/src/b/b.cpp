#include "c/c.h"
#include "b.h"
