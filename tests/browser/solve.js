// Solves exported web pages in headless chromium through their test hooks.
// Usage: node solve.js NODE_DIR JOB.json
// JOB: {chromium, cases: [{name, page, answers, lang, solved, search, cells:
// [[x,y,z,letter]], words: [{index, cells: [[x,y,z]], text}]}]}.
// Every request that is not the page's own file fails the case.
'use strict';
const path = require('path');
const fs = require('fs');
const { createRequire } = require('module');

const [nodeDir, jobPath] = process.argv.slice(2);
const puppeteer = createRequire(path.join(nodeDir, 'package.json'))('puppeteer-core');
const job = JSON.parse(fs.readFileSync(jobPath, 'utf8'));
const failures = [];

function check(ok, what) {
  if (!ok) {
    failures.push(what);
    console.log('FAIL: ' + what);
  }
}

async function open(browser, file, name) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1200, height: 900 });
  const url = 'file://' + file;
  await page.setRequestInterception(true);
  page.on('request', (r) => {
    if (r.url() === url) return r.continue();
    check(false, name + ': request outside the file: ' + r.url());
    return r.abort();
  });
  page.on('pageerror', (e) => check(false, name + ': script error: ' + e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') check(false, name + ': console error: ' + m.text());
  });
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

const sel = (c) => `.cell[data-x="${c[0]}"][data-y="${c[1]}"][data-z="${c[2]}"]`;
const letterAt = (page, c) => page.$eval(sel(c), (e) => e.dataset.letter);
const hasClass = (page, c, cls) => page.$eval(sel(c), (e, k) => e.classList.contains(k), cls);
const click = (page, c) => page.$eval(sel(c), (e) => e.click());
const solvedState = (page) =>
  page.$eval('#status', (e) => [e.dataset.solved, e.textContent.trim()]);

// Types a word: a click on its first cell, more while the cursor runs
// another way (a cell of a 3-D crossword may start three words), then its
// letters.
async function typeWord(page, w) {
  await click(page, w.cells[0]);
  for (let n = 0; n < 2 && w.cells.length > 1 && !(await hasClass(page, w.cells[1], 'inword')); n++)
    await click(page, w.cells[0]);
  await page.keyboard.type(w.text);
}

async function letters(page, cells) {
  const out = [];
  for (const c of cells) out.push(await letterAt(page, c));
  return out;
}

async function solveTyping(browser, c) {
  let page = await open(browser, c.page, c.name);
  const count = await page.$$eval('.cell', (e) => e.length);
  check(count === c.cells.length, `${c.name}: ${count} cells, expected ${c.cells.length}`);
  const given = new Set();
  for (const cell of c.cells)
    if ((await letterAt(page, cell)) !== '') given.add(cell.slice(0, 3).join());
  const free = c.cells.filter((cell) => !given.has(cell.slice(0, 3).join()));
  check(free.length > 0, c.name + ': every cell given');

  // a wrong letter is marked by Check until it is changed; a right one not
  // (of another letter: in a number crossword a letter fills all cells of its number)
  const bad = free[0];
  const good = free.slice().reverse().find((cell) => cell[3] !== bad[3]) || free[free.length - 1];
  const wrongLetter = bad[3] === 'Q' ? 'X' : 'Q';
  await click(page, bad);
  await page.keyboard.type(wrongLetter);
  check((await letterAt(page, bad)) === wrongLetter, c.name + ': typed letter not shown');
  await click(page, good);
  await page.keyboard.type(good[3]);
  await page.click('#check');
  check(await hasClass(page, bad, 'wrong'), c.name + ': Check did not mark the wrong letter');
  check(!(await hasClass(page, good, 'wrong')), c.name + ': Check marked a right letter');
  await click(page, bad);
  await page.keyboard.press('Backspace');
  check(!(await hasClass(page, bad, 'wrong')), c.name + ': the mark stays after a change');
  check((await letterAt(page, bad)) === '', c.name + ': Backspace left the letter');

  // type the words; halfway a reload must bring the letters back
  const half = Math.ceil(c.words.length / 2);
  for (let k = 0; k < c.words.length; k++) {
    const w = c.words[k];
    await typeWord(page, w);
    const got = (await letters(page, w.cells)).join('');
    check(got === w.text, `${c.name}: word ${w.index} typed as ${got}, expected ${w.text}`);
    if (k + 1 === half) {
      const before = await letters(page, c.cells);
      await page.reload({ waitUntil: 'load' });
      const after = await letters(page, c.cells);
      check(JSON.stringify(before) === JSON.stringify(after),
            c.name + ': progress lost on reload');
      check(after.some((l, i) => l !== '' && !given.has(c.cells[i].slice(0, 3).join())),
            c.name + ': nothing typed was kept');
      check((await solvedState(page))[0] !== 'true', c.name + ': solved halfway');
    }
  }
  const all = await letters(page, c.cells);
  c.cells.forEach((cell, i) =>
    check(all[i] === cell[3], `${c.name}: cell ${cell.slice(0, 3)} holds ${all[i]}, not ${cell[3]}`));
  const [solved, text] = await solvedState(page);
  check(solved === 'true', c.name + ': not solved after typing every word');
  check(text === c.solved, `${c.name}: status "${text}", expected "${c.solved}"`);
  await page.close();
}

async function drag(page, from, to) {
  const box = async (c) => {
    const r = await (await page.$(sel(c))).boundingBox();
    return [r.x + r.width / 2, r.y + r.height / 2];
  };
  const [a, b] = [await box(from), await box(to)];
  await page.mouse.move(a[0], a[1]);
  await page.mouse.down();
  await page.mouse.move(b[0], b[1], { steps: 6 });
  await page.mouse.up();
}

const foundItems = (page) =>
  page.$$eval('[data-word].found', (e) => e.map((x) => +x.dataset.word).sort((a, b) => a - b));

async function solveSearch(browser, c) {
  let page = await open(browser, c.page, c.name);
  const count = await page.$$eval('.cell', (e) => e.length);
  check(count === c.cells.length, `${c.name}: ${count} cells, expected ${c.cells.length}`);
  const shown = await letters(page, c.cells);
  c.cells.forEach((cell, i) =>
    check(shown[i] === cell[3], `${c.name}: grid letter ${shown[i]} at ${cell.slice(0, 3)}`));

  // two cells of no word: nothing found
  const ends = new Set(c.words.flatMap((w) => [w.cells[0], w.cells[w.cells.length - 1]]
                                              .map((x) => x.join())));
  const notEnd = c.cells.filter((cell) => !ends.has(cell.slice(0, 3).join()));
  if (notEnd.length >= 2) {
    await drag(page, notEnd[0], notEnd[notEnd.length - 1]);
    check((await foundItems(page)).length === 0, c.name + ': a wrong drag found a word');
  }
  const half = Math.ceil(c.words.length / 2);
  for (let k = 0; k < c.words.length; k++) {
    const w = c.words[k];
    const first = w.cells[0], last = w.cells[w.cells.length - 1];
    // every other word from its last letter to its first
    if (k % 2) await drag(page, last, first);
    else await drag(page, first, last);
    const found = await foundItems(page);
    check(found.includes(w.index), `${c.name}: word ${w.index} (${w.text}) not found by dragging`);
    if (k + 1 === half) {
      await page.reload({ waitUntil: 'load' });
      const kept = await foundItems(page);
      check(JSON.stringify(kept) === JSON.stringify(found), c.name + ': found words lost on reload');
    }
  }
  const [solved, text] = await solvedState(page);
  check(solved === 'true', c.name + ': not solved after every word was found');
  check(text === c.solved, `${c.name}: status "${text}", expected "${c.solved}"`);
  await page.close();
}

async function answers(browser, c) {
  const page = await open(browser, c.answers, c.name + ' (answers)');
  const all = await letters(page, c.cells);
  c.cells.forEach((cell, i) =>
    check(all[i] === cell[3], `${c.name} answers: ${cell.slice(0, 3)} holds "${all[i]}"`));
  check((await page.$('#check')) === null, c.name + ' answers: a Check button');
  await page.close();
}

(async () => {
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  const browser = await puppeteer.launch({
    executablePath: job.chromium,
    headless: true,
    args: root ? ['--no-sandbox'] : [],
  });
  try {
    for (const c of job.cases) {
      console.log('case ' + c.name);
      const lang = await (async () => {
        const p = await open(browser, c.page, c.name);
        const l = await p.$eval('html', (e) => e.lang);
        await p.close();
        return l;
      })();
      check(lang === c.lang, `${c.name}: page language ${lang}, expected ${c.lang}`);
      if (c.search) await solveSearch(browser, c);
      else await solveTyping(browser, c);
      await answers(browser, c);
    }
  } finally {
    await browser.close();
  }
  console.log(failures.length ? failures.length + ' failures' : 'all cases passed');
  process.exit(failures.length ? 1 : 0);
})().catch((e) => {
  console.log('FAIL: ' + (e && e.stack ? e.stack : e));
  process.exit(1);
});
