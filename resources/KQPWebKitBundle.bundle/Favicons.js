// The page's icons, as the app reads them with "FaviconsInstance.getAll();":
// {"icons": [{"href", "rel", "sizes"}], "touchIcon": href or "", "icon": href or ""}.
(function (global) {
  function absolute(href) {
    if (!href || /^[a-z][a-z0-9+.-]*:/i.test(href)) return href || '';
    var loc = global.location || { protocol: '', host: '', pathname: '/' };
    if (href.indexOf('//') === 0) return loc.protocol + href;
    if (href.charAt(0) === '/') return loc.protocol + '//' + loc.host + href;
    return loc.protocol + '//' + loc.host + loc.pathname.replace(/[^\/]*$/, '') + href;
  }
  global.FaviconsInstance = {
    getAll: function () {
      var answer = { icons: [], touchIcon: '', icon: '' };
      var doc = global.document;
      var links = doc && doc.getElementsByTagName ? doc.getElementsByTagName('link') : [];
      for (var i = 0; i < links.length; i++) {
        var rel = String(links[i].getAttribute('rel') || '').toLowerCase();
        if (rel.indexOf('icon') < 0) continue;
        var item = { href: absolute(links[i].getAttribute('href')), rel: rel, sizes: links[i].getAttribute('sizes') || '' };
        answer.icons.push(item);
        if (rel.indexOf('apple-touch-icon') >= 0 && !answer.touchIcon) answer.touchIcon = item.href;
        else if (!answer.icon) answer.icon = item.href;
      }
      if (!answer.icon && global.location && /^https?:$/.test(global.location.protocol)) {
        answer.icon = global.location.protocol + '//' + global.location.host + '/favicon.ico';
      }
      return answer;
    }
  };
})(this);
