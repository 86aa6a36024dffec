// The screen page: shows the app's window and sends what the person does to the app.
(function () {
  'use strict';
  const img = document.getElementById('screen');
  const keys = document.getElementById('keys');
  const sharp = document.getElementById('sharp');
  const statusLine = document.getElementById('status');
  const highlight = document.getElementById('highlight');
  let size = [375, 667];
  let version = -1;
  let loading = false;
  let pending = false;

  // Input is sent one request after the other, so the app sees it in order.
  let queue = Promise.resolve();
  function send(path, body) {
    queue = queue.then(() => fetch(path, {
      method: 'POST',
      headers: {'Content-Type': 'application/json'},
      body: JSON.stringify(body),
    }).then((r) => r.json().catch(() => ({}))).then((answer) => {
      if (answer && answer.ok === false) statusLine.textContent = answer.error;
      return answer;
    }).catch(() => { statusLine.textContent = 'the app does not answer'; }));
    return queue;
  }

  function loadFrame() {
    if (loading) { pending = true; return; }
    loading = true;
    const scale = sharp.checked ? 2 : 1;
    const next = new Image();
    next.onload = next.onerror = () => {
      if (next.naturalWidth) {
        img.src = next.src;
        img.style.width = size[0] + 'px';
        img.style.height = size[1] + 'px';
      }
      loading = false;
      if (pending) { pending = false; loadFrame(); }
    };
    next.src = '/frame.png?scale=' + scale + '&v=' + version + '&t=' + Date.now();
  }

  function viewRow(v) {
    const box = document.createElement('div');
    const row = document.createElement('span');
    row.className = 'row';
    const cls = document.createElement('span');
    cls.className = 'cls';
    cls.textContent = v.class;
    row.appendChild(cls);
    if (v.text) {
      const t = document.createElement('span');
      t.className = 'text';
      t.textContent = ' "' + v.text + '"';
      row.appendChild(t);
    }
    if (v.label) {
      const l = document.createElement('span');
      l.className = 'label';
      l.textContent = ' [' + v.label + ']';
      row.appendChild(l);
    }
    const f = document.createElement('span');
    f.className = 'frame';
    f.textContent = ' (' + v.frame.map((n) => Math.round(n * 10) / 10).join(', ') + ')';
    row.appendChild(f);
    row.addEventListener('mouseenter', () => {
      highlight.hidden = false;
      highlight.style.left = v.frame[0] + 'px';
      highlight.style.top = v.frame[1] + 'px';
      highlight.style.width = v.frame[2] + 'px';
      highlight.style.height = v.frame[3] + 'px';
    });
    row.addEventListener('mouseleave', () => { highlight.hidden = true; });
    box.appendChild(row);
    for (const child of v.children || []) box.appendChild(viewRow(child));
    return box;
  }

  function controllerText(c, depth) {
    let line = '  '.repeat(depth) + c.class + (c.title ? ' "' + c.title + '"' : '');
    if (c.selected !== undefined) line += ' (tab ' + c.selected + ')';
    let text = line + '\n';
    for (const child of c.children || []) text += controllerText(child, depth + 1);
    if (c.presents) text += '  '.repeat(depth) + 'presents:\n' + controllerText(c.presents, depth + 1);
    return text;
  }

  // The addresses the app asked the system to open: each new one is listed, and a web address is
  // opened in a new tab as the system's browser would. Those opened before this page loaded are
  // only listed. Only http and https become links, so an address cannot run script here.
  const openedList = document.getElementById('opened');
  let openedSeen = null;
  function handOnOpened(urls) {
    if (openedSeen !== null && urls.length <= openedSeen) return;  // an older answer, or nothing new
    const fresh = openedSeen !== null;
    for (const url of urls.slice(openedSeen || 0)) {
      const item = document.createElement('li');
      if (/^https?:\/\//i.test(url)) {
        const link = document.createElement('a');
        link.href = url;
        link.target = '_blank';
        link.rel = 'noopener noreferrer';
        link.textContent = url;
        item.appendChild(link);
        if (fresh) window.open(url, '_blank', 'noopener,noreferrer');
      } else {
        item.textContent = url;
      }
      openedList.prepend(item);
    }
    openedSeen = urls.length;
  }

  function loadState() {
    fetch('/state').then((r) => r.json()).then((s) => {
      if (!s.ok) { statusLine.textContent = s.error; return; }
      size = s.size;
      document.getElementById('controllers').textContent = s.controllers ? controllerText(s.controllers, 0) : '(none)';
      const views = document.getElementById('views');
      views.replaceChildren(viewRow(s.views));
      document.getElementById('network').textContent = s.network ? 'Network off' : 'Network on';
      document.getElementById('home').textContent = s.background ? 'Open app' : 'Home';
      document.getElementById('advance').disabled = !s.manualClock;
      document.getElementById('seconds').disabled = !s.manualClock;
      let line = 'frame ' + s.version + (s.keyboard ? ' · keyboard up' : '') + (s.focus ? ' · typing into ' + s.focus : '') +
          (s.network ? '' : ' · network off') + (s.background ? ' · in the background' : '');
      if (s.alert) line += ' · alert "' + s.alert.title + '"';
      statusLine.textContent = line;
      document.body.dataset.version = s.version;
      handOnOpened(s.opened || []);
    }).catch(() => { statusLine.textContent = 'the app does not answer'; });
  }

  function refresh() {
    loadFrame();
    loadState();
  }

  const events = new EventSource('/events');
  events.addEventListener('frame', (e) => {
    version = Number(e.data);
    refresh();
  });
  events.onerror = () => { statusLine.textContent = 'reconnecting…'; };
  sharp.addEventListener('change', loadFrame);

  // Mouse: a press is a touch; moves while pressed drag it; the release lifts it.
  function point(e) {
    const r = img.getBoundingClientRect();
    return {x: (e.clientX - r.left) * size[0] / r.width, y: (e.clientY - r.top) * size[1] / r.height};
  }
  let down = null;
  let lastMove = 0;
  img.addEventListener('mousedown', (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    keys.focus();
    down = point(e);
    send('/touch', {phase: 'began', x: down.x, y: down.y});
  });
  window.addEventListener('mousemove', (e) => {
    if (!down) return;
    const now = performance.now();
    if (now - lastMove < 16) return;  // about one move a frame
    lastMove = now;
    down = point(e);
    send('/touch', {phase: 'moved', x: down.x, y: down.y});
  });
  window.addEventListener('mouseup', (e) => {
    if (!down) return;
    const p = point(e);
    const inside = p.x >= 0 && p.y >= 0 && p.x < size[0] && p.y < size[1];
    send('/touch', {phase: 'ended', x: inside ? p.x : down.x, y: inside ? p.y : down.y});
    down = null;
  });
  img.addEventListener('wheel', (e) => {
    e.preventDefault();
    const p = point(e);
    const unit = e.deltaMode === 1 ? 16 : e.deltaMode === 2 ? size[1] : 1;
    send('/scroll', {x: p.x, y: p.y, dx: e.deltaX * unit, dy: e.deltaY * unit});
  }, {passive: false});

  // Keys: the hidden text area takes typing, input methods and paste.
  keys.addEventListener('keydown', (e) => {
    if (e.isComposing) return;
    if (e.key === 'Enter' || e.key === 'Backspace') {
      e.preventDefault();
      send('/key', {key: e.key});
    }
  });
  keys.addEventListener('input', (e) => {
    if (e.isComposing) return;
    if (keys.value) send('/key', {text: keys.value});
    keys.value = '';
  });
  keys.addEventListener('compositionend', () => {
    // Whichever of this and the last input event comes second finds the text area empty.
    if (keys.value) send('/key', {text: keys.value});
    keys.value = '';
  });

  for (const button of document.querySelectorAll('[data-action]')) {
    button.addEventListener('click', () => send('/action', {name: button.dataset.action}).then(loadState));
  }
  document.getElementById('advance').addEventListener('click', () => {
    const seconds = Number(document.getElementById('seconds').value) || 1;
    send('/action', {name: 'advanceClock', seconds: seconds}).then(loadState);
  });

  // A picture held up to the camera: the file goes as base64, and the answer names the codes read.
  const seen = document.getElementById('seen');
  function hold(picture) {
    send('/camera', {picture: picture}).then((answer) => {
      if (!answer || answer.ok === false) return;
      seen.textContent = picture === null ? '' :
        answer.codes.length ? 'the camera reads: ' + answer.codes.join(', ') : 'the camera reads no code in it';
      loadState();
    });
  }
  document.getElementById('picture').addEventListener('change', (event) => {
    const file = event.target.files[0];
    if (!file) return;
    const reader = new FileReader();
    reader.onload = () => hold(String(reader.result).replace(/^data:[^,]*,/, ''));
    reader.readAsDataURL(file);
  });
  document.getElementById('unhold').addEventListener('click', () => {
    document.getElementById('picture').value = '';
    hold(null);
  });

  // Where the device stands: the fields show its position, and moving it changes what locating
  // finds from then on.
  const latitude = document.getElementById('latitude');
  const longitude = document.getElementById('longitude');
  const where = document.getElementById('where');
  function showPosition(answer) {
    if (!answer || answer.ok === false) return;
    if (answer.position) {
      latitude.value = answer.position.latitude;
      longitude.value = answer.position.longitude;
      where.textContent = answer.address ? 'near ' + answer.address : '';
    } else {
      where.textContent = 'the device has no position';
    }
  }
  fetch('/location').then((r) => r.json()).then(showPosition).catch(() => {});
  document.getElementById('move').addEventListener('click', () => {
    send('/location', {latitude: Number(latitude.value), longitude: Number(longitude.value)}).then(showPosition);
  });
  document.getElementById('noposition').addEventListener('click', () => {
    send('/location', {position: null}).then(showPosition);
  });

  refresh();
})();
