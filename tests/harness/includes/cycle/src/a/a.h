#pragma once
#include "b/b.h"
#include <d/d.h> // not one of ours: draws no arrow
