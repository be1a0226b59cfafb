// What the solver answers, in one vocabulary: solve(), the engine's search
// and the plain search. Defined in the library's public solve.h.
#pragma once

#include "akari/solve.h"
