// For tests only: settings of the engine that its users never need, reached
// from outside without widening the engine's interface.
#pragma once

#include <cstdint>

#include "solver/engine.h"
#include "solver/engine_state.h"

namespace akari {

struct EngineTestSeam {
  // How many learned clauses the loaded `engine` keeps before the first
  // deletion (load() sets 2000 plus one per four cells). A tiny limit makes
  // deletion happen on small boards too.
  static void set_learned_limit(Engine& engine, std::int64_t clauses) {
    engine.state_->clause_limit = clauses;
  }

  // Whether the search has given the cell a value.
  static bool decided(const Engine& engine, std::int32_t cell) {
    return engine.state_->value[cell] != 0;
  }
};

}  // namespace akari
