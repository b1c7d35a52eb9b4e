// The solver of a Crucinet web page. It reads the puzzle record (the JSON in
// #puzzle, written by webpage.cpp), builds one grid per layer and the lists,
// and lets the reader solve: typing, arrows, Tab, Check, Reveal, Clear, and
// marking words of a word search by dragging. Progress is kept in
// localStorage under the puzzle's id. Nothing here asks for anything outside
// the page.
(function () {
  'use strict';

  const P = JSON.parse(document.getElementById('puzzle').textContent);
  const T = P.t;
  const X = P.x, Y = P.y, Z = P.z, N = X * Y * Z;
  const CLASSIC = P.type === 0, NUMBER = P.type === 1, FILLIN = P.type === 2;
  const SEARCH = P.type === 3;
  const ANSWERS = P.solution;
  const LOCALE = P.locale || undefined;
  const STORE = 'crucinet-page:' + P.id;

  const $ = (id) => document.getElementById(id);
  const status = $('status'), entry = $('entry'), clueBar = $('clue');

  // "%d" texts of the language pack
  function fmt(text) {
    const values = Array.prototype.slice.call(arguments, 1);
    let k = 0;
    return text.replace(/%(%|0?\d*d)/g, (m, d) => (d === '%' ? '%' : String(values[k++])));
  }

  // The answers are scrambled in the file (see Scramble in webpage.cpp).
  function unscramble(base64, seed) {
    const bin = atob(base64);
    const bytes = new Uint8Array(bin.length);
    let s = seed >>> 0 || 0x9e3779b9;
    for (let i = 0; i < bin.length; i++) {
      s = (s ^ (s << 13)) >>> 0;
      s = (s ^ (s >>> 17)) >>> 0;
      s = (s ^ (s << 5)) >>> 0;
      bytes[i] = bin.charCodeAt(i) ^ (s & 0xff);
    }
    return JSON.parse(new TextDecoder('utf-8').decode(bytes));
  }
  const key = unscramble(P.key, (parseInt(P.id, 16) ^ 0x9e3779b9) >>> 0);

  // A letter as it is compared: upper case in the crossword's language,
  // unless that makes two letters of one (German sharp s).
  function norm(ch) {
    const up = ch.toLocaleUpperCase(LOCALE);
    return Array.from(up).length === 1 ? up : ch;
  }
  const isLetter = (ch) => /^[\p{L}\p{N}]$/u.test(ch);

  const idx = (x, y, z) => x + X * (y + Y * z);
  const coords = (i) => [i % X, Math.floor(i / X) % Y, Math.floor(i / (X * Y))];

  // ---- the model -------------------------------------------------------
  const sol = Array.from(key.s).map(norm);
  const open = new Uint8Array(N), given = new Uint8Array(N);
  const typed = new Array(N).fill('');
  const wrong = new Uint8Array(N), revealed = new Uint8Array(N);
  for (let i = 0; i < N; i++) {
    open[i] = P.mask.charCodeAt(i) !== 46; // '.'
    given[i] = P.mask.charCodeAt(i) === 103; // 'g'
  }
  const shown = SEARCH ? Array.from(P.letters) : null;
  const numberOf = new Map(P.numbers.map((p) => [p[0], p[1]]));
  const codeOf = new Map(P.codes.map((p) => [p[0], p[1]]));
  const cellsOfCode = new Map();
  for (const [i, c] of P.codes) {
    if (!cellsOfCode.has(c)) cellsOfCode.set(c, []);
    cellsOfCode.get(c).push(i);
  }
  for (const [i, letter] of P.given) typed[i] = norm(letter);
  const markOf = new Map(P.marks.map((p) => [p[0], p[1]]));

  const words = P.words.map((w, k) => {
    const g = key.w[k];
    const cells = [];
    for (let n = 0; n < g[6]; n++) {
      const x = g[0] + n * g[3], y = g[1] + n * g[4], z = g[2] + n * g[5];
      if (x >= 0 && y >= 0 && z >= 0 && x < X && y < Y && z < Z) cells.push(idx(x, y, z));
    }
    const straight = [g[3], g[4], g[5]].filter((v) => v !== 0).length === 1;
    const axis = !straight ? -1 : g[3] ? 0 : g[4] ? 1 : 2;
    return { k: k, n: w.n, o: w.o, clue: w.c || '', text: w.t || '', cells: cells, axis: axis,
             item: null, found: false };
  });
  // the word along each axis that covers a cell (words to type in)
  const wordAt = [new Int32Array(N).fill(-1), new Int32Array(N).fill(-1),
                  new Int32Array(N).fill(-1)];
  if (!SEARCH) {
    for (const w of words) {
      if (w.axis < 0) continue;
      for (const i of w.cells) wordAt[w.axis][i] = w.k;
    }
  }
  // Tab's order: the clue lists' order (across, down, depth; by number)
  const tabOrder = words.filter((w) => w.axis >= 0 && !SEARCH)
      .sort((a, b) => a.axis - b.axis || a.n - b.n || a.cells[0] - b.cells[0]);

  let cur = -1, axis = 0, anchor = -1, helps = 0;
  let solvedNow = false;
  const foundCount = new Uint16Array(SEARCH ? N : 0);

  // ---- the grids -------------------------------------------------------
  const grids = $('grids');
  const cellEl = new Array(N);
  const layerEl = [];
  if (SEARCH) document.body.classList.add('search');
  document.documentElement.style.setProperty('--x', X);
  for (let z = 0; z < Z; z++) {
    const section = document.createElement('section');
    section.className = 'layer';
    section.dataset.z = z;
    if (Z > 1) {
      const h = document.createElement('h2');
      h.textContent = fmt(T.layer, z + 1, Z);
      section.appendChild(h);
    }
    const wrap = document.createElement('div');
    wrap.className = 'wrap';
    const grid = document.createElement('div');
    grid.className = 'grid';
    grid.setAttribute('role', 'grid');
    const html = [];
    for (let y = 0; y < Y; y++) {
      for (let x = 0; x < X; x++) {
        const i = idx(x, y, z);
        if (!open[i]) {
          html.push('<div class="block"></div>');
          continue;
        }
        let cls = 'cell';
        if (given[i]) cls += ' given';
        if (markOf.has(i)) cls += ' mark';
        let attrs = ' data-x="' + x + '" data-y="' + y + '" data-z="' + z + '" data-letter=""';
        const corner = NUMBER ? codeOf.get(i) : CLASSIC ? numberOf.get(i) : undefined;
        if (corner) attrs += ' data-num="' + corner + '"';
        html.push('<div class="' + cls + '"' + attrs + '></div>');
      }
    }
    grid.innerHTML = html.join('');
    const children = grid.children;
    let c = 0;
    for (let y = 0; y < Y; y++) {
      for (let x = 0; x < X; x++, c++) {
        const i = idx(x, y, z);
        if (open[i]) {
          cellEl[i] = children[c];
          cellEl[i]._i = i;
        }
      }
    }
    wrap.appendChild(grid);
    section.appendChild(wrap);
    grids.appendChild(section);
    layerEl.push(section);
  }

  function letterShown(i) {
    return SEARCH ? shown[i] : typed[i];
  }
  function paint(i) {
    const el = cellEl[i];
    if (!el) return;
    const letter = letterShown(i);
    if (el.dataset.letter !== letter) el.dataset.letter = letter;
    el.classList.toggle('wrong', !!wrong[i]);
    el.classList.toggle('revealed', !!revealed[i] && !given[i]);
    if (SEARCH) el.classList.toggle('found', foundCount[i] > 0);
  }

  // ---- layers ----------------------------------------------------------
  let allLayers = Z === 1, shownLayer = 0;
  const layerBar = $('layers');
  let layerSelect = null, allBox = null;
  function showLayers() {
    for (let z = 0; z < Z; z++) layerEl[z].hidden = !allLayers && z !== shownLayer;
    if (layerSelect) layerSelect.value = String(shownLayer);
  }
  function showLayer(z) {
    shownLayer = Math.max(0, Math.min(Z - 1, z));
    showLayers();
  }
  if (Z > 1) {
    layerBar.hidden = false;
    const prev = document.createElement('button');
    prev.type = 'button';
    prev.textContent = '\u25C0';
    prev.title = T.prevLayer;
    prev.setAttribute('aria-label', T.prevLayer);
    prev.addEventListener('click', () => moveLayer(-1));
    layerSelect = document.createElement('select');
    for (let z = 0; z < Z; z++) {
      const o = document.createElement('option');
      o.value = String(z);
      o.textContent = fmt(T.layer, z + 1, Z);
      layerSelect.appendChild(o);
    }
    layerSelect.addEventListener('change', () => moveLayer(+layerSelect.value - shownLayer));
    const next = document.createElement('button');
    next.type = 'button';
    next.textContent = '\u25B6';
    next.title = T.nextLayer;
    next.setAttribute('aria-label', T.nextLayer);
    next.addEventListener('click', () => moveLayer(1));
    const label = document.createElement('label');
    allBox = document.createElement('input');
    allBox.type = 'checkbox';
    allBox.id = 'all-layers';
    allBox.addEventListener('change', () => {
      allLayers = allBox.checked;
      showLayers();
      place();
    });
    label.appendChild(allBox);
    label.appendChild(document.createTextNode(T.allLayers));
    layerBar.append(prev, layerSelect, next, label);
  }
  // Another layer: the selection follows to the same place in it.
  function moveLayer(delta) {
    const z = Math.max(0, Math.min(Z - 1, shownLayer + delta));
    if (cur >= 0 && !SEARCH) {
      const c = coords(cur);
      const j = nearestOpen(c[0], c[1], z);
      if (j >= 0) {
        select(j, axis);
        return;
      }
    }
    showLayer(z);
  }
  function nearestOpen(x, y, z) {
    let best = -1, bestD = Infinity;
    for (let yy = 0; yy < Y; yy++) {
      for (let xx = 0; xx < X; xx++) {
        const i = idx(xx, yy, z);
        const d = Math.abs(xx - x) + Math.abs(yy - y);
        if (open[i] && d < bestD) {
          best = i;
          bestD = d;
        }
      }
    }
    return best;
  }

  // ---- cell size: the grid fits the window, down to a size a finger hits --
  function fit() {
    const width = Math.min(window.innerWidth - (window.innerWidth < 600 ? 18 : 40), 760);
    const size = Math.max(22, Math.min(44, Math.floor(width / X) - 1));
    document.documentElement.style.setProperty('--cs', size + 'px');
    place();
  }
  window.addEventListener('resize', fit);

  // ---- lists -----------------------------------------------------------
  const lists = $('lists');
  const keyBox = new Map(); // number crossword: code -> its box
  const searchBox = [];
  function section(title, cls) {
    const s = document.createElement('section');
    if (cls) s.className = cls;
    const h = document.createElement('h2');
    h.textContent = title;
    s.appendChild(h);
    lists.appendChild(s);
    return s;
  }
  function item(w, tag, text) {
    const li = document.createElement(tag || 'li');
    li.dataset.word = String(w.k);
    li.textContent = text;
    w.item = li;
    return li;
  }
  if (CLASSIC) {
    const groups = [[0, T.across], [1, T.down], [2, T.depth]];
    for (const [ax, title] of groups) {
      const ws = tabOrder.filter((w) => w.axis === ax);
      if (!ws.length) continue;
      const ol = document.createElement('ol');
      for (const w of ws) {
        const li = item(w, 'li', '');
        const n = document.createElement('span');
        n.className = 'n';
        n.textContent = w.n;
        li.append(n, w.clue + ' (' + w.cells.length + ')');
        ol.appendChild(li);
      }
      section(title, 'clues').appendChild(ol);
    }
  } else if (NUMBER) {
    const s = section(T.letterKey, 'letterkey');
    const keys = document.createElement('div');
    keys.className = 'keys';
    for (let c = 1; c <= P.alphabet; c++) {
      const d = document.createElement('div');
      d.dataset.code = String(c);
      d.addEventListener('click', () => {
        const cells = cellsOfCode.get(c);
        if (cells && cells.length) select(cells.find((i) => !typed[i]) ?? cells[0], axis, true);
      });
      keys.appendChild(d);
      keyBox.set(c, d);
    }
    s.appendChild(keys);
  } else if (FILLIN) {
    const s = section(T.wordBank, 'bank');
    const byLength = new Map();
    for (const k of P.order) {
      const w = words[k];
      if (!byLength.has(w.cells.length)) byLength.set(w.cells.length, []);
      byLength.get(w.cells.length).push(w);
    }
    for (const length of Array.from(byLength.keys()).sort((a, b) => a - b)) {
      const h = document.createElement('h3');
      h.textContent = fmt(T.letters, length);
      const ul = document.createElement('ul');
      for (const w of byLength.get(length)) ul.appendChild(item(w, 'li', w.text));
      s.append(h, ul);
    }
  } else {
    const s = section(T.findWords, 'words');
    const ul = document.createElement('ul');
    for (const k of P.order) ul.appendChild(item(words[k], 'li', words[k].text));
    s.appendChild(ul);
  }
  if (P.searchLength > 0) {
    const s = $('search');
    const h = document.createElement('h2');
    h.textContent = T.searchWord;
    const keys = document.createElement('div');
    keys.className = 'keys';
    for (let n = 0; n < P.searchLength; n++) {
      const d = document.createElement('div');
      d.dataset.pos = String(n + 1);
      keys.appendChild(d);
      searchBox.push(d);
    }
    s.append(h, keys);
  }
  lists.addEventListener('click', (e) => {
    const li = e.target.closest('[data-word]');
    if (!li || SEARCH || FILLIN) return;
    const w = words[+li.dataset.word];
    select(w.cells.find((i) => !typed[i]) ?? w.cells[0], w.axis, true);
  });

  // ---- selection and highlight -----------------------------------------
  let lit = [], litItems = [];
  function currentWord() {
    if (cur < 0 || SEARCH) return null;
    const k = wordAt[axis][cur];
    return k >= 0 ? words[k] : null;
  }
  function select(i, wantAxis, focus) {
    if (i < 0 || !open[i]) return;
    cur = i;
    if (!SEARCH) {
      axis = wantAxis;
      if (wordAt[axis][i] < 0) {
        for (let a = 0; a < 3; a++) {
          if (wordAt[a][i] >= 0) {
            axis = a;
            break;
          }
        }
      }
    }
    const z = coords(i)[2];
    if (!allLayers && z !== shownLayer) showLayer(z);
    highlight();
    place();
    if (focus !== false) entry.focus({ preventScroll: true });
  }
  function highlight() {
    for (const el of lit) el.classList.remove('sel', 'inword', 'cross');
    for (const el of litItems) el.classList.remove('current', 'cross');
    lit = [];
    litItems = [];
    if (cur < 0) return;
    const w = currentWord();
    if (w) {
      for (const i of w.cells) {
        cellEl[i].classList.add('inword');
        lit.push(cellEl[i]);
      }
      if (w.item) {
        w.item.classList.add('current');
        litItems.push(w.item);
        scrollList(w.item);
      }
      // the crossing word's clue, lighter
      for (let a = 0; a < 3; a++) {
        const k = a !== axis ? wordAt[a][cur] : -1;
        if (k >= 0 && words[k].item) {
          words[k].item.classList.add('cross');
          litItems.push(words[k].item);
        }
      }
    }
    cellEl[cur].classList.add('sel');
    lit.push(cellEl[cur]);
    if (CLASSIC && w) {
      const names = [T.across, T.down, T.depth];
      clueBar.textContent = w.n + ' ' + names[w.axis] + ': ' + w.clue;
    } else if (FILLIN && w) {
      clueBar.textContent = fmt(T.letters, w.cells.length);
    }
    if (NUMBER) {
      const c = codeOf.get(cur);
      const box = keyBox.get(c);
      if (box) {
        box.classList.add('current');
        litItems.push(box);
      }
    }
  }
  // Only the list scrolls: the page stays where the reader is.
  function scrollList(li) {
    const box = lists.scrollHeight > lists.clientHeight ? lists : null;
    if (!box) return;
    const top = li.offsetTop - box.offsetTop;
    if (top < box.scrollTop) box.scrollTop = top - 8;
    else if (top + li.offsetHeight > box.scrollTop + box.clientHeight)
      box.scrollTop = top + li.offsetHeight - box.clientHeight + 8;
  }
  // The input that takes the keys (and brings up a phone's keyboard) lies
  // over the selected cell, so the page does not jump when it gets focus.
  function place() {
    if (cur < 0 || !cellEl[cur] || cellEl[cur].offsetParent === null) return;
    const side = $('gridside').getBoundingClientRect();
    const r = cellEl[cur].getBoundingClientRect();
    entry.style.left = r.left - side.left + 'px';
    entry.style.top = r.top - side.top + 'px';
  }

  // ---- typing ----------------------------------------------------------
  function setLetter(i, letter) {
    const targets = NUMBER && codeOf.has(i) ? cellsOfCode.get(codeOf.get(i)) : [i];
    for (const j of targets) {
      if (given[j]) continue;
      typed[j] = letter;
      wrong[j] = 0;
      if (!letter) revealed[j] = 0;
      paint(j);
    }
  }
  function step(delta) {
    const w = currentWord();
    if (!w) return;
    const pos = w.cells.indexOf(cur) + delta;
    if (pos >= 0 && pos < w.cells.length) select(w.cells[pos], axis);
  }
  function typeLetter(ch) {
    if (SEARCH || ANSWERS || !isLetter(ch)) return;
    if (cur < 0) firstWord();
    if (cur < 0) return;
    if (!given[cur]) setLetter(cur, norm(ch));
    step(1);
    changed();
  }
  function backspace() {
    if (cur < 0 || SEARCH || ANSWERS) return;
    if (!given[cur] && typed[cur]) {
      setLetter(cur, '');
    } else {
      step(-1);
      if (!given[cur]) setLetter(cur, '');
    }
    changed();
  }
  // an arrow: the next open cell that way, over blocks
  function move(dx, dy, dz) {
    if (cur < 0) {
      firstWord();
      return;
    }
    let [x, y, z] = coords(cur);
    for (;;) {
      x += dx;
      y += dy;
      z += dz;
      if (x < 0 || y < 0 || z < 0 || x >= X || y >= Y || z >= Z) return;
      const i = idx(x, y, z);
      if (open[i]) {
        const a = dx ? 0 : dy ? 1 : 2;
        select(i, !SEARCH && wordAt[a][i] >= 0 ? a : axis);
        return;
      }
    }
  }
  function toggleAxis() {
    for (let n = 1; n <= 3; n++) {
      const a = (axis + n) % 3;
      if (wordAt[a][cur] >= 0) {
        select(cur, a);
        return;
      }
    }
  }
  function firstWord() {
    if (tabOrder.length) selectWord(tabOrder[0]);
    else {
      const i = open.indexOf(1);
      if (i >= 0) select(i, 0);
    }
  }
  function selectWord(w) {
    select(w.cells.find((i) => !typed[i]) ?? w.cells[0], w.axis);
  }
  // Tab: the next word; false at the end, so Tab leaves the grid
  function nextWord(delta) {
    if (!tabOrder.length) return false;
    const w = currentWord();
    const at = w ? tabOrder.indexOf(w) : -1;
    const n = at < 0 ? (delta > 0 ? 0 : tabOrder.length - 1) : at + delta;
    if (n < 0 || n >= tabOrder.length) return false;
    selectWord(tabOrder[n]);
    return true;
  }

  document.addEventListener('keydown', (e) => {
    if (ANSWERS || e.ctrlKey || e.metaKey || e.altKey || e.isComposing) return;
    const t = e.target;
    const control = t !== entry && t.closest && t.closest('button, select, input, a, textarea');
    const k = e.key;
    if (Array.from(k).length === 1 && k !== ' ') {
      if (!isLetter(k)) return;
      e.preventDefault();
      typeLetter(k);
      return;
    }
    if (control && !(k === 'Backspace' || k === 'Delete' ||
                     (k.startsWith('Arrow') && t.tagName === 'BUTTON')))
      return;
    let done = true;
    switch (k) {
      case 'ArrowLeft': move(-1, 0, 0); break;
      case 'ArrowRight': move(1, 0, 0); break;
      case 'ArrowUp': move(0, -1, 0); break;
      case 'ArrowDown': move(0, 1, 0); break;
      case 'PageUp': if (Z > 1) move(0, 0, -1); else done = false; break;
      case 'PageDown': if (Z > 1) move(0, 0, 1); else done = false; break;
      case 'Backspace': backspace(); break;
      case 'Delete':
        if (cur >= 0 && !SEARCH && !given[cur]) {
          setLetter(cur, '');
          changed();
        }
        break;
      case 'Tab': done = !SEARCH && nextWord(e.shiftKey ? -1 : 1); break;
      case 'Home': case 'End': {
        const w = currentWord();
        if (w) select(w.cells[k === 'Home' ? 0 : w.cells.length - 1], axis);
        else done = false;
        break;
      }
      case ' ': if (SEARCH) pick(cur); else if (cur >= 0) toggleAxis(); break;
      case 'Enter': if (SEARCH) pick(cur); else nextWord(1); break;
      case 'Escape': if (SEARCH) setAnchor(-1); else done = false; break;
      default: done = false;
    }
    if (done) e.preventDefault();
  });
  // what a phone's keyboard (or an input method) gives
  entry.addEventListener('input', () => {
    const text = entry.value;
    entry.value = '';
    for (const ch of text) typeLetter(ch);
  });
  entry.addEventListener('beforeinput', (e) => {
    if (e.inputType === 'deleteContentBackward') {
      e.preventDefault();
      backspace();
    }
  });

  // ---- clicks and the word search's marking ----------------------------
  const cellOf = (el) => {
    const c = el && el.closest ? el.closest('.cell') : null;
    return c && c._i !== undefined ? c._i : -1;
  };
  let suppressClick = false;
  grids.addEventListener('click', (e) => {
    const i = cellOf(e.target);
    if (i < 0) return;
    if (suppressClick) {
      suppressClick = false;
      return;
    }
    if (SEARCH) {
      select(i, 0);
      if (!ANSWERS) pick(i);
    } else if (i === cur) {
      toggleAxis();
    } else {
      select(i, axis);
    }
  });

  // the cells from a to b on one straight line (any of the 26 directions), or null
  function line(a, b) {
    const [ax, ay, az] = coords(a), [bx, by, bz] = coords(b);
    const d = [bx - ax, by - ay, bz - az];
    const n = Math.max(Math.abs(d[0]), Math.abs(d[1]), Math.abs(d[2]));
    if (n === 0 || d.some((v) => v !== 0 && Math.abs(v) !== n)) return null;
    const out = [];
    for (let k = 0; k <= n; k++)
      out.push(idx(ax + (k * d[0]) / n, ay + (k * d[1]) / n, az + (k * d[2]) / n));
    return out;
  }
  let picked = [];
  function showPick(cells) {
    for (const i of picked) cellEl[i].classList.remove('pick');
    picked = cells || [];
    for (const i of picked) cellEl[i].classList.add('pick');
  }
  function setAnchor(i) {
    anchor = i;
    showPick(i >= 0 ? [i] : null);
  }
  // first click: the first letter; second: the last one
  function pick(i) {
    if (i < 0) return;
    if (anchor < 0 || anchor === i) {
      setAnchor(anchor === i ? -1 : i);
      return;
    }
    const a = anchor;
    setAnchor(-1);
    if (!mark(a, i)) setAnchor(i);
  }
  // a word whose ends are a and b, either way round
  function mark(a, b) {
    for (const w of words) {
      const first = w.cells[0], last = w.cells[w.cells.length - 1];
      if ((first === a && last === b) || (first === b && last === a)) {
        if (!w.found) {
          w.found = true;
          for (const i of w.cells) {
            foundCount[i]++;
            paint(i);
          }
          changed();
        }
        return true;
      }
    }
    const cells = line(a, b);
    if (cells) {
      for (const i of cells) cellEl[i].classList.add('miss');
      setTimeout(() => cells.forEach((i) => cellEl[i].classList.remove('miss')), 600);
      say(T.notAWord);
    }
    return false;
  }
  let dragFrom = -1, dragTo = -1;
  grids.addEventListener('pointerdown', (e) => {
    if (!SEARCH || ANSWERS || (e.pointerType === 'mouse' && e.button !== 0)) return;
    const i = cellOf(e.target);
    if (i < 0) return;
    dragFrom = i;
    dragTo = i;
    e.preventDefault();
  });
  document.addEventListener('pointermove', (e) => {
    if (dragFrom < 0) return;
    const i = cellOf(document.elementFromPoint(e.clientX, e.clientY));
    if (i < 0 || i === dragTo) return;
    dragTo = i;
    showPick(line(dragFrom, i) || [dragFrom]);
  });
  document.addEventListener('pointerup', (e) => {
    if (dragFrom < 0) return;
    const a = dragFrom;
    dragFrom = -1;
    const b = cellOf(document.elementFromPoint(e.clientX, e.clientY));
    if (b < 0 || b === a) {
      showPick(anchor >= 0 ? [anchor] : null);
      return; // a click: see above
    }
    // the click that may follow a drag is no second click
    suppressClick = cellOf(e.target) >= 0;
    setTimeout(() => (suppressClick = false), 0);
    setAnchor(-1);
    select(b, 0, false);
    mark(a, b);
  });
  document.addEventListener('pointercancel', () => {
    dragFrom = -1;
    showPick(anchor >= 0 ? [anchor] : null);
  });

  // ---- buttons ---------------------------------------------------------
  function say(text) {
    if (solvedNow) return;
    status.textContent = text;
  }
  function check() {
    if (SEARCH) {
      say(fmt(T.found, words.filter((w) => w.found).length, words.length));
      return;
    }
    let n = 0;
    for (let i = 0; i < N; i++) {
      if (open[i] && !given[i] && typed[i] && typed[i] !== sol[i]) {
        wrong[i] = 1;
        n++;
        paint(i);
      }
    }
    say(n ? fmt(T.wrong, n) : T.noMistakes);
  }
  function reveal(cells) {
    let any = false;
    for (const i of cells) {
      if (!open[i] || given[i] || typed[i] === sol[i]) continue;
      typed[i] = sol[i];
      wrong[i] = 0;
      revealed[i] = 1;
      paint(i);
      any = true;
    }
    if (any) helps++;
    changed();
  }
  function revealAll() {
    if (SEARCH) {
      for (const w of words) {
        if (w.found) continue;
        w.found = true;
        for (const i of w.cells) {
          foundCount[i]++;
          paint(i);
        }
      }
      changed();
      return;
    }
    const all = [];
    for (let i = 0; i < N; i++) if (open[i]) all.push(i);
    reveal(all);
  }
  function sameCode(i) {
    return NUMBER && codeOf.has(i) ? cellsOfCode.get(codeOf.get(i)) : [i];
  }
  let armed = 0;
  function clearAll(button) {
    if (!armed) {
      button.textContent = T.clearAsk;
      button.classList.add('armed');
      armed = setTimeout(() => disarm(button), 4000);
      return;
    }
    disarm(button);
    for (let i = 0; i < N; i++) {
      if (!open[i]) continue;
      if (!given[i]) typed[i] = '';
      wrong[i] = revealed[i] = 0;
      if (SEARCH) foundCount[i] = 0;
      paint(i);
    }
    for (const w of words) w.found = false;
    helps = 0;
    setAnchor(-1);
    status.textContent = '';
    changed();
  }
  function disarm(button) {
    clearTimeout(armed);
    armed = 0;
    button.textContent = T.clear;
    button.classList.remove('armed');
  }
  function on(id, action) {
    const b = $(id);
    if (b) b.addEventListener('click', () => action(b));
  }
  on('check', check);
  on('reveal-letter', () => cur >= 0 && reveal(sameCode(cur)));
  on('reveal-word', () => {
    const w = currentWord();
    if (w) reveal([].concat(...w.cells.map(sameCode)));
  });
  on('reveal', revealAll);
  on('clear', clearAll);

  // ---- progress, lists and the solved state ----------------------------
  function solved() {
    if (SEARCH) return words.every((w) => w.found);
    for (let i = 0; i < N; i++) if (open[i] && typed[i] !== sol[i]) return false;
    return true;
  }
  function refresh() {
    if (NUMBER) {
      for (const [c, box] of keyBox) {
        const cells = cellsOfCode.get(c) || [];
        box.textContent = cells.length ? typed[cells[0]] : '';
      }
    }
    if (searchBox.length) {
      for (const [i, pos] of markOf) if (searchBox[pos]) searchBox[pos].textContent = typed[i];
    }
    if (FILLIN) {
      // a bank word is crossed out once the grid spells it in a place of its length
      const spelled = new Map();
      for (const w of words) {
        const text = w.cells.map((i) => typed[i]).join('');
        if (text.length === w.cells.length) spelled.set(text, (spelled.get(text) || 0) + 1);
      }
      for (const k of P.order) {
        const w = words[k];
        const text = Array.from(w.text).map(norm).join('');
        const left = spelled.get(text) || 0;
        w.item.classList.toggle('found', left > 0);
        if (left > 0) spelled.set(text, left - 1);
      }
    }
    if (SEARCH) for (const w of words) if (w.item) w.item.classList.toggle('found', w.found);
    if (ANSWERS) return; // the answer page has nothing to solve
    const now = solved();
    if (now !== solvedNow || now) {
      solvedNow = now;
      status.dataset.solved = now ? 'true' : 'false';
      document.body.classList.toggle('solved', now);
      if (now) status.textContent = T.solved;
      else if (status.textContent === T.solved) status.textContent = '';
    }
  }
  function save() {
    try {
      const letters = [];
      for (let i = 0; i < N; i++) letters.push(open[i] && !given[i] && typed[i] ? typed[i] : ' ');
      localStorage.setItem(STORE, JSON.stringify({
        v: 1,
        typed: letters.join(''),
        found: words.filter((w) => w.found).map((w) => w.k),
        helps: helps,
      }));
    } catch (err) {
      // no storage (private mode, a disabled setting): solving still works
    }
  }
  function load() {
    let kept = null;
    try {
      kept = JSON.parse(localStorage.getItem(STORE) || 'null');
    } catch (err) {
      kept = null;
    }
    if (!kept || kept.v !== 1) return;
    const letters = Array.from(kept.typed || '');
    if (letters.length === N) {
      for (let i = 0; i < N; i++)
        if (open[i] && !given[i] && letters[i] !== ' ' && isLetter(letters[i])) typed[i] = letters[i];
    }
    for (const k of kept.found || []) {
      const w = words[k];
      if (!w || w.found || !SEARCH) continue;
      w.found = true;
      for (const i of w.cells) foundCount[i]++;
    }
    helps = kept.helps | 0;
  }
  function changed() {
    save();
    refresh();
  }

  // ---- start -----------------------------------------------------------
  if (ANSWERS) {
    for (let i = 0; i < N; i++) if (open[i]) typed[i] = sol[i];
    for (const w of words) {
      w.found = true;
      if (SEARCH) for (const i of w.cells) foundCount[i]++;
    }
  } else {
    load();
  }
  for (let i = 0; i < N; i++) if (open[i]) paint(i);
  showLayers();
  fit();
  refresh();
  // the first word shows where to start (no focus: a phone's keyboard waits for a tap)
  if (!ANSWERS && !SEARCH && tabOrder.length) {
    const w = tabOrder[0];
    select(w.cells.find((i) => !typed[i]) ?? w.cells[0], w.axis, false);
  }
})();
