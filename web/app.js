// The page: opens the puzzle its address carries, draws it, and asks the
// engine about it. The engine is the C++ library compiled to WebAssembly
// (engine.js); it runs in a worker, so the page never waits on it.
//
// The address: index.html?mode=solve&count=N#lightup/COLS/ROWS/BODY
//   fragment  the puzzle, in the site's form (or a whole site URL)
//   mode      solve: show the solution
//   count     count the solutions exactly up to N (by default: 0, 1, 2+)
//   lang      ja or en (by default the browser's language)
//
// What tests read (the page's contract):
//   cell elements   data-row, data-col (from 1), data-state (wall, number
//                   with data-number, light, lit, none, empty)
//   #status         data-solutions: 0, 1, 2+, or with count=N the exact
//                   count, or N+1 followed by "+" when there are more
//   body            data-ready: "false" while work runs, "true" when idle
(function () {
  'use strict';

  const TEXT = {
    en: {
      openLabel: 'Puzzle',
      open: 'Open',
      solve: 'Solve',
      prompt: 'Paste a puzzle: a site URL, a text grid or a pzprv3 file.',
      loading: 'Starting the engine…',
      working: 'Thinking…',
      none: 'No solution',
      one: 'One solution',
      several: 'Several solutions',
      exactly: (n) => n + ' solutions',
      moreThan: (n) => 'More than ' + n + ' solutions',
      took: (ms) => ms + ' ms',
      refused: (why) => 'Not a puzzle: ' + why,
      outOfMemory: 'Not enough memory for this puzzle.',
      crashed: 'The engine stopped; it has been restarted.',
      noWorker: 'This browser cannot run the engine.',
    },
    ja: {
      openLabel: '問題',
      open: '開く',
      solve: '解答',
      prompt: '問題を貼り付けてください (URL、テキスト、pzprv3)。',
      loading: 'エンジンを起動中…',
      working: '計算中…',
      none: '解なし',
      one: '唯一解',
      several: '複数解',
      exactly: (n) => '解は ' + n + ' 個',
      moreThan: (n) => '解は ' + n + ' 個より多い',
      took: (ms) => ms + ' ミリ秒',
      refused: (why) => '問題として読めません: ' + why,
      outOfMemory: 'この問題にはメモリが足りません。',
      crashed: 'エンジンが止まったため再起動しました。',
      noWorker: 'このブラウザではエンジンを動かせません。',
    },
  };

  const params = new URLSearchParams(location.search);
  const lang = TEXT[params.get('lang')]
    ? params.get('lang')
    : (navigator.language || '').startsWith('ja') ? 'ja' : 'en';
  const text = TEXT[lang];
  const countCap = Math.min(Math.max(parseInt(params.get('count'), 10) || 1, 1), 1e9);
  const countAsked = params.has('count');

  // The board's cell codes, as the engine writes them.
  const WALL = 5, LIGHT = 6, LIT = 7, NO_LIGHT = 8;

  // ---- The engine, in a worker ----

  // The worker's own code: engine.js's module and the requests it answers.
  // It runs from a Blob, so it can use nothing of this file but its source.
  function workerMain(createEngine) {
    const OK = 0, REFUSED = 2;
    const ready = createEngine();

    function putText(m, s) {
      const bytes = new TextEncoder().encode(s);
      const at = m._akari_buffer((bytes.length >> 2) + 1);
      if (at === 0) return -1;
      m.HEAPU8.set(bytes, at);
      return bytes.length;
    }
    function getText(m) {
      const at = m._akari_buffer(0);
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
    function getBoard(m) {
      const at = m._akari_buffer(0) >> 2;
      const width = m.HEAP32[at], height = m.HEAP32[at + 1];
      return { width, height, cells: m.HEAP32.slice(at + 2, at + 2 + width * height) };
    }
    function failed(m, status) {
      return status === REFUSED ? { refused: getText(m) } : { outOfMemory: true };
    }

    const requests = {
      // text: a site URL or a puzzle in text. Answers the board and its URL.
      open(m, request) {
        const length = putText(m, request.text);
        if (length < 0) return { outOfMemory: true };
        let status = m._akari_read(length);
        if (status !== OK) return failed(m, status);
        const board = getBoard(m);
        status = m._akari_url();
        if (status !== OK) return failed(m, status);
        return { board, url: getText(m) };
      },
      // board, cap: the number of solutions up to cap + 1, and the solution
      // akari prints (null when there is none).
      analyse(m, request) {
        if (!putBoard(m, request.board)) return { outOfMemory: true };
        let status = m._akari_count(request.cap);
        if (status !== OK) return failed(m, status);
        const solutions = m.HEAP32[m._akari_buffer(0) >> 2];
        let solution = null;
        if (solutions > 0) {
          if (!putBoard(m, request.board)) return { outOfMemory: true };
          status = m._akari_solve();
          if (status !== OK) return failed(m, status);
          solution = getBoard(m).cells;
        }
        return { solutions, solution };
      },
    };

    self.onmessage = function (event) {
      const request = event.data;
      ready.then(function (m) {
        const start = performance.now();
        const answer = requests[request.op](m, request);
        answer.ms = performance.now() - start;
        answer.id = request.id;
        self.postMessage(answer);
      }).catch(function (error) {
        self.postMessage({ id: request.id, crashed: String(error) });
      });
    };
  }

  // Starts the worker, and starts it again after a crash or a cancel.
  function Engine() {
    const source = '(' + workerMain + ')((' + akariEngineCode + ')());';
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    const waiting = new Map();
    let worker = null;
    let nextId = 1;

    function settleAll(answer) {
      for (const resolve of waiting.values()) resolve(answer);
      waiting.clear();
    }
    function start() {
      worker = new Worker(url);
      worker.onmessage = function (event) {
        const resolve = waiting.get(event.data.id);
        waiting.delete(event.data.id);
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
    start();

    return {
      // Answers a request; never rejects: a crash answers { crashed }.
      ask(request) {
        return new Promise(function (resolve) {
          request.id = nextId++;
          waiting.set(request.id, resolve);
          worker.postMessage(request);
        });
      },
      // Drops the work still running: its requests answer { cancelled }.
      cancel() {
        if (waiting.size > 0) restart({ cancelled: true });
      },
    };
  }

  // ---- The page ----

  const body = document.body;
  const boardElement = document.getElementById('board');
  const statusElement = document.getElementById('status');
  const sourceElement = document.getElementById('source');
  const solveButton = document.getElementById('solve');

  let engine = null;
  let board = null;     // { width, height, cells } as opened
  let analysis = null;  // the engine's answer about `board`
  let cellElements = [];
  let busy = 0;

  function working(more) {
    busy += more;
    body.dataset.ready = busy === 0 ? 'true' : 'false';
  }

  function say(message, solutions) {
    statusElement.textContent = message;
    if (solutions === undefined) delete statusElement.dataset.solutions;
    else statusElement.dataset.solutions = solutions;
  }

  function draw() {
    const { width, height, cells } = board;
    boardElement.style.setProperty('--columns', width);
    boardElement.style.setProperty('--rows', height);
    const fragment = document.createDocumentFragment();
    cellElements = new Array(cells.length);
    for (let r = 1; r <= height; ++r) {
      for (let c = 1; c <= width; ++c) {
        const cell = document.createElement('div');
        cell.className = 'cell';
        cell.dataset.row = r;
        cell.dataset.col = c;
        cellElements[(r - 1) * width + (c - 1)] = cell;
        fragment.appendChild(cell);
      }
    }
    boardElement.replaceChildren(fragment);
    paint();
  }

  // Each cell's state: the solution's when it is shown, else the puzzle's.
  function paint() {
    const shown = showingSolution() && analysis && analysis.solution;
    const codes = shown ? analysis.solution : board.cells;
    for (let i = 0; i < codes.length; ++i) {
      const cell = cellElements[i];
      const code = codes[i];
      let state = 'empty';
      if (code < WALL) state = 'number';
      else if (code === WALL) state = 'wall';
      else if (code === LIGHT) state = 'light';
      else if (code === LIT) state = 'lit';
      else if (code === NO_LIGHT) state = 'none';
      if (cell.dataset.state === state) continue;
      cell.dataset.state = state;
      if (state === 'number') cell.dataset.number = code;
      else delete cell.dataset.number;
      cell.textContent = state === 'number' ? code : '';
    }
  }

  function showingSolution() {
    return params.get('mode') === 'solve';
  }

  // The status line and #status[data-solutions] for the analysis.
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
    say(message + ' · ' + text.took(analysis.ms.toFixed(1)), solutions);
  }

  function failure(answer) {
    if (answer.refused !== undefined) return text.refused(answer.refused);
    if (answer.outOfMemory) return text.outOfMemory;
    return text.crashed;
  }

  // The fragment of the site URL: "lightup/COLS/ROWS/BODY".
  function fragmentOf(url) {
    return url.slice(url.indexOf('?') + 1);
  }

  // Opens a puzzle given as text; `remember` puts it in the history.
  async function open(source, remember) {
    engine.cancel();
    working(1);
    say(text.working);
    const answer = await engine.ask({ op: 'open', text: source });
    if (answer.board) {
      board = answer.board;
      analysis = null;
      draw();
      if (!performance.getEntriesByName('akari-drawn').length) performance.mark('akari-drawn');
      const fragment = '#' + fragmentOf(answer.url);
      if (location.hash !== fragment) {
        if (remember) history.pushState(null, '', fragment);
        else history.replaceState(null, '', fragment);
      }
      await analyse();
    } else if (!answer.cancelled) {
      say(failure(answer));
    }
    working(-1);
  }

  async function analyse() {
    solveButton.disabled = true;
    const asked = board;
    const answer = await engine.ask({ op: 'analyse', board: asked, cap: countAsked ? countCap : 1 });
    if (asked !== board || answer.cancelled) return;
    if (answer.solutions === undefined) {
      say(failure(answer));
      return;
    }
    analysis = answer;
    report();
    paint();
    if (showingSolution() && !performance.getEntriesByName('akari-solved').length) {
      performance.mark('akari-solved');
    }
    solveButton.disabled = analysis.solution === null || showingSolution();
  }

  function openFromAddress() {
    let fragment = location.hash.slice(1);
    try {
      fragment = decodeURIComponent(fragment);
    } catch (error) {
      // Not percent-encoded after all: the engine reads it as it is.
    }
    if (fragment === '') {
      engine.cancel();
      board = analysis = null;
      boardElement.replaceChildren();
      solveButton.disabled = true;
      say(text.prompt);
      return;
    }
    open(/^https?:/.test(fragment) ? fragment : 'https://puzz.link/p?' + fragment, false);
  }

  function start() {
    document.documentElement.lang = lang;
    for (const element of document.querySelectorAll('[data-text]')) {
      element.textContent = text[element.dataset.text];
    }
    if (typeof Worker !== 'function' || typeof WebAssembly !== 'object') {
      say(text.noWorker);
      body.dataset.ready = 'true';
      return;
    }
    engine = Engine();
    document.getElementById('open').addEventListener('submit', function (event) {
      event.preventDefault();
      if (sourceElement.value.trim() !== '') open(sourceElement.value, true);
    });
    solveButton.addEventListener('click', function () {
      params.set('mode', 'solve');
      history.replaceState(null, '', '?' + params + location.hash);
      solveButton.disabled = true;
      paint();
    });
    window.addEventListener('hashchange', openFromAddress);
    working(1);
    say(text.loading);
    openFromAddress();
    working(-1);
  }

  start();
})();
