// A table that KORVAN's screen shows (the viewer's channels), offered as an
// HTML table while it stands there, for whoever reads the page as text:
// the caption says what it is, the first column names each row.
(function (root) {
  'use strict';

  class TextTable {
    constructor(container) {
      this.container = container;
    }

    // table: {caption, headings: [text], rows: [[text]]}.
    offer(table) {
      const document = this.container.ownerDocument;
      const element = (name, text) => {
        const made = document.createElement(name);
        if (text !== undefined) made.textContent = text;
        return made;
      };
      const headingRow = element('tr');
      for (const heading of table.headings) {
        const cell = element('th', heading);
        cell.setAttribute('scope', 'col');
        headingRow.appendChild(cell);
      }
      const head = element('thead');
      head.appendChild(headingRow);
      const body = element('tbody');
      for (const cells of table.rows) {
        const row = element('tr');
        cells.forEach((text, column) => {
          const cell = element(column === 0 ? 'th' : 'td', text);
          if (column === 0) cell.setAttribute('scope', 'row');
          row.appendChild(cell);
        });
        body.appendChild(row);
      }
      const shown = element('table');
      shown.appendChild(element('caption', table.caption));
      shown.appendChild(head);
      shown.appendChild(body);
      this.container.replaceChildren(shown);
      this.container.hidden = false;
    }

    withdraw() {
      this.container.replaceChildren();
      this.container.hidden = true;
    }
  }

  if (typeof module === 'object' && module.exports) {
    module.exports = { TextTable: TextTable };
  } else {
    root.KorvanTextTable = TextTable;
  }
})(this);
