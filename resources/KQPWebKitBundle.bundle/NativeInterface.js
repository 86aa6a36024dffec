// The page side of the app's bridge. The app answers "http://localhost/JsBridge.js" with this
// script after it has put its bridge object into the page as "iOSInterface".
//
//   Bridge.require("sys");                       // loads a module's entry
//   Bridge.entry.sys.toast({message: "hi"});     // synchronous: answers the parsed result
//   Bridge.entry.sys.toast({message: "hi"}, {    // asynchronous: callbacks get the parsed result
//     success: function (r) {}, fail: function (e) {}, listen: function (v) {}
//   });
//   Bridge.entry.sys.promise().toast({...}).then(...);   // a promise of the result
//   Bridge.on("event", function (param) {}); Bridge.off("event", fn); Bridge.trigger("event", {...});
(function (global) {
  if (global.Bridge && global.Bridge.__native) return;
  var native = function () { return global.iOSInterface; };
  var pending = {};
  var nextId = 0;

  function parse(text) {
    if (typeof text !== 'string') return text;
    try { return JSON.parse(text); } catch (e) { return text; }
  }
  function toText(param) {
    if (param === undefined || param === null) return '';
    return typeof param === 'string' ? param : JSON.stringify(param);
  }

  // A small promise for pages that use the promise form (the engine may have none).
  function SimplePromise(executor) {
    var self = this;
    self.state = 0; self.value = undefined; self.handlers = [];
    function settle(state, value) {
      if (self.state) return;
      self.state = state; self.value = value;
      var hs = self.handlers; self.handlers = [];
      for (var i = 0; i < hs.length; i++) hs[i]();
    }
    try { executor(function (v) { settle(1, v); }, function (e) { settle(2, e); }); } catch (e) { settle(2, e); }
  }
  SimplePromise.prototype.then = function (onOk, onFail) {
    var self = this;
    return new SimplePromise(function (resolve, reject) {
      function run() {
        var f = self.state === 1 ? onOk : onFail;
        if (typeof f !== 'function') { (self.state === 1 ? resolve : reject)(self.value); return; }
        try { resolve(f(self.value)); } catch (e) { reject(e); }
      }
      if (self.state) setTimeout(run, 0); else self.handlers.push(run);
    });
  };
  SimplePromise.prototype['catch'] = function (onFail) { return this.then(undefined, onFail); };
  var PromiseClass = typeof global.Promise === 'function' ? global.Promise : SimplePromise;

  var Bridge = {
    __native: true,
    entry: {},
    promiseEntry: {},
    listeners: {},

    require: function (name) {
      var bridge = native();
      if (!bridge) return undefined;
      var script = bridge.require(String(name));
      if (script) (0, eval)(script);
      return Bridge.entry[name];
    },

    invokeCallExec: function (entry, method, param, callback, isPromise) {
      var bridge = native();
      if (!bridge) return undefined;
      if (isPromise) {
        return new PromiseClass(function (resolve, reject) {
          Bridge.invokeCallExec(entry, method, param, { success: resolve, fail: reject }, false);
        });
      }
      if (!callback) return parse(bridge.invokeMethod(entry, method, toText(param)));
      var id = 'cb_' + (++nextId);
      if (typeof callback === 'function') callback = { success: callback };
      pending[id] = callback;
      var answer = parse(bridge.invokeMethodAsync(entry, method, toText(param), id));
      if (answer && answer.access_deny) {
        delete pending[id];
        if (typeof callback.fail === 'function') callback.fail(answer);
      }
      return answer;
    },

    // A call completes once; one with a listener keeps it, for pushes after the completion.
    callbackSuccess: function (id, text) { Bridge.complete(id, 'success', text); },
    callbackFail: function (id, text) { Bridge.complete(id, 'fail', text); },
    complete: function (id, kind, text) {
      var cb = pending[id];
      if (!cb || cb.done) return;
      if (typeof cb.listen === 'function') cb.done = true; else delete pending[id];
      if (typeof cb[kind] === 'function') cb[kind](parse(text));
    },
    callbackListen: function (id, text) {
      var cb = pending[id];
      if (cb && typeof cb.listen === 'function') cb.listen(parse(text));
    },

    // Events: the listener script the app evaluates carries "==param==" where the event's JSON
    // text goes.
    on: function (name, fn) {
      var list = Bridge.listeners[name] = Bridge.listeners[name] || [];
      if (list.indexOf(fn) < 0) list.push(fn);
      if (list.length === 1) native().registerListener(name, Bridge.listenerScript(name));
    },
    off: function (name, fn) {
      var list = Bridge.listeners[name] || [];
      var i = list.indexOf(fn);
      if (i >= 0) list.splice(i, 1);
      if (!list.length) native().unRegisterListener(name, Bridge.listenerScript(name));
    },
    listenerScript: function (name) {
      return 'Bridge.dispatchEvent(' + JSON.stringify(String(name)) + ', ==param==);';
    },
    dispatchEvent: function (name, param) {
      var list = (Bridge.listeners[name] || []).slice();
      for (var i = 0; i < list.length; i++) {
        try { list[i](param); } catch (e) {}
      }
    },
    trigger: function (name, param) {
      native().triggerEvent(String(name), toText(param));
    },
    log: function (message) { native().printLog(String(message)); }
  };
  global.Bridge = Bridge;
})(this);
