// What the page downloads at each artwork set, as sent and gzip-compressed (level 9):
//   node scripts/web/sizes.mjs SITE
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

const site = process.argv[2];
if (!site) {
  console.error('usage: node sizes.mjs SITE');
  process.exit(2);
}
const common = ['index.html', 'pinkflight.js', 'pinkflight.wasm', 'loading.js', 'loading.data',
  'sounds.js', 'sounds.data'];
const sizes = new Map();
const size = (name) => {
  if (!sizes.has(name)) {
    const bytes = readFileSync(join(site, name));
    sizes.set(name, { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length });
  }
  return sizes.get(name);
};
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
const first = ['index.html', 'pinkflight.js', 'pinkflight.wasm', 'loading.js', 'loading.data'];
const f = first.map(size).reduce((a, b) => ({ raw: a.raw + b.raw, gzip: a.gzip + b.gzip }));
console.log(`web page: before the first frame ${mb(f.raw)} (${mb(f.gzip)} gzip): ` +
  first.map((n) => `${n} ${mb(size(n).gzip)}`).join(', '));
console.log(`web page: wasm ${mb(size('pinkflight.wasm').raw)} (${mb(size('pinkflight.wasm').gzip)} gzip)`);
for (const set of [1, 2, 4]) {
  const files = [...common, `assets-${set}x.js`, `assets-${set}x.data`];
  const t = files.map(size).reduce((a, b) => ({ raw: a.raw + b.raw, gzip: a.gzip + b.gzip }));
  console.log(`web page: everything with the ${set}x set ${mb(t.raw)} (${mb(t.gzip)} gzip; ` +
    `sounds ${mb(size('sounds.data').gzip)}, artwork ${mb(size(`assets-${set}x.data`).gzip)})`);
}
