// The command line the page's address gives: what follows "?", "+" for a
// blank ("korvan.html?/LOG"). An address that does not decode (a lone "%")
// still starts KORVAN, without it, and says why.
(function (root) {
  'use strict';

  // `search` is location.search; answers { args, problem } with the
  // problem '' when there is none.
  function commandLineOf(search) {
    const query = search.slice(1);
    if (!query) return { args: [], problem: '' };
    try {
      return { args: [decodeURIComponent(query.replace(/\+/g, ' '))], problem: '' };
    } catch (error) {
      return { args: [],
               problem: `The address after "?" cannot be read (${error.message}): ` +
                        'KORVAN started without it.' };
    }
  }

  const address = { commandLineOf: commandLineOf };
  if (typeof module === 'object' && module.exports) {
    module.exports = address;
  } else {
    root.KorvanPageAddress = address;
  }
})(this);
