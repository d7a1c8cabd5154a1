// KORVSET.HTML in the bench view: the program's own sheet, with a screen
// style added that reflows it to a phone's width, each channel's switches on
// a row of their own under its number, frequency and tag. The style is for
// the screen alone: printed, the sheet is the one page the program drew.
(function (root) {
  'use strict';

  const kNarrowStyle = `<style>
@media screen and (max-width: 700px) {
  body { margin: 8px; max-width: none; font-size: 16px; }
  table, tbody, tr, td { display: block; width: auto; }
  colgroup, thead { display: none; }
  tr { display: grid; grid-template-columns: auto auto 1fr; gap: 2px 10px; align-items: baseline;
       padding: 6px 0; border-bottom: 1px solid #000; }
  td { border: 0; padding: 0; }
  td.channel { font-size: 20px; }
  td.frequency { font-size: 18px; }
  td.tag { font-size: 16px; }
  td.switches { grid-column: 1 / -1; }
  svg.bank { width: 100%; height: auto; }
  .legend { font-size: 14px; }
}
</style>`;

  function reflowed(page) {
    const end = page.search(/<\/head>/i);
    return end < 0 ? kNarrowStyle + page : page.slice(0, end) + kNarrowStyle + page.slice(end);
  }

  const sheet = { reflowed: reflowed };
  if (typeof module === 'object' && module.exports) {
    module.exports = sheet;
  } else {
    root.KorvanBenchSheet = sheet;
  }
})(this);
