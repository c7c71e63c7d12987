#pragma once
#include "a/a.h"
#include "e/missing.h" // no folder e: draws no arrow
