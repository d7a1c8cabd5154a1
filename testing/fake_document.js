// Just what the page's scripts use of the DOM, for their tests under
// Node.js: elements with children, text, attributes and listeners.
'use strict';

class FakeElement {
  constructor(document, tagName) {
    this.ownerDocument = document;
    this.tagName = tagName.toUpperCase();
    this.children = [];
    this.attributes = new Map();
    this.listeners = new Map();
    this.ownText = '';
    this.hidden = false;
  }

  get textContent() {
    return this.ownText + this.children.map((child) => child.textContent).join('');
  }
  set textContent(text) {
    this.children = [];
    this.ownText = String(text);
  }

  appendChild(child) {
    this.children.push(child);
    return child;
  }
  replaceChildren(...children) {
    this.ownText = '';
    this.children = children;
  }
  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  getAttribute(name) { return this.attributes.has(name) ? this.attributes.get(name) : null; }

  addEventListener(type, listener) {
    if (!this.listeners.has(type)) this.listeners.set(type, []);
    this.listeners.get(type).push(listener);
  }
  dispatch(type) {
    for (const listener of this.listeners.get(type) || []) listener({ type: type });
  }

  // The elements below this one named `tagName`, in document order.
  all(tagName) {
    const found = [];
    for (const child of this.children) {
      if (child.tagName === tagName.toUpperCase()) found.push(child);
      found.push(...child.all(tagName));
    }
    return found;
  }
}

class FakeDocument {
  createElement(tagName) { return new FakeElement(this, tagName); }
}

module.exports = { FakeDocument: FakeDocument };
