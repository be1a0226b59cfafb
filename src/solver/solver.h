// The solver, and the road of one puzzle through it:
//
//   solve(board, result), the one entry                     solve.h
//     the board as read, codes 0-9; picks the way by gives_solving_codes
//     │
//     ▼
//   deduce()                                               deduce.h
//     puzzles (codes 0-5 and 9): the engine probes every free cell and
//       settles what propagation refutes (Engine::settle_by_lookahead)
//     a board that gives codes 6-8, or that holds a contradiction, or whose
//       engine memory the heap refuses: trial_sweep, repeated
//                                                          plain/trial_sweep.h
//     leaves: the board settled by the rules and one-cell lookahead, in
//       place, the same board on every path; and, for puzzles, the engine
//       settled on it
//     │
//     ▼
//   search, on that board (never changed)
//     puzzles: search_solution, the engine with conflict learning, going on
//       from the deduction's engine                          search.h
//     a board that gives codes 6-8: plain_search_solution  plain/search.h
//     │
//     ▼
//   Outcome (outcome.h): kSolved with the greatest solution in the result
//     board, kNoSolution, or kOutOfMemory; the engine is released first
//
// The engine (engine.h) keeps one trail of writes, counts per run and per
// numbered wall, and a reason for every write. A file per phase, all on the
// state of engine_state.h:
//   load.cpp         its memory, carved in blocks, and the board loaded
//   propagate.cpp    the rules, after every write
//   analyse.cpp      conflicts analysed into learned clauses
//   clauses.cpp      the clause store: added, learned, reduced
//   search.cpp       decisions; search_solution
//   lookahead.cpp    the deduction stage: settle_by_lookahead
//   debug_check.cpp  debug builds: the kept counts checked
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
