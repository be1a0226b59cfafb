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
  for (const [file, cap] of [['examples/several-solutions-5x5.txt', 1000], ['examples/several-solutions-5x5.txt', 2],
    ['examples/classic-10x10.txt', 5], ['examples/no-solution-3x3.txt', 5]]) {
    const page = await openPage('count=' + cap, fragmentOf(file));
    assert.equal(await solutionsShown(page), nativeSolutions(file, cap), `${file} up to ${cap}`);
    await page.close();
  }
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
