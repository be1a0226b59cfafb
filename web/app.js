// The page: opens the puzzle its address carries, draws it, lets a setter
// edit it and a player solve it, and asks the engine about it. The engine is
// the C++ library compiled to WebAssembly (engine.js); it runs in a worker,
// so the page never waits on it, but for the first look at an opened puzzle
// of moderate size (Engine's askHere). Everything the page knows about the rules
// comes from the engine: this file only draws and forwards input.
//
// The address: index.html?mode=edit|play|solve&count=N#lightup/COLS/ROWS/BODY
//   fragment  the puzzle, in the site's form (or a whole site URL)
//   mode      edit: a setter's analysis; play (the default): a player's
//             marks; solve: the solution
//   count     count the solutions exactly up to N (by default: 0, 1, 2+)
//   lang      ja or en (by default the browser's language)
//
// What tests read (the page's contract):
//   cell elements   data-row, data-col (from 1), data-state (wall, number
//                   with data-number, light, lit, none, undetermined,
//                   empty), data-broken="true" on a rule the marks break,
//                   data-hint="step" or "because" on a shown hint,
//                   data-mistake="true" on a mark Check found wrong
//   #status         data-solutions: 0, 1, 2+, or with count=N the exact
//                   count, or N+1 followed by "+" when there are more;
//                   data-tier, the step explainer's tier of a puzzle with
//                   one solution
//   body            data-ready: "false" while work runs, "true" when idle;
//                   data-mode: edit, play or solve
//   performance     marks akari-engine (the worker's module is ready, at
//                   its first start and after every restart),
//                   akari-drawn (the first puzzle drawn), akari-solved (its
//                   solution drawn, in solve mode); the measure
//                   akari-analysed, from an edit to its analysis drawn
(function () {
  'use strict';

  const TEXT = {
    en: {
      openLabel: 'Puzzle',
      open: 'Open',
      openFile: 'Open file…',
      edit: 'Edit',
      play: 'Play',
      solve: 'Solve',
      undo: 'Undo',
      redo: 'Redo',
      check: 'Check',
      hint: 'Hint',
      clear: 'Clear',
      symmetry: 'Symmetry',
      symmetryNone: 'none',
      symmetryHalf: 'half turn',
      symmetryQuarter: 'quarter turn',
      newPuzzle: 'New puzzle',
      width: 'Width',
      height: 'Height',
      walls: 'Walls %',
      level: 'Level',
      levelAny: 'any',
      levelRules: 'rules',
      levelLookahead: 'lookahead',
      levelSearch: 'search',
      seed: 'Seed',
      generate: 'Generate',
      blank: 'Blank',
      export: 'Export',
      copy: 'Copy',
      copied: 'Copied',
      puzzleFile: 'Puzzle file',
      pzprv3: 'pzprv3 file',
      svg: 'SVG picture',
      board: 'Board',
      editKeys: 'Click: wall, then 0–4, then open (right click: back). Keys: arrows, 0–4, W wall, Backspace open.',
      playKeys: 'Click: light, then no light (right click: no light). Keys: arrows, Space, L light, X no light, Backspace clear; Ctrl+Z undo.',
      prompt: 'Paste a puzzle: a site URL, a text grid or a pzprv3 file; or drop a file.',
      loading: 'Starting the engine…',
      working: 'Thinking…',
      generating: 'Generating…',
      none: 'No solution',
      one: 'One solution',
      several: 'Several solutions',
      exactly: (n) => n + ' solutions',
      moreThan: (n) => 'More than ' + n + ' solutions',
      tier: (t, name) => 'tier ' + t + ' (' + name + ')',
      tiers: ['', 'basic', 'pattern', 'trial', 'nested trial', 'guess'],
      took: (ms) => ms + ' ms',
      refused: (why) => 'Not a puzzle: ' + why,
      notFound: 'No puzzle found with these options; try another seed.',
      outOfMemory: 'Not enough memory for this puzzle.',
      crashed: 'The engine stopped; it has been restarted.',
      noWorker: 'This browser cannot run the engine.',
      onTrack: 'So far so good: the marks can still lead to a solution.',
      offTrack: 'No solution keeps every mark.',
      brokenRules: 'The marks break a rule.',
      unsolvable: 'This puzzle has no solution.',
      useCheck: 'Check shows which marks no solution shares.',
      mistakes: (n) => n === 1 ? 'One mark is in no solution.' : n + ' marks are in no solution.',
      solved: 'Solved!',
      hintSolved: 'Nothing left to do: the puzzle is solved.',
      cell: (r, c) => 'row ' + r + ', column ' + c,
      states: { wall: 'wall', number: 'number', light: 'light', lit: 'lit', none: 'no light', undetermined: 'undetermined', empty: 'empty' },
      broken: 'broken rule',
    },
    ja: {
      openLabel: '問題',
      open: '開く',
      openFile: 'ファイルを開く…',
      edit: '編集',
      play: '解く',
      solve: '解答',
      undo: '戻す',
      redo: 'やり直す',
      check: 'チェック',
      hint: 'ヒント',
      clear: '消去',
      symmetry: '対称',
      symmetryNone: 'なし',
      symmetryHalf: '点対称',
      symmetryQuarter: '90度回転',
      newPuzzle: '新しい問題',
      width: '幅',
      height: '高さ',
      walls: '黒マス %',
      level: '難度',
      levelAny: '指定なし',
      levelRules: '基本規則',
      levelLookahead: '先読み',
      levelSearch: '探索',
      seed: 'シード',
      generate: '生成',
      blank: '白紙',
      export: '書き出し',
      copy: 'コピー',
      copied: 'コピーしました',
      puzzleFile: '問題ファイル',
      pzprv3: 'pzprv3 ファイル',
      svg: 'SVG 画像',
      board: '盤面',
      editKeys: 'クリック: 黒マス → 0〜4 → 白マス (右クリックで逆順)。キー: 矢印、0〜4、W 黒マス、Backspace 白マス。',
      playKeys: 'クリック: 照明 → ×印 (右クリックで×印)。キー: 矢印、Space、L 照明、X ×印、Backspace 消去、Ctrl+Z 戻す。',
      prompt: '問題を貼り付けるか、ファイルをドロップしてください (URL、テキスト、pzprv3)。',
      loading: 'エンジンを起動中…',
      working: '計算中…',
      generating: '生成中…',
      none: '解なし',
      one: '唯一解',
      several: '複数解',
      exactly: (n) => '解は ' + n + ' 個',
      moreThan: (n) => '解は ' + n + ' 個より多い',
      tier: (t, name) => '難度 ' + t + ' (' + name + ')',
      tiers: ['', '基本', 'パターン', '仮定', '多重仮定', '推測'],
      took: (ms) => ms + ' ミリ秒',
      refused: (why) => '問題として読めません: ' + why,
      notFound: 'この条件では問題が作れませんでした。シードを変えてください。',
      outOfMemory: 'この問題にはメモリが足りません。',
      crashed: 'エンジンが止まったため再起動しました。',
      noWorker: 'このブラウザではエンジンを動かせません。',
      onTrack: 'ここまでの印で正解にたどり着けます。',
      offTrack: 'すべての印を残したままの解はありません。',
      brokenRules: '印が規則に反しています。',
      unsolvable: 'この問題には解がありません。',
      useCheck: 'チェックでどの印かが分かります。',
      mistakes: (n) => 'どの解にもない印が ' + n + ' 個あります。',
      solved: '正解です！',
      hintSolved: 'もう解けています。',
      cell: (r, c) => r + ' 行 ' + c + ' 列',
      states: { wall: '黒マス', number: '数字', light: '照明', lit: '照らされている', none: '×印', undetermined: '未確定', empty: '空白' },
      broken: '規則違反',
    },
  };

  const params = new URLSearchParams(location.search);
  const lang = TEXT[params.get('lang')]
    ? params.get('lang')
    : (navigator.language || '').startsWith('ja') ? 'ja' : 'en';
  const text = TEXT[lang];
  const countCap = Math.min(Math.max(parseInt(params.get('count'), 10) || 1, 1), 1e9);
  const countAsked = params.has('count');
  const MODES = ['edit', 'play', 'solve'];
  let mode = MODES.includes(params.get('mode')) ? params.get('mode') : 'play';

  // The board's cell codes, as the engine reads and writes them.
  const WALL = 5, LIGHT = 6, LIT = 7, NO_LIGHT = 8, OPEN = 9;

  // ---- The engine, in a worker ----

  // The engine's instance from the compiled module: engine.js's factory,
  // given the module rather than its embedded copy. Instantiated at once,
  // so that the page's own instance answers within the task that asks.
  function instantiate(createEngine, module) {
    return createEngine({
      instantiateWasm(imports, receive) {
        receive(new WebAssembly.Instance(module, imports));
        return {};
      },
    });
  }

  // The requests the engine answers: request.op's function, called with the
  // instance and the request, answers synchronously. The worker runs them,
  // and the page itself for its first puzzle (Engine below). The worker
  // runs this function from its source, so it uses nothing outside it.
  function engineRequests() {
    const OK = 0, REFUSED = 2, NOT_FOUND = 4;

    function putText(m, s) {
      const bytes = new TextEncoder().encode(s);
      const at = m._akari_buffer((bytes.length >> 2) + 1);
      if (at === 0) return -1;
      m.HEAPU8.set(bytes, at);
      return bytes.length;
    }
    // The text from the value `from` of the buffer to its zero byte.
    function getText(m, from) {
      const at = m._akari_buffer(0) + 4 * (from || 0);
      return new TextDecoder().decode(m.HEAPU8.subarray(at, m.HEAPU8.indexOf(0, at)));
    }
    function putBoard(m, board) {
      const at = m._akari_buffer(2 + board.cells.length) >> 2;
      if (at === 0) return false;
      m.HEAP32[at] = board.width;
      m.HEAP32[at + 1] = board.height;
      m.HEAP32.set(board.cells, at + 2);
      return true;
    }
    function values(m, from, count) {
      const at = (m._akari_buffer(0) >> 2) + from;
      return m.HEAP32.slice(at, at + count);
    }
    function getBoard(m) {
      const [width, height] = values(m, 0, 2);
      return { width, height, cells: values(m, 2, width * height) };
    }
    function failed(m, status) {
      if (status === REFUSED) return { refused: getText(m) };
      if (status === NOT_FOUND) return { notFound: true };
      return { outOfMemory: true };
    }
    // Puts the board, runs `call`, and answers `then(m)` or the failure.
    function on(m, board, call, then) {
      if (!putBoard(m, board)) return { outOfMemory: true };
      const status = call();
      return status === OK ? then(m) : failed(m, status);
    }
    function url(m, board) {
      return on(m, board, () => m._akari_url(), () => getText(m));
    }
    // (row, column) pairs, `width` values each, from the value `from`.
    function cellList(m, from, count, width) {
      const list = [];
      const v = values(m, from, count * width);
      for (let i = 0; i < v.length; i += width) list.push(Array.from(v.subarray(i, i + width)));
      return list;
    }

    const requests = {
      // text: a site URL or a puzzle in text. Answers the board and its URL.
      open(m, request) {
        const length = putText(m, request.text);
        if (length < 0) return { outOfMemory: true };
        const status = m._akari_read(length);
        if (status !== OK) return failed(m, status);
        const board = getBoard(m);
        return { board, url: url(m, board) };
      },
      // board, cap, setter, solve: the number of solutions up to cap + 1,
      // with setter also the level, the tier and the undetermined cells,
      // with solve the solution akari prints (null when there is none); and
      // the board's URL, unless address is false (the page has it already).
      analyse(m, request) {
        const board = request.board;
        let answer;
        if (request.setter) {
          answer = on(m, board, () => m._akari_analyse(request.cap), () => {
            const [solutions, level, tier] = values(m, 0, 3);
            return { solutions, level, tier, undetermined: values(m, 3, board.cells.length) };
          });
        } else {
          // With solve, the count's first solution, akari's, comes with it.
          answer = on(m, board, () => m._akari_count(request.cap, request.solve ? 1 : 0), () => {
            const [solutions, width, height] = values(m, 0, 3);
            const solution = request.solve && solutions > 0 ? values(m, 3, width * height) : null;
            return { solutions, solution };
          });
        }
        if (answer.solutions === undefined || request.address === false) return answer;
        answer.url = url(m, board);
        return answer;
      },
      // board (a position, with marks), mistakes: the hint library's
      // judgement (bindings.cpp, akari_assess).
      assess(m, request) {
        const cells = request.board.cells.length;
        return on(m, request.board, () => m._akari_assess(request.mistakes ? 1 : 0), () => {
          const [status, solutions, completable, broken, mistakes, next, steps, because] = values(m, 0, 8);
          let at = 8;
          const flags = values(m, at, cells);
          at += cells;
          const rules = [];
          for (let i = 0; i < broken; ++i) {
            const n = values(m, at, 1)[0];
            rules.push(cellList(m, at + 1, n, 2));
            at += 1 + 2 * n;
          }
          const wrong = cellList(m, at, mistakes, 2);
          at += 2 * mistakes;
          const step = cellList(m, at, steps, 3);
          at += 3 * steps;
          const reasons = cellList(m, at, because, 2);
          at += 2 * because;
          const lines = getText(m, at).split('\n');
          return {
            status, solutions, completable: completable === 1, flags, mistakes: wrong,
            next: next ? { step, because: reasons, text: lines[0] } : null,
            end: next ? '' : lines[0],
            broken: rules.map((cells, i) => ({ cells, text: lines[i + 1] })),
          };
        });
      },
      // options: a new puzzle, its level and its URL.
      generate(m, request) {
        const o = request.options;
        const status = m._akari_generate(o.width, o.height, o.seed, o.symmetry, o.walls, o.target);
        if (status !== OK) return failed(m, status);
        const board = getBoard(m);
        return { board, level: values(m, 2 + board.cells.length, 1)[0], url: url(m, board) };
      },
      // board, kind (0 puzzle file, 1 pzprv3, 2 SVG): the text.
      format(m, request) {
        return on(m, request.board, () => m._akari_format(request.kind), () => ({ text: getText(m) }));
      },
    };
    // The answer, with the time it took.
    return function (m, request) {
      const start = performance.now();
      const answer = requests[request.op](m, request);
      answer.ms = performance.now() - start;
      return answer;
    };
  }

  // The worker's own code. It runs from a Blob, so it can use nothing of
  // this file but the sources it is given.
  function workerMain(createEngine, instantiate, answer) {
    // The page sends the compiled WebAssembly module first; requests that
    // come before the engine is ready wait for it.
    let receiveModule;
    const ready = new Promise((resolve) => { receiveModule = resolve; })
      .then((module) => instantiate(createEngine, module));
    ready.then(() => self.postMessage({ started: true }));

    self.onmessage = function (event) {
      const request = event.data;
      if (request.module) return receiveModule(request.module);
      ready.then(function (m) {
        const answered = answer(m, request);
        answered.id = request.id;
        self.postMessage(answered);
      }).catch(function (error) {
        self.postMessage({ id: request.id, crashed: String(error) });
      });
    };
  }

  // Starts the worker (at once, or at the first request for it), and again
  // after a crash or a cancel.
  function Engine(startNow) {
    // engine.js embeds the module as base64. The page decodes and compiles
    // it once, and sends it to the worker at every start; the worker's own
    // source goes without it.
    const code = String(akariEngineCode);
    const found = /data:application\/octet-stream;base64,([^"]+)/.exec(code);
    const source = '(' + workerMain + ')((' + code.slice(0, found.index) +
      code.slice(found.index + found[0].length) + ')(), ' + instantiate + ', (' + engineRequests + ')());';
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    const waiting = new Map();
    let worker = null;
    const compiled = compile();  // the module, compiled once
    let here = null;      // the page's own instance's promise, once asked for; false once it failed
    const answerHere = engineRequests();
    let nextId = 1;
    let since = 0;  // when the oldest request still waiting was sent

    // atob and a loop: several times faster than fetching the data URL.
    // Compiled at once: the page's own instance needs it before the first
    // frame, and WebAssembly.compile's answer could come after it.
    function compile() {
      const text = atob(found[1]);
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      return new WebAssembly.Module(bytes);
    }

    function settleAll(answer) {
      for (const resolve of waiting.values()) resolve(answer);
      waiting.clear();
    }
    function start() {
      worker = new Worker(url);
      worker.postMessage({ module: compiled });
      worker.onmessage = function (event) {
        if (event.data.started) {
          performance.mark('akari-engine');
          return;
        }
        const resolve = waiting.get(event.data.id);
        waiting.delete(event.data.id);
        since = performance.now();
        if (resolve) resolve(event.data);
        // A module that trapped is not to be trusted with the next request.
        if (event.data.crashed) restart({ crashed: event.data.crashed });
      };
      worker.onerror = function (event) {
        event.preventDefault();
        restart({ crashed: event.message || 'error' });
      };
    }
    function restart(answer) {
      worker.terminate();
      settleAll(answer);
      start();
    }
    if (startNow) start();

    return {
      // Answers a request; never rejects: a crash answers { crashed }.
      ask(request) {
        return new Promise(function (resolve) {
          request.id = nextId++;
          if (waiting.size === 0) since = performance.now();
          waiting.set(request.id, resolve);
          if (!worker) start();
          worker.postMessage(request);
        });
      },
      // Answers a request on the page's own thread, which waits for it:
      // only for work known to be short. A worker takes longer to start
      // than the module to compile, so the first puzzle comes sooner this
      // way. Falls back to the worker when the page's instance failed.
      askHere(request) {
        if (here === false) return this.ask(request);
        here = here || instantiate(akariEngineCode(), compiled);
        return here.then((m) => answerHere(m, request)).catch(() => {
          here = false;
          return this.ask(request);
        });
      },
      // Drops the work still running, when it has run for `after` ms or
      // more: its requests answer { cancelled }. Restarting the worker costs
      // more than a short analysis, which is let finish.
      cancel(after) {
        if (waiting.size > 0 && performance.now() - since >= (after || 0)) restart({ cancelled: true });
      },
    };
  }

  // ---- The page ----

  const $ = (id) => document.getElementById(id);
  let body, boardElement, statusElement, messageElement, sourceElement;

  // The module compiles at once. The worker starts at once only where the
  // first puzzle's analysis goes to it (edit mode, an exact count), else with
  // the first request that needs it: started at once, it took the first
  // puzzle 18 ms longer to be drawn on two busy cores (bench/web_bench.js).
  const engine = typeof Worker === 'function' && typeof WebAssembly === 'object'
    ? Engine(analysedOnWorker()) : null;
  let board = null;      // { width, height, cells }: the puzzle, walls and OPEN
  let marks = null;      // one a cell: 0, LIGHT or NO_LIGHT, a player's marks
  let analysis = null;   // the engine's answer about `board`
  let flags = null;      // the engine's answer about the position: 1 lit, 2 broken
  let shown = null;      // a hint or a check's mistakes: Map of index to data-hint value
  let mistakes = null;   // Set of indices Check found wrong
  let cursor = 0;        // the cell that takes the keyboard
  let undoStack = [], redoStack = [];
  let cellElements = [];
  let drawnBoard = null;  // the board cellElements show
  let hadMarks = false;  // the last paint set data-hint or data-mistake
  let busy = 0;
  let serial = 0;        // the newest analysis asked for; older answers are dropped
  let positionSerial = 0;

  function working(more) {
    busy += more;
    body.dataset.ready = busy === 0 ? 'true' : 'false';
  }

  function say(message, solutions) {
    statusElement.textContent = message;
    if (solutions === undefined) delete statusElement.dataset.solutions;
    else statusElement.dataset.solutions = solutions;
  }

  function tell(message) {
    messageElement.textContent = message || '';
  }

  // ---- Drawing ----

  // The start of a cell's markup, by column and state: everything but
  // data-row, which ends it, and the extras of play mode. Made once for
  // every column and state drawn, so that a cell costs two concatenations
  // (on a 100x100 board the markup took four times as long with the
  // numbers turned to text and the pieces joined cell by cell).
  const STATES = ['wall', 'number', 'light', 'lit', 'none', 'undetermined', 'empty'];
  const cellStarts = [null];

  function draw() {
    const { width, height } = board;
    boardElement.style.setProperty('--columns', width);
    boardElement.style.setProperty('--rows', height);
    boardElement.setAttribute('aria-rowcount', height);
    boardElement.setAttribute('aria-colcount', width);
    for (let c = cellStarts.length; c <= width; ++c) {
      const starts = {};
      for (const state of STATES) {
        starts[state] = '<div class="cell" role="gridcell" tabindex="-1" data-col="' + c + '" data-state="' + state + '"';
      }
      cellStarts.push(starts);
    }
    // One string of markup, each cell in its final state: on a 100x100
    // board much faster than creating the elements one by one, or than
    // changing 10,000 states after.
    // Built with += rather than an array joined: twice as fast at 100x100.
    const view = paintView();
    let html = '';
    for (let r = 1, i = 0; r <= height; ++r) {
      html += '<div class="row" role="row">';
      const end = ' data-row="' + r + '"></div>';
      const numberEnds = [0, 1, 2, 3, 4].map((n) => ' data-number="' + n + '" data-row="' + r + '">' + n + '</div>');
      for (let c = 1; c <= width; ++c, ++i) {
        const state = cellState(view, i);
        const code = board.cells[i];
        html += cellStarts[c][state] + (view.play ? playExtras(view, i) : '') + (state === 'number' ? numberEnds[code] : end);
      }
      html += '</div>';
    }
    boardElement.innerHTML = html;
    // A static list, as it is: copying a 100x100 board's cells into an
    // array took the page's thread about 15 ms.
    cellElements = boardElement.querySelectorAll('.cell');
    drawnBoard = board;
    if (!performance.getEntriesByName('akari-drawn').length) performance.mark('akari-drawn');
    cursor = Math.min(cursor, cellElements.length - 1);
    cellElements[cursor].tabIndex = 0;
    hadMarks = !!(shown || mistakes);
    label(cursor);
  }

  // Cell i's attributes of play mode, where they are set.
  function playExtras(view, i) {
    let extras = '';
    if (view.flags && view.flags[i] & 2) extras += ' data-broken="true"';
    if (view.shown && view.shown.has(i)) extras += ' data-hint="' + view.shown.get(i) + '"';
    if (view.mistakes && view.mistakes.has(i)) extras += ' data-mistake="true"';
    return extras;
  }

  function setData(cell, name, value) {
    if (value === undefined) {
      if (name in cell.dataset) delete cell.dataset[name];
    } else if (cell.dataset[name] !== value) {
      cell.dataset[name] = value;
    }
  }

  // What decides the cells' states now.
  function paintView() {
    return {
      solution: mode === 'solve' && analysis && analysis.solution,
      undetermined: mode === 'edit' && analysis && analysis.undetermined,
      play: mode === 'play', flags, shown, mistakes,
    };
  }

  // Cell i's state: the solution's in solve mode, the analysis in edit
  // mode, the player's marks in play mode.
  function cellState(view, i) {
    const code = board.cells[i];
    if (code < WALL) return 'number';
    if (code === WALL) return 'wall';
    if (view.solution) return view.solution[i] === LIGHT ? 'light' : view.solution[i] === LIT ? 'lit' : 'empty';
    if (view.undetermined) return view.undetermined[i] ? 'undetermined' : 'empty';
    if (view.play && marks[i] === LIGHT) return 'light';
    if (view.play && marks[i] === NO_LIGHT) return 'none';
    if (view.play && flags && flags[i] & 1) return 'lit';
    return 'empty';
  }

  function paint() {
    if (drawnBoard !== board) return;
    const view = paintView();
    const play = view.play;
    // Hints and mistakes are set, or were at the last paint.
    const marked = shown || mistakes || hadMarks;
    hadMarks = !!(shown || mistakes);
    for (let i = 0; i < cellElements.length; ++i) {
      const cell = cellElements[i];
      const code = board.cells[i];
      const state = cellState(view, i);
      if (marked) {
        setData(cell, 'hint', play && shown ? shown.get(i) : undefined);
        setData(cell, 'mistake', play && mistakes && mistakes.has(i) ? 'true' : undefined);
      }
      const broken = play && flags && flags[i] & 2 ? 'true' : undefined;
      if (cell.dataset.state === state && cell.dataset.broken === broken &&
          (state !== 'number' || cell.dataset.number === String(code))) continue;
      cell.dataset.state = state;
      setData(cell, 'broken', broken);
      setData(cell, 'number', state === 'number' ? String(code) : undefined);
      cell.textContent = state === 'number' ? code : '';
    }
    label(cursor);
  }

  // The cell's name and state for a screen reader: kept on the cell that has
  // the keyboard, the only one a screen reader reads out of the grid.
  function label(i) {
    const cell = cellElements[i];
    if (!cell) return;
    const state = cell.dataset.state;
    const r = Math.floor(i / board.width) + 1, c = (i % board.width) + 1;
    cell.setAttribute('aria-label', text.cell(r, c) + ': ' +
      (state === 'number' ? cell.dataset.number : text.states[state]) +
      (cell.dataset.broken ? ', ' + text.broken : ''));
  }

  function setMode(next, quiet) {
    mode = next;
    body.dataset.mode = mode;
    if (!quiet) {
      params.set('mode', mode);
      history.replaceState(null, '', '?' + params + location.hash);
    }
    for (const name of MODES) $(name).setAttribute('aria-pressed', String(name === mode));
    shown = mistakes = null;
    tell(mode === 'edit' ? text.editKeys : mode === 'play' ? text.playKeys : '');
    if (!board) return;
    paint();
    const needs = mode === 'edit' ? 'undetermined' : mode === 'solve' ? 'solution' : 'solutions';
    if (!analysis || analysis.stale || analysis[needs] === undefined) analyse();
    if (mode === 'play') assess(false);
    updateButtons();
  }

  function updateButtons() {
    $('undo').disabled = undoStack.length === 0;
    $('redo').disabled = redoStack.length === 0;
  }

  // ---- Reports ----

  function report() {
    const n = analysis.solutions;
    let message, solutions;
    if (countAsked && countCap > 1) {
      solutions = n > countCap ? countCap + 1 + '+' : String(n);
      message = n === 0 ? text.none : n > countCap ? text.moreThan(countCap) : text.exactly(n);
      if (n === 1) message = text.one;
    } else {
      solutions = n === 0 ? '0' : n === 1 ? '1' : '2+';
      message = n === 0 ? text.none : n === 1 ? text.one : text.several;
    }
    const parts = [message];
    if (analysis.tier) parts.push(text.tier(analysis.tier, text.tiers[analysis.tier]));
    parts.push(text.took(analysis.ms.toFixed(1)));
    say(parts.join(' · '), solutions);
    if (analysis.tier) statusElement.dataset.tier = analysis.tier;
    else delete statusElement.dataset.tier;
  }

  function failure(answer) {
    if (answer.refused !== undefined) return text.refused(answer.refused);
    if (answer.notFound) return text.notFound;
    if (answer.outOfMemory) return text.outOfMemory;
    return text.crashed;
  }

  // The fragment of the site URL: "lightup/COLS/ROWS/BODY".
  function fragmentOf(url) {
    return url.slice(url.indexOf('?') + 1);
  }

  function showAddress(url, remember) {
    const fragment = '#' + fragmentOf(url);
    $('url').value = url;
    if (location.hash === fragment) return;
    if (remember) history.pushState(null, '', fragment);
    else history.replaceState(null, '', fragment);
  }

  // ---- Asking the engine ----

  // The largest board that an opened puzzle is looked at on the page's own
  // thread, not waiting for the worker to start: its solutions counted up
  // to 2 in play mode, its first solution found in solve mode (analyse).
  // 100x100, the generator's largest: the engine answers a published puzzle
  // of that size within milliseconds. A setter's analysis (edit mode) and an
  // exact count (count=N) always go to the worker.
  const HERE_CELLS = 10000;

  // Whether an opened puzzle's analysis goes to the worker whatever its size.
  function analysedOnWorker() {
    return mode === 'edit' || (countAsked && countCap > 1);
  }

  // A new board (opened, generated or blank): drawn, with a new history.
  // `later`: the first analysis draws it (solve mode: drawn once, with
  // its solution, rather than twice).
  function take(next, url, remember, later) {
    board = next;
    marks = new Int32Array(board.cells.length);
    analysis = flags = shown = mistakes = null;
    undoStack = [];
    redoStack = [];
    if (!later) draw();
    updateButtons();
    if (url) showAddress(url, remember);
  }

  // Opens a puzzle given as text; `remember` puts it in the history.
  async function open(source, remember) {
    engine.cancel();
    working(1);
    say(text.working);
    const answer = await engine.askHere({ op: 'open', text: source });
    if (answer.board) {
      // In solve mode the board is laid out once, with its solution, which
      // for most puzzles comes within milliseconds (on a 100x100 board a
      // second layout costs more than the solving). After half a second
      // the puzzle is drawn without it.
      const later = mode === 'solve';
      take(answer.board, answer.url, remember, later);
      if (later) setTimeout(() => board === answer.board && drawnBoard !== board && draw(), 500);
      const here = !analysedOnWorker() && board.cells.length <= HERE_CELLS;
      await Promise.all([analyse(here), mode === 'play' ? assess(false) : null]);
    } else if (!answer.cancelled) {
      say(failure(answer));
    }
    working(-1);
  }

  // The analysis of the board as it is now, for the mode shown; with
  // `here`, on the page's own thread. In solve mode there the search stops
  // at the first solution, which is drawn at once, and the worker counts
  // the solutions after it: on janko-530 (100x100) the search for a second
  // solution is a fifth of the count up to 2 natively.
  async function analyse(here) {
    const asked = board;
    const id = ++serial;
    const cap = countAsked ? countCap : 1;
    const first = here && mode === 'solve';
    working(1);
    // The first solution's request is the one that keeps the drawing
    // waiting: the board's URL, which opening it gave, is not asked again.
    const request = {
      op: 'analyse', board: asked, cap: first ? 0 : cap,
      setter: mode === 'edit', solve: mode !== 'edit', address: !first,
    };
    const answer = await (here ? engine.askHere(request) : engine.ask(request));
    if (first && answer.solution) {
      // Not counted yet: a change of mode that needs the count asks again.
      show(id, Object.assign(answer, { solutions: undefined }));
      const count = await engine.ask({ op: 'analyse', board: asked, cap, setter: false, solve: false });
      if (id === serial && analysis === answer && !count.cancelled) {
        if (count.solutions === undefined) {
          say(failure(count));
        } else {
          Object.assign(analysis, { solutions: count.solutions, ms: count.ms });
          report();
        }
      }
    } else if (answer.solutions === undefined) {
      if (id === serial && !answer.cancelled) say(failure(answer));
    } else {
      show(id, answer);
    }
    working(-1);
  }

  // Draws an analysis of the board, and reports it once it has the count.
  function show(id, answer) {
    if (id !== serial || answer.cancelled) return;
    analysis = answer;
    if (answer.solutions !== undefined) report();
    if (drawnBoard !== board) draw();
    else paint();
    if (answer.url) showAddress(answer.url, false);
    if (performance.getEntriesByName('akari-edit').length) {
      performance.measure('akari-analysed', 'akari-edit');
      performance.clearMarks('akari-edit');
    }
    if (mode === 'solve' && !performance.getEntriesByName('akari-solved').length) {
      performance.mark('akari-solved');
    }
  }

  function position() {
    const cells = Int32Array.from(board.cells, (code, i) => marks[i] || code);
    return { width: board.width, height: board.height, cells };
  }

  // The hint library's judgement of the player's marks; with `mistakes`
  // also the marks no solution shares. The lit cells and broken rules are
  // drawn; the answer is returned, or null when a newer one was asked for.
  async function assess(mistakes) {
    const id = ++positionSerial;
    working(1);
    const answer = await engine.ask({ op: 'assess', board: position(), mistakes: !!mistakes });
    working(-1);
    if (id !== positionSerial) return null;
    if (!answer.flags) {
      tell(failure(answer));
      return null;
    }
    flags = answer.flags;
    if (answer.broken.length > 0) tell(answer.broken.map((b) => b.text).join('; '));
    paint();
    return answer;
  }

  // Check: whether the marks can still lead to a solution, and which do not.
  async function check() {
    const answer = await assess(true);
    if (!answer) return;
    shown = null;
    mistakes = new Set(answer.mistakes.map(([r, c]) => (r - 1) * board.width + (c - 1)));
    const verdict = [text.unsolvable, text.brokenRules, text.solved, text.offTrack, text.onTrack][answer.status];
    tell(answer.mistakes.length > 0 ? verdict + ' ' + text.mistakes(answer.mistakes.length) : verdict);
    paint();
  }

  // Hint: the next step from the marks, its cells and the cells it rests on.
  async function hint() {
    const answer = await assess(false);
    if (!answer) return;
    const at = ([r, c]) => (r - 1) * board.width + (c - 1);
    shown = new Map();
    mistakes = null;
    if (answer.next) {
      for (const cell of answer.next.because) shown.set(at(cell), 'because');
      for (const cell of answer.next.step) shown.set(at(cell), 'step');
      tell(answer.next.text);
    } else if (answer.broken.length > 0) {
      for (const cell of answer.broken[0].cells) shown.set(at(cell), 'step');
      tell(answer.broken.map((b) => b.text).join('; '));
    } else {
      tell([text.unsolvable, '', text.hintSolved, text.offTrack + ' ' + text.useCheck, answer.end][answer.status]);
    }
    paint();
  }

  async function generate() {
    const number = (id, low, high) => Math.min(Math.max(parseInt($(id).value, 10) || low, low), high);
    const options = {
      width: number('gen-width', 1, 100),
      height: number('gen-height', 1, 100),
      seed: number('gen-seed', 0, 2147483647),
      symmetry: +$('gen-symmetry').value,
      walls: number('gen-walls', 0, 90) * 10,
      target: +$('gen-level').value,
    };
    if (options.symmetry === 2 && options.width !== options.height) options.symmetry = 1;
    engine.cancel();
    working(1);
    say(text.generating);
    const answer = await engine.ask({ op: 'generate', options });
    if (answer.board) {
      take(answer.board, answer.url, true);
      $('gen-seed').value = options.seed + 1;
      await Promise.all([analyse(), mode === 'play' ? assess(false) : null]);
    } else if (!answer.cancelled) {
      say(failure(answer));
    }
    working(-1);
  }

  function blank() {
    const width = Math.min(Math.max(parseInt($('gen-width').value, 10) || 10, 1), 100);
    const height = Math.min(Math.max(parseInt($('gen-height').value, 10) || 10, 1), 100);
    engine.cancel();
    take({ width, height, cells: new Int32Array(width * height).fill(OPEN) }, null, false);
    analyse();
  }

  // Downloads the board in a notation.
  async function download(kind) {
    working(1);
    const answer = await engine.ask({ op: 'format', board, kind });
    working(-1);
    if (answer.text === undefined) return tell(failure(answer));
    const [name, type] = [['puzzle.txt', 'text/plain'], ['puzzle-pzprv3.txt', 'text/plain'], ['puzzle.svg', 'image/svg+xml']][kind];
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([answer.text], { type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  async function copyAddress() {
    const field = $('url');
    try {
      await navigator.clipboard.writeText(field.value);
    } catch (error) {
      field.select();
      document.execCommand('copy');
    }
    $('copy').textContent = text.copied;
    setTimeout(() => { $('copy').textContent = text.copy; }, 1500);
  }

  // ---- Changes, with undo ----

  function remember() {
    undoStack.push({ cells: board.cells.slice(), marks: marks.slice() });
    if (undoStack.length > 1000) undoStack.shift();
    redoStack = [];
  }

  // After a change of the puzzle (edit) or of the marks (play).
  function changed(puzzleChanged) {
    shown = mistakes = null;
    if (mode === 'play') tell(text.playKeys);
    updateButtons();
    if (puzzleChanged) {
      // The last analysis stays drawn until the new one comes.
      if (analysis) analysis.stale = true;
      performance.clearMarks('akari-edit');
      performance.mark('akari-edit');
      // A newer edit cancels the analysis still running.
      engine.cancel(30);
      paint();
      analyse();
    } else {
      paint();
    }
    if (mode === 'play') assess(false);
  }

  function restore(from, to) {
    if (from.length === 0) return;
    to.push({ cells: board.cells.slice(), marks: marks.slice() });
    const state = from.pop();
    const puzzleChanged = state.cells.some((code, i) => code !== board.cells[i]);
    board.cells = state.cells;
    marks = state.marks;
    changed(puzzleChanged);
  }

  // The cells that turn with cell i under the symmetry chosen.
  function partners(i) {
    const { width, height } = board;
    const r = Math.floor(i / width), c = i % width;
    const turns = +$('symmetry').value;
    const cells = new Set([i]);
    if (turns >= 2) cells.add((height - 1 - r) * width + (width - 1 - c));
    if (turns === 4 && width === height) {
      cells.add(c * width + (width - 1 - r));
      cells.add((width - 1 - c) * width + r);
    }
    return cells;
  }

  // The edit order of a cell: open, wall, 0, 1, 2, 3, 4, open.
  const EDIT_ORDER = [OPEN, WALL, 0, 1, 2, 3, 4];

  function setCell(i, code) {
    if (board.cells[i] === code) return;
    remember();
    const cells = board.cells.slice();
    for (const j of partners(i)) {
      if (j === i) cells[j] = code;
      else if (code === OPEN) cells[j] = OPEN;
      else if (cells[j] > WALL) cells[j] = WALL;
    }
    for (let j = 0; j < cells.length; ++j) if (cells[j] <= WALL) marks[j] = 0;
    board.cells = cells;
    changed(true);
  }

  function setMark(i, mark) {
    if (board.cells[i] <= WALL || marks[i] === mark) return;
    remember();
    marks = marks.slice();
    marks[i] = mark;
    changed(false);
  }

  // A click (step +1), a right click (-1) or a key's action on cell i.
  function act(i, step) {
    if (!board) return;
    if (mode === 'edit') {
      const k = EDIT_ORDER.indexOf(board.cells[i]);
      setCell(i, EDIT_ORDER[(k + step + EDIT_ORDER.length) % EDIT_ORDER.length]);
    } else if (mode === 'play' && board.cells[i] > WALL) {
      const order = [0, LIGHT, NO_LIGHT];
      const k = order.indexOf(marks[i]);
      setMark(i, order[(k + step + order.length) % order.length]);
    }
  }

  function moveCursor(i) {
    cellElements[cursor].tabIndex = -1;
    cursor = i;
    cellElements[cursor].tabIndex = 0;
    cellElements[cursor].focus();
  }

  function cellIndex(element) {
    const cell = element.closest('.cell');
    return cell ? (cell.dataset.row - 1) * drawnBoard.width + (cell.dataset.col - 1) : -1;
  }

  function onKey(event) {
    if (!board) return;
    const { width, height } = board;
    const r = Math.floor(cursor / width), c = cursor % width;
    const moves = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
    const key = event.key;
    if (moves[key]) {
      const [dr, dc] = moves[key];
      moveCursor(Math.min(Math.max(r + dr, 0), height - 1) * width + Math.min(Math.max(c + dc, 0), width - 1));
    } else if (key === ' ' || key === 'Enter') {
      act(cursor, event.shiftKey ? -1 : 1);
    } else if (mode === 'edit' && /^[0-4]$/.test(key)) {
      setCell(cursor, +key);
    } else if (mode === 'edit' && /^[wW5#]$/.test(key)) {
      setCell(cursor, WALL);
    } else if (mode === 'edit' && ['Backspace', 'Delete', '.'].includes(key)) {
      setCell(cursor, OPEN);
    } else if (mode === 'play' && /^[lL*]$/.test(key)) {
      setMark(cursor, marks[cursor] === LIGHT ? 0 : LIGHT);
    } else if (mode === 'play' && /^[xX+.]$/.test(key)) {
      setMark(cursor, marks[cursor] === NO_LIGHT ? 0 : NO_LIGHT);
    } else if (mode === 'play' && ['Backspace', 'Delete'].includes(key)) {
      setMark(cursor, 0);
    } else {
      return;
    }
    event.preventDefault();
  }

  function onGlobalKey(event) {
    if (!(event.ctrlKey || event.metaKey) || event.target.closest('textarea, input')) return;
    const key = event.key.toLowerCase();
    if (key === 'z' && !event.shiftKey) restore(undoStack, redoStack);
    else if (key === 'y' || (key === 'z' && event.shiftKey)) restore(redoStack, undoStack);
    else return;
    event.preventDefault();
  }

  // ---- Opening from the address ----

  function openFromAddress() {
    let fragment = location.hash.slice(1);
    try {
      fragment = decodeURIComponent(fragment);
    } catch (error) {
      // Not percent-encoded after all: the engine reads it as it is.
    }
    if (fragment === '') {
      engine.cancel();
      board = analysis = drawnBoard = null;
      cellElements = [];
      boardElement.replaceChildren();
      $('url').value = '';
      say(text.prompt);
      if (mode === 'edit') blank();
      return;
    }
    open(/^https?:/.test(fragment) ? fragment : 'https://puzz.link/p?' + fragment, false);
  }

  function start() {
    body = document.body;
    boardElement = $('board');
    statusElement = $('status');
    messageElement = $('message');
    sourceElement = $('source');
    document.documentElement.lang = lang;
    for (const element of document.querySelectorAll('[data-text]')) {
      element.textContent = text[element.dataset.text];
    }
    boardElement.setAttribute('aria-label', text.board);
    body.dataset.mode = mode;
    if (!engine) {
      say(text.noWorker);
      body.dataset.ready = 'true';
      return;
    }
    $('open').addEventListener('submit', function (event) {
      event.preventDefault();
      if (sourceElement.value.trim() !== '') open(sourceElement.value, true);
    });
    $('file').addEventListener('change', async function () {
      const file = this.files[0];
      if (file) open(await file.text(), true);
      this.value = '';
    });
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', async function (event) {
      event.preventDefault();
      const file = event.dataTransfer.files[0];
      if (file) open(await file.text(), true);
      else if (event.dataTransfer.getData('text')) open(event.dataTransfer.getData('text'), true);
    });
    for (const name of MODES) $(name).addEventListener('click', () => setMode(name));
    $('undo').addEventListener('click', () => restore(undoStack, redoStack));
    $('redo').addEventListener('click', () => restore(redoStack, undoStack));
    $('check').addEventListener('click', () => board && check());
    $('hint').addEventListener('click', () => board && hint());
    $('clear').addEventListener('click', function () {
      if (!board || !marks.some((m) => m)) return;
      remember();
      marks = new Int32Array(marks.length);
      changed(false);
    });
    $('generate').addEventListener('submit', function (event) {
      event.preventDefault();
      generate();
    });
    $('blank').addEventListener('click', blank);
    $('copy').addEventListener('click', copyAddress);
    for (const [id, kind] of [['export-file', 0], ['export-pzprv3', 1], ['export-svg', 2]]) {
      $(id).addEventListener('click', () => board && download(kind));
    }
    $('gen-seed').value = Date.now() % 1000000;
    boardElement.addEventListener('click', function (event) {
      const i = cellIndex(event.target);
      if (i < 0) return;
      moveCursor(i);
      act(i, 1);
    });
    boardElement.addEventListener('contextmenu', function (event) {
      const i = cellIndex(event.target);
      if (i < 0) return;
      event.preventDefault();
      moveCursor(i);
      act(i, -1);
    });
    boardElement.addEventListener('focusin', function (event) {
      const i = cellIndex(event.target);
      if (i >= 0 && i !== cursor) {
        cellElements[cursor].tabIndex = -1;
        cursor = i;
        cellElements[cursor].tabIndex = 0;
      }
      if (i >= 0) label(i);
    });
    boardElement.addEventListener('keydown', onKey);
    document.addEventListener('keydown', onGlobalKey);
    window.addEventListener('hashchange', openFromAddress);
    working(1);
    say(text.loading);
    setMode(mode, true);
    openFromAddress();
    working(-1);
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})();
