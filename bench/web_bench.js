// The page in headless Chromium against its time and size targets: medians,
// printed as a markdown table; nothing is asserted.
//
//   node bench/web_bench.js [--reps N]
//
// Needs what the page's tests need (docs/web.md): the page built
// (cmake --workflow --preset web), the native programs
// (cmake --workflow --preset release), Debian's chromium and web/test's
// npm ci, whose puppeteer-core this script uses. janko-530 comes from
// ../shared/puzzles/janko beside the repository or $AKARI_JANKO.
//
//   1. the page and its module, in bytes;
//   2. opening the page to a drawn puzzle (classic-10x10), and a blank page
//      for comparison: what the browser itself takes on this machine now;
//   3. the analysis after an edit on a 30x30 puzzle (akari-generate --size
//      30x30 --seed 1): from the click to the analysis drawn (the
//      performance measure akari-analysed), each edit a wall put on an open
//      cell and taken off again;
//   4. janko-530 (100x100) from opening its link to the drawn solution,
//      against the native program's whole process plus an opening: that of
//      classic-10x10 above, and that of janko-530 itself, opened in play
//      mode, which draws its 10,000 cells before solving anything; the
//      solution's time beyond that opening, rep by rep; and, for
//      information, to the end of the first frame after the solution
//      (the mark comes when its markup is written, before the browser lays
//      out and paints the cells).
//
// $AKARI_BEFORE names another build's page folder to compare with: 2 and 4
// then open the two pages in turn, rep by rep (which goes first alternates),
// so that the machine's load falls on both alike, and each of their rows
// gains the other page's median.
'use strict';

const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const root = path.resolve(__dirname, '..');
const puppeteer = require(path.join(root, 'web/test/node_modules/puppeteer-core'));
// $AKARI_PAGE: another build of the page, to compare with in the same run.
// Relative folders are taken from the working directory: the address
// needs an absolute path.
const pageFile = path.resolve(process.env.AKARI_PAGE || path.join(root, 'build/web/page'), 'index.html');
const beforeFile = process.env.AKARI_BEFORE ? path.resolve(process.env.AKARI_BEFORE, 'index.html') : null;
const bin = path.join(root, 'build/release/src');
const janko = process.env.AKARI_JANKO || path.join(root, '../shared/puzzles/janko');
const reps = process.argv[2] === '--reps' ? Math.max(1, parseInt(process.argv[3], 10)) : 7;

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => x.toFixed(1) + ' ms';

function fragment(url) {
  return url.trim().slice(url.indexOf('?') + 1);
}

function exported(file) {
  const result = spawnSync(path.join(bin, 'export/akari-export'), [file]);
  if (result.status !== 0) throw new Error('akari-export ' + file + ': ' + result.stderr);
  return fragment(result.stdout.toString());
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'akari-bench-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--disable-gpu', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--user-data-dir=' + profile],
  });
  const rows = [];
  const row = (what, measured, target, met) => rows.push([what, measured, target, met === undefined ? '' : met ? 'met' : 'missed']);

  async function open(query, hash, file = pageFile) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    // bench-painted: a task queued from the first animation frame after
    // akari-solved, which runs once that frame is laid out and painted.
    await page.evaluateOnNewDocument(() => {
      const tick = () => {
        if (performance.getEntriesByName('akari-solved').length) setTimeout(() => performance.mark('bench-painted'), 0);
        else requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    await page.goto('file://' + file + '?' + query + '#' + hash);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 120000 });
    return page;
  }
  const mark = (page, name) => page.evaluate((n) => performance.getEntriesByName(n)[0].startTime, name);
  // Calls measure(file, into) for this page, and with $AKARI_BEFORE for
  // the other one too, in turn; `into` is 0 for this page, 1 for the other.
  async function inTurn(i, measure) {
    const files = beforeFile ? (i % 2 ? [beforeFile, pageFile] : [pageFile, beforeFile]) : [pageFile];
    for (const file of files) await measure(file, file === pageFile ? 0 : 1);
  }
  // "x ms", and "(before: y ms)" when there is another page.
  const both = (xs) => ms(median(xs[0])) + (beforeFile ? ' (before: ' + ms(median(xs[1])) + ')' : '');

  // 1. Size.
  const dir = path.dirname(pageFile);
  const bytes = fs.readdirSync(dir).reduce((sum, name) => sum + fs.statSync(path.join(dir, name)).size, 0);
  row('page and module', bytes + ' bytes', '≤ 1 MB (1048576 bytes)', bytes <= 1 << 20);

  // 2. Opening.
  const blank = path.join(profile, 'blank.html');
  fs.writeFileSync(blank, '<!doctype html><title>blank</title><p>blank</p>');
  const blanks = [];
  const drawn = [[], []];
  const classic = exported(path.join(root, 'examples/classic-10x10.txt'));
  for (let i = 0; i < reps; ++i) {
    const page = await browser.newPage();
    await page.goto('file://' + blank);
    blanks.push(await page.evaluate(() => performance.getEntriesByType('navigation')[0].domInteractive));
    await page.close();
    await inTurn(i, async (f, into) => {
      const opened = await open('mode=play', classic, f);
      drawn[into].push(await mark(opened, 'akari-drawn'));
      await opened.close();
    });
  }
  const opening = median(drawn[0]);
  row('a blank page, to interactive (the browser alone)', ms(median(blanks)), '');
  row('opening to a drawn puzzle (classic-10x10)', both(drawn), '≤ 300 ms', opening <= 300);

  // 3. An edit on 30x30.
  const generated = spawnSync(path.join(bin, 'generate/akari-generate'), ['--size', '30x30', '--seed', '1', '--url']);
  const page = await open('mode=edit', fragment(generated.stdout.toString()));
  const open30 = await page.evaluate(() => {
    const cell = document.querySelector('[data-state="empty"]');
    return [cell.dataset.row, cell.dataset.col];
  });
  const selector = `[data-row="${open30[0]}"][data-col="${open30[1]}"]`;
  const edits = [];
  const engine = [];
  for (let i = 0; i < 2 * reps; ++i) {
    await page.click(selector, { button: i % 2 === 0 ? 'left' : 'right' });
    await page.waitForSelector('body[data-ready="true"]');
    const measures = await page.evaluate(() => performance.getEntriesByName('akari-analysed').map((m) => m.duration));
    edits.push(measures[measures.length - 1]);
    engine.push(parseFloat(await page.$eval('#status', (s) => s.textContent.split(' · ').pop())));
  }
  await page.close();
  const edit = median(edits);
  row('analysis after an edit, 30x30, click to drawn', ms(edit), '≤ 50 ms', edit <= 50);
  row('  of which the engine (count, undetermined cells, tier)', ms(median(engine)), '');

  // 4. janko-530.
  const file = path.join(janko, 'janko-530-100x100.txt');
  if (fs.existsSync(file)) {
    const native = [];
    for (let i = 0; i < reps; ++i) {
      const start = process.hrtime.bigint();
      spawnSync(path.join(bin, 'app/akari'), [file]);
      native.push(Number(process.hrtime.bigint() - start) / 1e6);
    }
    const hash = exported(file);
    const solved = [[], []];
    const unsolved = [[], []];
    const painted = [[], []];
    for (let i = 0; i < reps; ++i) {
      await inTurn(i, async (f, into) => {
        const opened = await open('mode=solve', hash, f);
        await opened.waitForFunction(() => performance.getEntriesByName('bench-painted').length > 0, { timeout: 120000 });
        solved[into].push(await mark(opened, 'akari-solved'));
        painted[into].push(await mark(opened, 'bench-painted'));
        await opened.close();
        // Play mode draws the puzzle before anything is solved: the page's
        // opening time for this puzzle, 10,000 cells drawn.
        const played = await open('mode=play', hash, f);
        unsolved[into].push(await mark(played, 'akari-drawn'));
        await played.close();
      });
    }
    const n = median(native);
    const s = median(solved[0]);
    const own = median(unsolved[0]);
    row('janko-530: akari, whole process', ms(n), '');
    row('janko-530: opening its link to the drawn puzzle, unsolved (play mode)', both(unsolved), '');
    row('janko-530: opening its link to the drawn solution', both(solved),
      '≤ 3 × native + opening (classic-10x10) = ' + ms(3 * n + opening), s <= 3 * n + opening);
    row('  the same, against its own opening', '',
      '≤ 3 × native + opening (janko-530, play mode) = ' + ms(3 * n + own), s <= 3 * n + own);
    // The two openings of one rep follow each other, so that a change of
    // the machine's load between reps falls on both: their difference is
    // what solving adds to the opening, steadier than the two medians apart.
    const added = median(solved[0].map((x, i) => x - unsolved[0][i]));
    row('  the solution beyond its own opening, rep by rep', ms(added), '≤ 3 × native = ' + ms(3 * n), added <= 3 * n);
    row('janko-530: opening its link to the first frame after the solution', both(painted), '');
  } else {
    row('janko-530', 'not found: set AKARI_JANKO', '');
  }

  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });

  console.log(`Medians of ${reps}; load average ${os.loadavg().map((x) => x.toFixed(1)).join(' ')} on ${os.cpus().length} cores.\n`);
  console.log('| What | Measured | Target | |');
  console.log('|---|---|---|---|');
  for (const r of rows) console.log('| ' + r.join(' | ') + ' |');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
