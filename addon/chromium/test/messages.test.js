'use strict';
const test = require('node:test');
const assert = require('node:assert');
const M = require('../lib/messages.js');

const rect = { left: 10.4, top: 20, width: 1200, height: 800 };

test('requests carry their members in the order the program expects', () => {
  assert.strictEqual(M.checkState(), '{"cmd":"checkState"}');
  assert.strictEqual(M.showLW(), '{"cmd":"showLW"}');
  assert.strictEqual(M.queryURL('https://a.example/', 4), '{"cmd":"queryURL","url":"https://a.example/","tab":4}');
  assert.strictEqual(M.loadWebForm('https://a.example/', '<page/>', rect, 7),
    '{"cmd":"loadWebForm","url":"https://a.example/","xml":"<page/>","tab":7,"x":10,"y":20,"w":1200,"h":800}');
  assert.strictEqual(M.loadWebForm('u', 'x', null, 7, 'fp-1'),
    '{"cmd":"loadWebForm","url":"u","uuid":"fp-1","xml":"x","tab":7}');
  assert.strictEqual(M.postWebForm('https://a.example/', 'A "site"', '<page/>', rect),
    '{"cmd":"postWebForm","url":"https://a.example/","title":"A \\"site\\"","xml":"<page/>",' +
    '"x":10,"y":20,"w":1200,"h":800}');
});

test('only JSON objects with a command are messages', () => {
  for (const text of ['', 'null', '[]', '"x"', '{}', '{"cmd":5}', '{', '{"state":"ready"}']) {
    assert.strictEqual(M.parseMessage(text), null, text);
  }
  assert.deepStrictEqual(M.parseMessage('{"cmd":"checkState","state":"ready"}'), { cmd: 'checkState', state: 'ready' });
});

test('a filled form is recognised with the tab it belongs to', () => {
  const answer = M.parseMessage('{"cmd":"loadWebForm","url":"u","tab":3,"matches":"1","xml":"<page/>"}');
  assert.deepStrictEqual(M.filledForm(answer), { tab: 3, xml: '<page/>' });
  assert.strictEqual(M.filledForm(M.parseMessage('{"cmd":"loadWebForm","url":"u","xml":"<page/>"}')), null);
  assert.strictEqual(M.filledForm(M.parseMessage('{"cmd":"queryURL","tab":3,"xml":"<page/>"}')), null);
  assert.strictEqual(M.filledForm(null), null);
});

test('the button shows each state', () => {
  assert.strictEqual(M.badgeFor('ready').text, 'ON');
  assert.strictEqual(M.badgeFor('locked').text, 'LCK');
  assert.strictEqual(M.badgeFor('running').text, '...');
  assert.strictEqual(M.badgeFor(null).text, 'OFF');
  assert.strictEqual(M.badgeFor('unexpected').text, 'OFF');
});

test('reconnecting backs off up to half a minute', () => {
  assert.deepStrictEqual([0, 1, 2, 5, 20].map(M.reconnectDelay), [1000, 2000, 4000, 30000, 30000]);
});
