// What the solver answers, in one vocabulary: solve(), the engine's search
// and the plain search.
#pragma once

namespace akari {

enum class Outcome {
  kSolved,       // a solution was found (and copied where the caller gave room)
  kNoSolution,   // there is none
  kOutOfMemory,  // the heap refused; nothing is known
};

}  // namespace akari
