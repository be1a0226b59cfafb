// The solver, and the road of one puzzle through it:
//
//   solve(board, result), the one entry                     solve.h
//     the board as read, codes 0-9; picks the way by gives_solving_codes
//     │
//     ├─ a puzzle (codes 0-5 and 9), on the engine:
//     │    Engine::load; refused, kOutOfMemory at once        load.cpp
//     │    Engine::settle_by_lookahead, within a budget: probes free cells
//     │      and settles what propagation refutes, while that pays
//     │                                                      lookahead.cpp
//     │    search_solution, going on from there: decisions in row-major
//     │      order, conflict learning, chronological backtracking
//     │                                                      search.h
//     │
//     └─ a board that gives codes 6-8, the plain way:
//          deduce(): trial_sweep, repeated, in place        deduce.h
//          plain_search_solution on the settled board      plain/search.h
//     │
//     ▼
//   Outcome (outcome.h): kSolved with the greatest solution in the result
//     board, kNoSolution, or kOutOfMemory; the engine is released first
//
// The answer does not depend on how far the lookahead gets (search.cpp).
// akari-check's reasoning level takes the full deduction stage, deduce():
// the lookahead to its closure on the engine, or trial_sweep repeated where
// the heap refuses the engine; the same board either way.
//
// The engine (engine.h) keeps one trail of writes, counts per run and per
// numbered wall, and a reason for every write. A file per phase, all on the
// state of engine_state.h:
//   load.cpp         its memory, carved in blocks, and the board loaded
//   propagate.cpp    the rules, after every write
//   analyse.cpp      conflicts analysed into learned clauses
//   clauses.cpp      the clause store: added, learned, reduced
//   search.cpp       decisions and backtracking; search_solution
//   lookahead.cpp    the lookahead: settle_by_lookahead
//   debug_check.cpp  debug builds: the kept counts and the trail checked
//   free_search.cpp  a search in a free order, for the questions whose answer
//                    is no one solution: counting, the cells all solutions
//                    share, uniqueness (free_search.h)
// Tests set the engine's limits through engine_test_seam.h.
//
// plain/ holds the solver as its algorithm is stated: a copy of the board
// per hypothesis and per search level, whole-board rule passes. The program
// uses it for boards that give codes 6-8 (their own reading: a given LIGHT
// lights nothing beyond itself, a given LIT cell needs no light), and the
// tests hold the engine against it. It shares no code with the engine and
// includes none of its headers.
//
// The benchmark build counts the work of both (counters.h) and writes the
// counts as one line (counters::report).
//
// There is no switch by board size.
#pragma once

#include "solver/solve.h"
