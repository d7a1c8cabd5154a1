// Writes the site's other files beside its index.html: the manifest, the
// service worker named after the page's hash, and the icons. Run as:
//   node make_site.js web/site build-web/site
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { panelIcon } = require('./panel_icon.js');

const [sourceDir, siteDir] = process.argv.slice(2);
const page = fs.readFileSync(path.join(siteDir, 'index.html'));
const version = crypto.createHash('sha256').update(page).digest('hex').slice(0, 16);
const worker = fs.readFileSync(path.join(sourceDir, 'sw.js.in'), 'utf8')
  .replace('@KORVAN_SITE_VERSION@', version);
fs.writeFileSync(path.join(siteDir, 'sw.js'), worker);
fs.copyFileSync(path.join(sourceDir, 'manifest.webmanifest'),
                path.join(siteDir, 'manifest.webmanifest'));
for (const size of [192, 512]) {
  fs.writeFileSync(path.join(siteDir, `icon-${size}.png`), panelIcon(size));
}
