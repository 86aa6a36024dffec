/*
 * Builds the page's global objects inside the engine and returns one object of entry functions
 * through which native code drives them. Page actions go out through the natives hooks (navigate,
 * frame, timer, cancel, call, report), while native code comes in through entries such as fire,
 * dispatch, click and callPath. Lists, arguments and results cross as JSON text. Both directions
 * work on state held in the closure: the element tree under html, the listener tables and the
 * timers keyed by id. A timer's function stays in that table; the timer hook receives just the id,
 * delay and repeat flag, and fire takes the id back.
 */
#pragma once
// The window and document model every page context starts with (ES5). It is evaluated as a
// function of the native hooks and answers the hooks the context itself calls; the native
// functions stay private to it.

namespace plat::script {

// Evaluating this text yields a function, which must then be called with the three arguments.
// build assigns src while the element has no parent, so attached is false and no frame is
// requested; linking an iframe into the tree first would request one. fire deletes a one-shot
// entry before running it, and an id already cleared finds no entry and does nothing. A delay that
// is negative, infinite or not a number becomes 0. callPath calls with the last part's owner as
// this: "a.b" runs b on a. Its exceptions propagate to the caller, while those of handlers,
// listeners and timers go to natives.report.
inline constexpr const char* kPrelude = R"JS((function (natives, documentURL, userAgent) {
  var g = (function () { return this; })();
  g.window = g;
  g.self = g;
  g.top = g;
  g.parent = g;

  function report(e) {
    try { natives.report(e && e.stack ? String(e.stack) : String(e)); } catch (ignored) {}
  }

  // --- Elements
  function Element(tag) {
    this.tagName = String(tag).toUpperCase();
    this.nodeName = this.tagName;
    this.style = {};
    this.attributes = {};
    this.childNodes = [];
    this.children = this.childNodes;
    this.parentNode = null;
    this.innerHTML = '';
    this.textContent = '';
    this.id = '';
    this.name = '';
    this.content = '';
    this.rel = '';
    this.href = '';
    this.sizes = '';
    this.value = '';
    this.type = '';
    this.action = '';
    this.scrollLeft = 0;
    this.scrollTop = 0;
    this.offsetWidth = 0;
    this.offsetHeight = 0;
    var src = '';
    var self = this;
    Object.defineProperty(this, 'src', {
      get: function () { return src; },
      set: function (v) { src = String(v); if (self.tagName === 'IFRAME' && attached(self)) natives.frame(src); },
      enumerable: true
    });
  }
  function attached(el) {
    while (el) { if (el === document.documentElement) return true; el = el.parentNode; }
    return false;
  }
  var reflected = { id: 1, name: 1, content: 1, rel: 1, href: 1, sizes: 1, src: 1, value: 1, type: 1, action: 1 };
  Element.prototype.setAttribute = function (n, v) {
    n = String(n).toLowerCase();
    this.attributes[n] = String(v);
    if (reflected[n]) this[n] = String(v);
  };
  Element.prototype.getAttribute = function (n) {
    n = String(n).toLowerCase();
    if (this.attributes.hasOwnProperty(n)) return this.attributes[n];
    if (reflected[n] && this[n]) return String(this[n]);
    return null;
  };
  Element.prototype.hasAttribute = function (n) { return this.getAttribute(n) !== null; };
  Element.prototype.appendChild = function (child) {
    if (child.parentNode) child.parentNode.removeChild(child);
    this.childNodes.push(child);
    child.parentNode = this;
    if (child.tagName === 'IFRAME' && child.src && attached(child)) natives.frame(String(child.src));
    return child;
  };
  Element.prototype.removeChild = function (child) {
    var i = this.childNodes.indexOf(child);
    if (i >= 0) { this.childNodes.splice(i, 1); child.parentNode = null; }
    return child;
  };
  Element.prototype.getElementsByTagName = function (tag) {
    var want = String(tag).toUpperCase(), found = [];
    (function walk(el) {
      for (var i = 0; i < el.childNodes.length; i++) {
        var c = el.childNodes[i];
        if (want === '*' || c.tagName === want) found.push(c);
        walk(c);
      }
    })(this);
    return found;
  };
  Element.prototype.addEventListener = function () {};
  Element.prototype.removeEventListener = function () {};

  // --- Document
  var html = new Element('html'), head = new Element('head'), body = new Element('body');
  var documentListeners = {};
  g.document = {
    title: '',
    readyState: 'loading',
    URL: documentURL,
    cookie: '',
    documentElement: html,
    head: head,
    body: body,
    createElement: function (tag) { return new Element(tag); },
    getElementsByTagName: function (tag) {
      var want = String(tag).toUpperCase();
      if (want === 'HTML') return [html];
      return html.getElementsByTagName(tag);
    },
    getElementById: function (id) {
      var all = html.getElementsByTagName('*');
      for (var i = 0; i < all.length; i++) if (all[i].id === String(id)) return all[i];
      return null;
    },
    addEventListener: function (type, fn) {
      (documentListeners[type] = documentListeners[type] || []).push(fn);
    },
    removeEventListener: function (type, fn) {
      var l = documentListeners[type] || [], i = l.indexOf(fn);
      if (i >= 0) l.splice(i, 1);
    }
  };
  html.appendChild(head);
  html.appendChild(body);
  body.scrollHeight = 0;
  // Setting the document's location asks the web view to navigate (its delegate decides).
  Object.defineProperty(g.document, 'location', {
    get: function () { return g.location; },
    set: function (v) { natives.navigate(String(v)); },
    enumerable: true
  });

  // The parsed body, as [tag, attributes, children] lists and text strings. Nothing is fetched
  // and no frame is requested for what the page text holds.
  function build(parent, nodes) {
    for (var i = 0; i < nodes.length; i++) {
      var n = nodes[i];
      if (typeof n === 'string') { parent.textContent += n; continue; }
      var el = new Element(n[0]);
      for (var a in n[1]) if (n[1].hasOwnProperty(a)) {
        el.attributes[a] = n[1][a];
        if (a === 'src') el.src = n[1][a]; else if (reflected[a]) el[a] = n[1][a];
      }
      el.offsetWidth = Number(n[1].width) || 0;
      el.offsetHeight = Number(n[1].height) || 0;
      el.parentNode = parent;
      parent.childNodes.push(el);
      build(el, n[2]);
      parent.textContent += el.textContent;
    }
  }
  // An element's on<event> handler, a function the page set or the text of its attribute; what
  // it returns (undefined without one).
  function runHandler(el, property, ev) {
    var h = el[property];
    if (typeof h !== 'function' && el.attributes.hasOwnProperty(property.toLowerCase())) {
      try { h = new Function('event', el.attributes[property.toLowerCase()]); } catch (e) { report(e); return undefined; }
    }
    if (typeof h !== 'function') return undefined;
    try { return h.call(el, ev); } catch (e2) { report(e2); return undefined; }
  }
  // What a click does once the handlers let it: a link goes to its address, a submit button
  // sends its form by its method: a GET's fields as a query on its action, a POST's as its body
  // (application/x-www-form-urlencoded). A password never travels in an address: a GET form
  // leaves its password fields out.
  function clickDefault(el) {
    // A link's address is read as a browser reads it, without the blanks around it; a
    // "javascript:" one is script, not a place to go, and is not run.
    var href = el.tagName === 'A' ? String(el.getAttribute('href') || '').replace(/^\s+|\s+$/g, '') : '';
    if (href) {
      if (href.charAt(0) !== '#' && !/^javascript:/i.test(href)) natives.navigate(href, 'GET', '', 'link');
      return;
    }
    var type = String(el.type || '').toLowerCase();
    var submits = (el.tagName === 'INPUT' && type === 'submit') || (el.tagName === 'BUTTON' && type !== 'button' && type !== 'reset');
    if (!submits) return;
    var form = el.parentNode;
    while (form && form.tagName !== 'FORM') form = form.parentNode;
    if (!form) return;
    var ev = { type: 'submit', target: form, defaultPrevented: false,
               preventDefault: function () { this.defaultPrevented = true; }, stopPropagation: function () {} };
    if (runHandler(form, 'onsubmit', ev) === false || ev.defaultPrevented) return;
    var action = String(form.getAttribute('action') || '');
    if (!action) return;
    var post = String(form.getAttribute('method') || '').toLowerCase() === 'post';
    var fields = [], all = form.getElementsByTagName('*');
    for (var i = 0; i < all.length; i++) {
      var f = all[i];
      if ((f.tagName === 'INPUT' || f.tagName === 'TEXTAREA' || f.tagName === 'SELECT') && f.name) {
        var t = String(f.type || f.getAttribute('type') || '').toLowerCase();
        if (t === 'submit' || t === 'button' || t === 'reset') continue;
        if (t === 'password' && !post) continue;
        fields.push(encodeURIComponent(f.name) + '=' + encodeURIComponent(f.value === undefined ? '' : String(f.value)));
      }
    }
    if (post) {
      natives.navigate(action, 'POST', fields.join('&'), 'form');
      return;
    }
    natives.navigate(action + (fields.length ? (action.indexOf('?') < 0 ? '?' : '&') + fields.join('&') : ''), 'GET', '', 'form');
  }
  function touchEvent(type, x, y) {
    var t = type === 'touchend' || type === 'touchcancel' ? [] : [{ clientX: x, clientY: y, pageX: x, pageY: y }];
    return { type: type, target: body, targetTouches: t, touches: t, changedTouches: [{ clientX: x, clientY: y }],
             preventDefault: function () {}, stopPropagation: function () {} };
  }

  // --- Window
  var windowListeners = {};
  g.addEventListener = function (type, fn) {
    var l = (windowListeners[type] = windowListeners[type] || []);
    if (l.indexOf(fn) < 0) l.push(fn);
  };
  g.removeEventListener = function (type, fn) {
    var l = windowListeners[type] || [], i = l.indexOf(fn);
    if (i >= 0) l.splice(i, 1);
  };
  g.getComputedStyle = function (el) {
    return {
      getPropertyValue: function (p) {
        var v = el && el.style ? el.style[String(p)] : undefined;
        if (v === undefined && el && el.style) {
          v = el.style[String(p).replace(/-([a-z])/g, function (m, c) { return c.toUpperCase(); })];
        }
        if (v !== undefined && v !== '') return String(v);
        return String(p) === 'background-color' ? 'rgba(0, 0, 0, 0)' : '';
      }
    };
  };
  g.navigator = { userAgent: userAgent, language: 'en', platform: 'Linux' };
  g.location = (function (u) {
    var m = /^([a-z][a-z0-9+.-]*:)(\/\/([^\/?#]*))?([^?#]*)(\?[^#]*)?(#.*)?$/i.exec(u) || [];
    var host = m[3] || '';
    var loc = {
      protocol: m[1] || '', host: host, hostname: host.replace(/:\d+$/, ''),
      port: (/:(\d+)$/.exec(host) || [])[1] || '', pathname: m[4] || '', search: m[5] || '', hash: m[6] || '',
      toString: function () { return u; },
      // Going somewhere else asks the web view, as setting document.location does.
      assign: function (v) { natives.navigate(String(v)); },
      replace: function (v) { natives.navigate(String(v)); }
    };
    Object.defineProperty(loc, 'href', {
      get: function () { return u; },
      set: function (v) { natives.navigate(String(v)); },
      enumerable: true
    });
    return loc;
  })(documentURL);
  g.console = { log: function () {}, info: function () {}, warn: function () {}, error: function () {} };
  g.alert = function () {};

  // --- Timers on the platform clock
  var timers = {}, nextTimer = 0;
  function startTimer(fn, delay, args, repeat) {
    var id = ++nextTimer;
    timers[id] = { fn: fn, args: args, repeat: repeat };
    var ms = Number(delay);
    natives.timer(id, isFinite(ms) && ms > 0 ? ms : 0, repeat);
    return id;
  }
  g.setTimeout = function (fn, delay) { return startTimer(fn, delay, Array.prototype.slice.call(arguments, 2), false); };
  g.setInterval = function (fn, delay) { return startTimer(fn, delay, Array.prototype.slice.call(arguments, 2), true); };
  g.clearTimeout = g.clearInterval = function (id) {
    if (timers.hasOwnProperty(id)) { delete timers[id]; natives.cancel(Number(id)); }
  };

  // --- Native exports
  function makeMethod(id, name, textMode) {
    return function () {
      var args = [];
      for (var i = 0; i < arguments.length; i++) {
        var a = arguments[i];
        if (a === undefined || a === null) args.push(null);
        else if (textMode) args.push(String(a));
        else if (typeof a === 'function') args.push(null);
        else args.push(a);
      }
      var r = natives.call(id, name, JSON.stringify(args));
      if (r === undefined) return undefined;
      r = JSON.parse(r);
      if (r.o !== undefined) return wrap(r.o, r.m, r.t);
      return r.v;
    };
  }
  function wrap(id, names, textMode) {
    var obj = {};
    for (var i = 0; i < names.length; i++) obj[names[i]] = makeMethod(id, names[i], textMode);
    return obj;
  }

  return {
    wrap: function (id, namesJSON, textMode) { return wrap(id, JSON.parse(namesJSON), textMode); },
    fire: function (id) {
      var t = timers[id];
      if (!t) return;
      if (!t.repeat) delete timers[id];
      try {
        if (typeof t.fn === 'function') t.fn.apply(g, t.args);
        else if (t.fn !== undefined) (0, eval)(String(t.fn));
      } catch (e) { report(e); }
    },
    json: function (v) { return v === undefined ? undefined : JSON.stringify(v); },
    setGlobalJSON: function (name, json) { g[name] = JSON.parse(json); },
    callPath: function (path, argsJSON) {
      var parts = String(path).split('.'), self = g, f = g;
      for (var i = 0; i < parts.length; i++) {
        if (f === undefined || f === null) return undefined;
        self = f;
        f = f[parts[i]];
      }
      if (typeof f !== 'function') return undefined;
      var r = f.apply(self, JSON.parse(argsJSON));
      return r === undefined ? undefined : JSON.stringify(r);
    },
    setTitle: function (t) { g.document.title = t; },
    setReadyState: function (s) { g.document.readyState = s; },
    addMeta: function (n, c) {
      var m = new Element('meta');
      m.setAttribute('name', n);
      m.setAttribute('content', c);
      head.appendChild(m);
    },
    setBodyStyle: function (p, v) {
      body.style[p] = v;
      body.style[p.replace(/-([a-z])/g, function (m, c) { return c.toUpperCase(); })] = v;
    },
    setBody: function (json, scrollHeight) {
      build(body, JSON.parse(json));
      body.scrollHeight = Number(scrollHeight);
    },
    touch: function (type, x, y) {
      var h = g.document['on' + type];
      if (typeof h !== 'function') return 'NO';
      try { h.call(g.document, touchEvent(type, Number(x), Number(y))); } catch (e) { report(e); }
      return 'YES';
    },
    click: function (tag, index) {
      var el = g.document.getElementsByTagName(tag)[Number(index)];
      if (!el) return 'NO';
      var ev = { type: 'click', target: el, defaultPrevented: false,
                 preventDefault: function () { this.defaultPrevented = true; }, stopPropagation: function () {} };
      if (runHandler(el, 'onclick', ev) === false) ev.defaultPrevented = true;
      if (!ev.defaultPrevented) clickDefault(el);
      return 'YES';
    },
    dispatch: function (type) {
      var ev = { type: type, target: g, preventDefault: function () {}, stopPropagation: function () {} };
      var l = (type === 'DOMContentLoaded' ? documentListeners[type] : windowListeners[type]) || [];
      l = l.slice();
      for (var i = 0; i < l.length; i++) { try { l[i].call(g, ev); } catch (e) { report(e); } }
      var own = g['on' + type];
      if (type !== 'DOMContentLoaded' && typeof own === 'function') { try { own.call(g, ev); } catch (e2) { report(e2); } }
    }
  };
}))JS";

}  // namespace plat::script
