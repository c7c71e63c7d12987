#pragma once
#include "src/a/a.h"
