// SPDX-License-Identifier: MIT
// Serves a built page on 127.0.0.1 and opens it in Debian's Chromium through playwright-core, for the browser tests.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
};

// A static server for one folder; it answers nothing outside it and records every path asked for. Paths in
// `missing` are not found; a path in `slow` sends half its body, then the rest after that many milliseconds.
export async function serve(root, { missing = [], slow = {} } = {}) {
  const asked = [];
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    asked.push(url.pathname);
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(path.normalize(root + path.sep)) && file !== path.normalize(root)) {
      res.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (err, data) => {
      if (err || missing.includes(url.pathname)) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store',
        'Content-Length': data.length });
      if (!slow[url.pathname]) {
        res.end(data);
        return;
      }
      res.write(data.subarray(0, data.length >> 1));
      setTimeout(() => res.end(data.subarray(data.length >> 1)), slow[url.pathname]);
    });
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  // Closing also drops the browser's open connections, so a stopped server answers nothing at all.
  const close = () => new Promise((r) => {
    server.close(r);
    for (const socket of sockets) socket.destroy();
  });
  return { url: `http://127.0.0.1:${server.address().port}/`, asked, close };
}

export function chromiumPath() {
  if (process.env.ZELLIK_CHROMIUM) return process.env.ZELLIK_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

// A fresh profile in a new empty folder each time, so no state of an earlier run (or of the user) leaks in.
export async function launch({ hasTouch = false, deviceScaleFactor = 1, locale = 'ru-RU', viewport = { width: 800, height: 900 } } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zellik-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args, viewport, hasTouch, deviceScaleFactor, locale,
  });
  return {
    context,
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Counts animation frames asked for, from before the page's own scripts run, and asks the page to keep its
// first frame.
const kCountFrames = `
  window.zellikKeepFirstFrame = true;
  window.__zellikFrames = 0;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => { window.__zellikFrames++; return request(f); };
`;

// Opens `url`, collecting console errors, page errors and requests to any other host.
export async function open(context, url) {
  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  const messages = [];
  page.on('console', (m) => {
    messages.push(m.text());
    if (m.type() === 'error') problems.push('console: ' + m.text());
  });
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  const origin = new URL(url).origin + '/';
  page.on('request', (r) => { if (!r.url().startsWith(origin) && !r.url().startsWith('data:')) problems.push('other host: ' + r.url()); });
  page.on('requestfailed', (r) => problems.push('failed: ' + r.url() + ' ' + (r.failure() ? r.failure().errorText : '')));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`status ${r.status()}: ${r.url()}`); });
  await page.addInitScript(kCountFrames);
  const started = Date.now();
  await page.goto(url);
  return { page, problems, messages, started };
}

export async function waitFirstFrame(page, timeout = 20000) {
  // Polled on a timer: the default polling asks for animation frames, which the idle test counts.
  await page.waitForFunction(() => window.Module && Module.zellikStats && Module.zellikStats.presents > 0, null, { timeout, polling: 50 });
}

// Waits until the program has drawn nothing for `quietMs`.
export async function settle(page, quietMs = 400, timeout = 10000) {
  const end = Date.now() + timeout;
  let last = await page.evaluate(() => Module.zellikStats.presents);
  let since = Date.now();
  while (Date.now() < end) {
    await page.waitForTimeout(50);
    const now = await page.evaluate(() => Module.zellikStats.presents);
    if (now !== last) {
      last = now;
      since = Date.now();
    } else if (Date.now() - since >= quietMs) {
      return;
    }
  }
  throw new Error('the page kept drawing');
}

// The canvas as 240x320 RGB bytes.
export async function canvasPixels(page) {
  const data = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const rgba = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    return Array.from(rgba);
  });
  return rgbaToRgb(data);
}

export function rgbaToRgb(rgba) {
  const out = Buffer.alloc((rgba.length / 4) * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    out[j] = rgba[i];
    out[j + 1] = rgba[i + 1];
    out[j + 2] = rgba[i + 2];
  }
  return out;
}

// Clicks device pixel (x, y) of the screen at whatever scale the page shows it.
export async function tap(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  const scale = box.width / 240;
  await page.mouse.click(box.x + (x + 0.5) * scale, box.y + (y + 0.5) * scale);
}

// A PNG as RGB bytes: 8-bit RGB or RGBA, not interlaced (what the headless driver writes).
export function readPng(file) {
  return readPngBuffer(fs.readFileSync(file));
}

export function readPngBuffer(bytes) {
  let pos = 8;
  let width = 0, height = 0, colourType = 0;
  const idat = [];
  while (pos < bytes.length) {
    const length = bytes.readUInt32BE(pos);
    const type = bytes.toString('latin1', pos + 4, pos + 8);
    const body = bytes.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unsupported PNG');
      colourType = body[9];
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + length;
  }
  const channels = colourType === 6 ? 4 : colourType === 2 ? 3 : 0;
  if (!channels) throw new Error('unsupported PNG colour type ' + colourType);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  if (channels === 3) return { width, height, rgb: pixels };
  return { width, height, rgb: rgbaToRgb(pixels) };
}

// How two 240x320 RGB frames differ: the count of differing pixels and their bounding box.
export function compare(a, b, width = 240) {
  let count = 0, x0 = width, y0 = 1e9, x1 = -1, y1 = -1, worst = 0;
  for (let i = 0; i < a.length; i += 3) {
    const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
    if (d) {
      const p = i / 3, x = p % width, y = Math.floor(p / width);
      count++;
      worst = Math.max(worst, d);
      x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
    }
  }
  return count ? { count, worst, box: [x0, y0, x1 + 1, y1 + 1] } : { count: 0 };
}
