// The page in headless Chromium, against the native programs.
//
// Needs the page (cmake --workflow --preset web), the native programs
// (cmake --workflow --preset release), Debian's chromium, and this folder's
// npm ci. Screenshots go to build/web/screenshots/.
//
//   node web/test/test.js
//
// AKARI_PAGE and AKARI_BIN override the page's index.html and the folder of
// the native build's src/.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '../..');
const pageFile = process.env.AKARI_PAGE || path.join(root, 'build/web/page/index.html');
const bin = process.env.AKARI_BIN || path.join(root, 'build/release/src');
const shots = path.join(root, 'build/web/screenshots');

// Puzzle files of every kind of answer: one solution, none, several, a
// puzzle that needs search, a large board.
const PUZZLES = [
  'examples/tiny-3x3.txt',
  'examples/classic-10x10.txt',
  'examples/large-30x20.txt',
  'examples/no-solution-3x3.txt',
  'examples/several-solutions-5x5.txt',
  'tests/app/data/backtracking-6x6.txt',
  'tests/check/data/janko-306-17x17.txt',
  'tests/app/data/deep-search.txt',
];

// ---- The native programs ----

function run(program, args) {
  const result = spawnSync(path.join(bin, program), args, { maxBuffer: 1 << 26 });
  if (result.error) throw result.error;
  return result;
}

// The puzzle file's codes: { width, height, codes } (codes row by row).
function readPuzzle(file) {
  const numbers = fs.readFileSync(path.join(root, file), 'utf8').trim().split(/\s+/).map(Number);
  const [width, height] = numbers;
  return { width, height, codes: numbers.slice(2, 2 + width * height) };
}

// The fragment of the site URL that akari-export writes: lightup/W/H/BODY.
function fragmentOf(file) {
  const url = run('export/akari-export', [path.join(root, file)]).stdout.toString().trim();
  return url.slice(url.indexOf('?') + 1);
}

// The fragment of pasted text, by akari-import (or as it is, for a puzzle
// file) and akari-export.
function nativeFragment(text) {
  const file = path.join(profile, 'pasted.txt');
  fs.writeFileSync(file, text);
  const imported = run('import/akari-import', [file]);
  const puzzle = imported.status === 0 ? imported.stdout : text;
  const url = spawnSync(path.join(bin, 'export/akari-export'), ['-'], { input: puzzle }).stdout.toString().trim();
  return url.slice(url.indexOf('?') + 1);
}

// The lights akari prints, as "row,col" from 1, sorted; null for none.
function nativeLights(file) {
  const out = new TextDecoder('shift_jis').decode(run('app/akari', [path.join(root, file)]).stdout);
  const lines = out.split('\n');
  const after = lines.indexOf('解答後:');
  if (after < 0 || !lines[after + 1].startsWith('┌')) return null;
  const lights = [];
  for (let r = 1; !lines[after + 1 + r].startsWith('└'); ++r) {
    const row = Array.from(lines[after + 1 + r]).slice(1, -1);
    row.forEach((ch, c) => ch === '○' && lights.push(r + ',' + (c + 1)));
  }
  return lights.sort();
}

// What #status[data-solutions] should say, from akari-check with --count.
function nativeSolutions(file, cap) {
  const report = JSON.parse(run('check/akari-check', ['--json', '--count', String(cap), path.join(root, file)]).stdout);
  if (report.exact) return String(report.solutions);
  return cap + 1 + '+';
}

// ---- The browser ----

let browser;
let profile;
const pageErrors = [];

before(async () => {
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'akari-chromium-'));
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-dev-shm-usage', '--disable-gpu',
      '--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--disable-sync',
      '--user-data-dir=' + profile],
  });
  fs.mkdirSync(shots, { recursive: true });
});

after(async () => {
  if (browser) await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
});

function address(query, fragment) {
  return 'file://' + pageFile + (query ? '?' + query : '') + (fragment ? '#' + fragment : '');
}

// A new tab on the address, once the page is idle.
async function openPage(query, fragment, viewport) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.setViewport(viewport || { width: 1280, height: 800 });
  await page.goto(address(query, fragment));
  await page.waitForSelector('body[data-ready="true"]');
  return page;
}

// The "row,col" of the cells that match, sorted. (page.evaluate rather than
// $$eval, which takes a handle per element: slow on a large board.)
function cellsWith(page, selector) {
  return page.evaluate((s) => Array.from(document.querySelectorAll(s), (c) => c.dataset.row + ',' + c.dataset.col).sort(), selector);
}

function cellCount(page) {
  return page.evaluate(() => document.querySelectorAll('[data-row]').length);
}

async function solutionsShown(page) {
  return page.$eval('#status', (s) => s.dataset.solutions);
}


// akari-check's report on the puzzle the page's address now carries.
async function nativeCheckOfPage(page) {
  const url = 'https://puzz.link/p?' + await page.evaluate(() => location.hash.slice(1));
  return JSON.parse(run('check/akari-check', ['--json', url]).stdout);
}

async function idle(page) {
  await page.waitForSelector('body[data-ready="true"]');
}

// The cells' states, one string a row: # wall, digit, * light, + lit,
// x no light, ? undetermined, . empty; ! after a cell of a broken rule.
function picture(page) {
  return page.evaluate(() => {
    const glyph = { wall: '#', light: '*', lit: '+', none: 'x', undetermined: '?', empty: '.' };
    const rows = [];
    for (const c of document.querySelectorAll('[data-row]')) {
      const r = +c.dataset.row - 1;
      rows[r] = (rows[r] || '') + (c.dataset.number || glyph[c.dataset.state]) + (c.dataset.broken ? '!' : '');
    }
    return rows;
  });
}

const cell = (r, c) => `[data-row="${r}"][data-col="${c}"]`;

// ---- The tests ----

test('?mode=solve shows the lights akari prints, on the puzzle as the file has it', async (t) => {
  for (const file of PUZZLES) {
    await t.test(file, async () => {
      const puzzle = readPuzzle(file);
      const page = await openPage('mode=solve', fragmentOf(file));
      const cells = await page.evaluate(() => Array.from(document.querySelectorAll('[data-row]'),
        (c) => ({ row: +c.dataset.row, col: +c.dataset.col, state: c.dataset.state, number: c.dataset.number })));
      assert.equal(cells.length, puzzle.width * puzzle.height);
      const lights = nativeLights(file);
      cells.forEach((cell, i) => {
        assert.deepEqual([cell.row, cell.col], [Math.floor(i / puzzle.width) + 1, (i % puzzle.width) + 1]);
        const code = puzzle.codes[i];
        const expected = code < 5 ? 'number' : code === 5 ? 'wall' : lights ? ['light', 'lit'] : ['empty'];
        if (Array.isArray(expected)) assert.ok(expected.includes(cell.state), `${cell.row},${cell.col} is ${cell.state}`);
        else assert.equal(cell.state, expected, `${cell.row},${cell.col}`);
        if (code < 5) assert.equal(cell.number, String(code));
      });
      assert.deepEqual(await cellsWith(page, '[data-state="light"]'), lights || []);
      assert.equal(await solutionsShown(page), nativeSolutions(file, 1));
      assert.equal(await page.evaluate(() => location.hash.slice(1)), fragmentOf(file));
      await page.close();
    });
  }
});

test('?count=N counts exactly up to N', async () => {
  for (const [file, cap, mode] of [['examples/several-solutions-5x5.txt', 1000], ['examples/several-solutions-5x5.txt', 2],
    ['examples/classic-10x10.txt', 5], ['examples/no-solution-3x3.txt', 5], ['examples/several-solutions-5x5.txt', 1000, 'edit']]) {
    const page = await openPage('count=' + cap + (mode ? '&mode=' + mode : ''), fragmentOf(file));
    assert.equal(await solutionsShown(page), nativeSolutions(file, cap), `${file} up to ${cap}`);
    await page.close();
  }
});

test('an exact count on a small board goes to the worker: the page answers while it runs', async () => {
  // The page counts an opened puzzle's solutions itself only up to 2: an
  // empty 10x10 board has millions, far more than the test waits for.
  const page = await browser.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.goto(address('mode=play&count=1000000000', 'lightup/10/10/zzzzz'));
  await page.waitForFunction(() => performance.getEntriesByName('akari-drawn').length > 0);
  assert.equal(await page.evaluate(() => document.body.dataset.ready), 'false');
  await page.close();
});

test('without a mode the puzzle shows no lights until Solve', async () => {
  const file = 'examples/classic-10x10.txt';
  const page = await openPage('', fragmentOf(file));
  assert.deepEqual(await cellsWith(page, '[data-state="light"], [data-state="lit"]'), []);
  assert.equal(await solutionsShown(page), '1');
  await page.click('#solve');
  assert.deepEqual(await cellsWith(page, '[data-state="light"]'), nativeLights(file));
  assert.match(await page.evaluate(() => location.search), /mode=solve/);
  await page.close();
});

test('a pasted site URL opens, and the fragment becomes its puzzle', async () => {
  const page = await openPage('mode=solve', '');
  assert.equal(await solutionsShown(page), undefined);
  assert.equal(await cellCount(page), 0);

  // The player's link and the editor's spell the same puzzle.
  const file = 'examples/classic-10x10.txt';
  const fragment = fragmentOf(file);
  const pasted = 'https://puzz.link/p?' + fragment.replace('lightup/', 'lightup_edit/');
  await page.type('#source', '  ' + pasted + '\n');
  await page.click('#open button');
  await page.waitForFunction((f) => location.hash === '#' + f && document.body.dataset.ready === 'true', {}, fragment);
  assert.deepEqual(await cellsWith(page, '[data-state="light"]'), nativeLights(file));

  // Text in the notations akari-import reads, and akari's own puzzle file.
  const pzprv3 = 'pzprv3\nlightup\n3\n5\n1 # . - .\n. . + . .\n. 0 . . 4\n';
  for (const pasted of ['1..#.\n.....\n.0..4\n', pzprv3, fs.readFileSync(path.join(root, 'examples/tiny-3x3.txt'), 'utf8')]) {
    const expected = nativeFragment(pasted);
    await page.$eval('#source', (s, value) => { s.value = value; }, pasted);
    await page.click('#open button');
    await page.waitForFunction((f) => location.hash === '#' + f && document.body.dataset.ready === 'true', {}, expected);
  }

  // A link that is no puzzle says why and leaves the puzzle shown.
  await page.$eval('#source', (s) => { s.value = 'https://puzz.link/p?lightup/4/4/zzz'; });
  await page.click('#open button');
  await page.waitForFunction(() => document.body.dataset.ready === 'true' && !('solutions' in document.getElementById('status').dataset));
  assert.match(await page.$eval('#status', (s) => s.textContent), /URL character \d+/);
  assert.equal(await page.evaluate(() => location.hash.slice(1)), fragmentOf('examples/tiny-3x3.txt'));
  assert.equal(await cellCount(page), 9);

  // Back through the pasted puzzles to the empty page, and forward again:
  // the fragment opens what it says.
  while (await page.evaluate(() => location.hash) !== '') await page.goBack();
  await page.waitForFunction(() => document.body.dataset.ready === 'true');
  assert.equal(await cellCount(page), 0);
  await page.goForward();
  await page.waitForFunction((f) => location.hash === '#' + f && document.body.dataset.ready === 'true', {}, fragment);
  assert.deepEqual(await cellsWith(page, '[data-state="light"]'), nativeLights(file));
  await page.close();
});

test('a puzzle opened while the last one is still worked on wins', async () => {
  const page = await browser.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.goto(address('mode=solve', fragmentOf('tests/app/data/deep-search.txt')));
  const file = 'examples/classic-10x10.txt';
  const fragment = fragmentOf(file);
  await page.$eval('#source', (s, url) => { s.value = url; }, 'https://puzz.link/p?' + fragment);
  await page.click('#open button');
  await page.waitForFunction((f) => location.hash === '#' + f && document.body.dataset.ready === 'true', {}, fragment);
  assert.deepEqual(await cellsWith(page, '[data-state="light"]'), nativeLights(file));
  assert.equal(await cellCount(page), 100);
  assert.equal(await solutionsShown(page), '1');
  await page.close();
});


test('edit: clicks and keys place walls and numbers; the status and the undetermined cells follow akari-check', async () => {
  const page = await openPage('mode=edit', fragmentOf('examples/tiny-3x3.txt'));
  const agrees = async (what) => {
    const native = await nativeCheckOfPage(page);
    const solutions = native.solutions === 0 ? '0' : native.solutions === 1 ? '1' : '2+';
    assert.equal(await solutionsShown(page), solutions, what);
    const undetermined = (native.undetermined || []).map(([r, c]) => r + ',' + c).sort();
    assert.deepEqual(await cellsWith(page, '[data-state="undetermined"]'), undetermined, what);
    return native;
  };
  assert.equal(await page.$eval('#status', (s) => s.dataset.tier), '1');
  await agrees('as opened');

  // A click turns the 4 to an open cell: a board without walls, whose six
  // solutions (a light in each row and column) differ everywhere.
  await page.click(cell(2, 2));
  await idle(page);
  assert.deepEqual(await picture(page), ['???', '???', '???']);
  assert.equal((await agrees('4 opened')).solutions, 2);
  assert.equal(await page.$eval('#status', (s) => s.dataset.tier), undefined);

  // Keys: a wall in the middle, then a 1 in a corner, then back to the 4.
  await page.keyboard.press('w');
  await idle(page);
  assert.deepEqual((await picture(page))[1][1], '#');
  await agrees('a wall');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('1');
  await idle(page);
  assert.equal(await page.$eval(cell(1, 1), (c) => c.dataset.number), '1');
  await agrees('a 1 in the corner');
  await page.keyboard.press('Backspace');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('4');
  await idle(page);
  assert.equal(await page.evaluate(() => location.hash.slice(1)), fragmentOf('examples/tiny-3x3.txt'));
  assert.equal(await solutionsShown(page), '1');

  // Undo walks back through the edits.
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  await idle(page);
  assert.deepEqual((await picture(page))[1][1], '#');
  await page.click('#redo');
  await idle(page);
  assert.equal(await page.$eval(cell(2, 2), (c) => c.dataset.number), '4');
  await page.close();
});

test('edit: a newer edit cancels the analysis still running', async () => {
  // Counting deep-search's solutions up to a million takes the engine far
  // longer than the test; a 4 on its top edge leaves it no solution, which
  // the engine finds at once. The engine is restarted for it (a second mark
  // akari-engine).
  const page = await browser.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.goto(address('mode=edit&count=1000000', fragmentOf('tests/app/data/deep-search.txt')));
  await page.waitForFunction(() => performance.getEntriesByName('akari-drawn').length > 0);
  assert.equal(await page.$eval(cell(1, 3), (c) => c.dataset.state), 'wall');
  await new Promise((resolve) => setTimeout(resolve, 100));
  assert.equal(await page.evaluate(() => document.body.dataset.ready), 'false',
    await page.$eval('#status', (s) => s.textContent));
  await page.focus(cell(1, 3));
  await page.keyboard.press('4');
  await idle(page);
  assert.equal(await solutionsShown(page), '0');
  assert.equal(await page.evaluate(() => performance.getEntriesByName('akari-engine').length), 2);
  await page.close();
});

test('edit: a half-turn symmetry places the partner wall; the URL and the exports follow', async () => {
  const page = await openPage('mode=edit', fragmentOf('examples/classic-10x10.txt'));
  await page.select('#symmetry', '2');
  const before = await picture(page);
  const r = before.findIndex((row) => row.includes('.'));
  const c = before[r].indexOf('.');
  assert.equal(before[9 - r][9 - c], '.', 'the partner of the first open cell is open');
  await page.click(cell(r + 1, c + 1));
  await idle(page);
  const after = await picture(page);
  assert.equal(after[r][c], '#');
  assert.equal(after[9 - r][9 - c], '#');
  const native = await nativeCheckOfPage(page);
  assert.equal(await solutionsShown(page), native.solutions === 0 ? '0' : native.solutions === 1 ? '1' : '2+');
  assert.equal(await page.$eval('#url', (u) => u.value), 'https://puzz.link/p?' + await page.evaluate(() => location.hash.slice(1)));

  // The exports: what akari-import makes of the URL, the pzprv3 file that
  // reads back as the same puzzle, and an SVG picture.
  await page.evaluate(() => {
    window.exported = [];
    URL.createObjectURL = (blob) => { window.exported.push(blob.text()); return 'about:blank'; };
    HTMLAnchorElement.prototype.click = function () {};
  });
  await page.click('#export summary');
  for (const id of ['#export-file', '#export-pzprv3', '#export-svg']) {
    await page.click(id);
    await idle(page);
  }
  const [file, pzprv3, svg] = await page.evaluate(() => Promise.all(window.exported));
  const url = 'https://puzz.link/p?' + await page.evaluate(() => location.hash.slice(1));
  assert.equal(file, run('import/akari-import', [url]).stdout.toString());
  assert.equal(nativeFragment(pzprv3), url.slice(url.indexOf('?') + 1));
  assert.match(svg, /<svg [^>]*>/);
  assert.equal((svg.match(/class="wall"/g) || []).length, after.join('').replace(/[^#0-4]/g, '').length);
  await page.close();
});

test('play: marks by mouse and keys; a broken rule is flagged at once; Check finds the wrong mark; undo', async () => {
  const file = 'examples/classic-10x10.txt';
  const lights = nativeLights(file);
  const page = await openPage('', fragmentOf(file));
  const [r, c] = lights[0].split(',').map(Number);
  // The solution's first light, by a click.
  await page.click(cell(r, c));
  await idle(page);
  assert.equal(await page.$eval(cell(r, c), (e) => e.dataset.state), 'light');
  const lit = await cellsWith(page, '[data-state="lit"]');
  assert.ok(lit.length > 0, 'the light lights its rows and columns');
  assert.deepEqual(await cellsWith(page, '[data-broken]'), []);
  // A second light in its sight, by the keyboard: both are flagged.
  const [lr, lc] = lit[0].split(',').map(Number);
  await page.focus(cell(lr, lc));
  await page.keyboard.press('l');
  await idle(page);
  const broken = await cellsWith(page, '[data-broken="true"]');
  assert.ok(broken.includes(lights[0]) && broken.includes(lit[0]), broken.join(' '));
  assert.match(await page.$eval('#message', (m) => m.textContent), /see each other/);
  // Check names the wrong one.
  await page.click('#check');
  await idle(page);
  assert.deepEqual(await cellsWith(page, '[data-mistake="true"]'), [lit[0]]);
  // Undo takes it back: nothing broken.
  await page.click('#undo');
  await idle(page);
  assert.deepEqual(await cellsWith(page, '[data-broken]'), []);
  assert.equal(await page.$eval(cell(lr, lc), (e) => e.dataset.state), 'lit');
  // A right click places a no-light mark; Check says all is well.
  const dark = await page.evaluate(() => { const e = document.querySelector('[data-state="empty"]'); return [+e.dataset.row, +e.dataset.col]; });
  const darkLight = lights.includes(dark.join(','));
  await page.click(cell(...dark), { button: 'right' });
  await idle(page);
  assert.equal(await page.$eval(cell(...dark), (e) => e.dataset.state), 'none');
  await page.click('#check');
  await idle(page);
  assert.deepEqual(await cellsWith(page, '[data-mistake="true"]'), darkLight ? [dark.join(',')] : []);
  await page.close();
});

test('play: a hint shows a step that agrees with the solution, with the cells it rests on', async () => {
  const file = 'tests/check/data/janko-306-17x17.txt';
  const lights = nativeLights(file);
  const page = await openPage('mode=play&lang=en', fragmentOf(file));
  for (let i = 0; i < 3; ++i) {
    await page.click('#hint');
    await idle(page);
    const message = await page.$eval('#message', (m) => m.textContent);
    const claims = [...message.matchAll(/r(\d+)c(\d+) (light|none)/g)];
    assert.ok(claims.length > 0, message);
    const steps = await cellsWith(page, '[data-hint="step"]');
    assert.deepEqual(claims.map(([, r, c]) => r + ',' + c).sort(), steps, message);
    assert.ok((await cellsWith(page, '[data-hint="because"]')).length > 0, message);
    // Take the step: the hint's lights and no-light marks.
    for (const [, r, c, what] of claims) {
      assert.equal(lights.includes(r + ',' + c), what === 'light', message);
      await page.focus(cell(r, c));
      await page.keyboard.press(what === 'light' ? 'l' : 'x');
      await idle(page);
    }
    assert.deepEqual(await cellsWith(page, '[data-hint]'), [], 'a mark clears the hint');
  }
  assert.deepEqual(await cellsWith(page, '[data-broken]'), []);
  await page.close();
});

test('a new puzzle from the generator is the one akari-generate makes', async () => {
  const page = await openPage('mode=edit', fragmentOf('examples/tiny-3x3.txt'));
  await page.click('#new summary');
  for (const [id, value] of [['#gen-width', '8'], ['#gen-height', '6'], ['#gen-walls', '25'], ['#gen-seed', '7']]) {
    await page.$eval(id, (e, v) => { e.value = v; }, value);
  }
  await page.select('#gen-symmetry', '1');
  await page.select('#gen-level', '2');
  await page.click('#generate button[type="submit"]');
  await page.waitForFunction(() => document.body.dataset.ready === 'true' && document.querySelectorAll('[data-row]').length === 48);
  const url = run('generate/akari-generate', ['--size', '8x6', '--walls', '0.25', '--seed', '7', '--symmetry', '2', '--level', 'lookahead', '--url']).stdout.toString().trim();
  assert.equal(await page.evaluate(() => location.hash.slice(1)), url.slice(url.indexOf('?') + 1));
  assert.equal(await solutionsShown(page), '1');
  assert.deepEqual(await cellsWith(page, '[data-state="undetermined"]'), []);
  await page.close();
});

test('play: a tap places a light, a second a no-light mark', async () => {
  const page = await openPage('mode=play', fragmentOf('examples/tiny-3x3.txt'),
    { width: 390, height: 844, hasTouch: true, isMobile: true });
  const box = await (await page.$(cell(1, 2))).boundingBox();
  for (const state of ['light', 'none', 'empty']) {
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await idle(page);
    assert.equal(await page.$eval(cell(1, 2), (e) => e.dataset.state), state);
  }
  await page.close();
});

test('a dropped file opens', async () => {
  const page = await openPage('', '');
  const content = fs.readFileSync(path.join(root, 'examples/classic-10x10.txt'), 'utf8');
  await page.evaluate((text) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], 'classic.txt', { type: 'text/plain' }));
    document.querySelector('main').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, content);
  const fragment = fragmentOf('examples/classic-10x10.txt');
  await page.waitForFunction((f) => location.hash === '#' + f && document.body.dataset.ready === 'true', {}, fragment);
  assert.equal(await cellCount(page), 100);
  await page.close();
});

// The share of the grid's pixels that are dark (walls, outlines) and that
// are the lit cells' yellow, read back from a screenshot of its box.
async function gridInk(page) {
  const box = await (await page.$('#board')).boundingBox();
  const png = await page.screenshot({ clip: box, encoding: 'base64' });
  const ink = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    let dark = 0, yellow = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
      if (r + g + b < 200) dark++;
      else if (r > 200 && g > 150 && b < 190) yellow++;
    }
    return { dark: dark / (pixels.length / 4), yellow: yellow / (pixels.length / 4) };
  }, png);
  return { box, ...ink };
}

test('the grid shows whole at phone and desktop width', async () => {
  const fragment = fragmentOf('examples/classic-10x10.txt');
  for (const [name, viewport] of [['phone', { width: 390, height: 844 }], ['desktop', { width: 1280, height: 800 }]]) {
    const page = await openPage('mode=solve', fragment, viewport);
    await page.screenshot({ path: path.join(shots, name + '.png') });
    const { box, dark, yellow } = await gridInk(page);
    assert.ok(box.x >= 0 && box.x + box.width <= viewport.width, `${name}: the grid is ${box.width} wide at x ${box.x}`);
    assert.ok(box.y + box.height <= viewport.height, `${name}: the grid ends at y ${box.y + box.height}`);
    assert.ok(box.width >= 200, `${name}: the grid is only ${box.width} wide`);
    // 18 of the 100 cells are walls; most open cells are lit.
    assert.ok(dark > 0.12 && dark < 0.5, `${name}: ${dark} of the grid is dark`);
    assert.ok(yellow > 0.3, `${name}: ${yellow} of the grid is yellow`);
    await page.close();

    // The setter's view after an edit that leaves several solutions, and
    // the player's with a hint shown.
    const edit = await openPage('mode=edit', fragment, viewport);
    for (const numbered of await cellsWith(edit, '[data-state="number"]')) {
      await edit.focus(cell(...numbered.split(',')));
      await edit.keyboard.press('w');
      await idle(edit);
      if (await solutionsShown(edit) === '2+') break;
    }
    assert.ok((await cellsWith(edit, '[data-state="undetermined"]')).length > 0);
    await edit.screenshot({ path: path.join(shots, name + '-edit.png') });
    const edited = await (await edit.$('#board')).boundingBox();
    assert.ok(edited.x + edited.width <= viewport.width && edited.y + edited.height <= viewport.height, `${name}: edit`);
    await edit.close();
    const play = await openPage('mode=play', fragment, viewport);
    const lights = nativeLights('examples/classic-10x10.txt');
    for (const light of lights.slice(0, 3)) {
      await play.click(cell(...light.split(',')));
      await idle(play);
    }
    await play.click('#hint');
    await idle(play);
    assert.ok((await cellsWith(play, '[data-hint="step"]')).length > 0);
    await play.screenshot({ path: path.join(shots, name + '-play.png') });
    await play.close();
  }
});

test('the page and its module stay within 1 MB', (t) => {
  const dir = path.dirname(pageFile);
  const bytes = fs.readdirSync(dir).reduce((sum, name) => sum + fs.statSync(path.join(dir, name)).size, 0);
  t.diagnostic(`page size: ${bytes} bytes`);
  assert.ok(bytes <= 1 << 20, `${bytes} bytes`);
});

test('timings (reported, not judged)', async (t) => {
  t.diagnostic(`load average ${os.loadavg().map((x) => x.toFixed(1)).join(' ')} on ${os.cpus().length} cores`);
  const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  // What the browser itself takes to show a page, on this machine now.
  const blank = path.join(profile, 'blank.html');
  fs.writeFileSync(blank, '<!doctype html><title>blank</title><p>blank</p>');
  const shown = [];
  for (let i = 0; i < 5; ++i) {
    const page = await browser.newPage();
    await page.goto('file://' + blank);
    shown.push(await page.evaluate(() => performance.getEntriesByType('navigation')[0].domInteractive));
    await page.close();
  }
  t.diagnostic(`a blank page: opening to interactive ${median(shown).toFixed(1)} ms (median of 5)`);
  for (const file of ['examples/classic-10x10.txt', 'tests/app/data/deep-search.txt']) {
    const drawn = [];
    const solved = [];
    for (let i = 0; i < 5; ++i) {
      const page = await openPage('mode=solve', fragmentOf(file));
      const [d, s] = await page.evaluate(() => ['akari-drawn', 'akari-solved']
        .map((name) => performance.getEntriesByName(name)[0].startTime));
      drawn.push(d);
      solved.push(s);
      await page.close();
    }
    t.diagnostic(`${file}: opening to drawn puzzle ${median(drawn).toFixed(1)} ms, ` +
      `to drawn solution ${median(solved).toFixed(1)} ms (medians of 5)`);
  }
});

test('no script error on any page', () => {
  assert.deepEqual(pageErrors, []);
});
