// Served at the top of the page for the tests only, in an engine whose driver reads no console:
// keeps every console error and warning and every uncaught error, and passes each on.
(function() {
  var kept = window.pelloriaConsole = [];
  ['error', 'warn'].forEach(function(level) {
    var original = console[level];
    console[level] = function() {
      kept.push({level: level, text: Array.prototype.map.call(arguments, String).join(' ')});
      return original.apply(console, arguments);
    };
  });
  window.addEventListener('error', function(event) {
    kept.push({level: 'error', text: 'uncaught: ' + event.message});
  });
  window.addEventListener('unhandledrejection', function(event) {
    kept.push({level: 'error', text: 'unhandled rejection: ' + event.reason});
  });
})();
