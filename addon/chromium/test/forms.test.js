'use strict';
const test = require('node:test');
const assert = require('node:assert');
const F = require('../lib/forms.js');

test('a login form is described as the program reads it', () => {
  const xml = F.describeForms([{ fields: [
    { name: 'user', type: 'email', value: 'ann@x.org' },
    { name: 'pw', type: 'PASSWORD', value: 'a<b&"c\'' },
    { name: 'phone', type: 'tel', value: '' },
  ] }]);
  assert.strictEqual(xml, '<page><form><fields>' +
    '<input name="user" type="email">ann@x.org</input>' +
    '<input name="pw" type="password">a&lt;b&amp;&quot;c&apos;</input>' +
    '<input name="phone" type="text"></input>' +
    '</fields></form></page>');
});

test('only inputs the program fills are described', () => {
  const cases = [['text', true], ['email', true], ['number', true], ['password', true], ['tel', true], [undefined, true],
    ['hidden', false], ['checkbox', false], ['submit', false], ['search', false]];
  for (const [type, described] of cases) assert.strictEqual(F.isDescribedType(type), described, String(type));
});

test('an answer is read back field by field with its entities', () => {
  const fields = F.readFields('<page> <form><fields><input name="u" type="text">ann &amp; co</input>' +
    '<input type="password" name=\'p\'>&#x41;&#66;&lt;</input><input name="e" type="text"/></fields></form></page>');
  assert.deepStrictEqual(fields, [
    { name: 'u', type: 'text', value: 'ann & co' },
    { name: 'p', type: 'password', value: 'AB<' },
    { name: 'e', type: 'text', value: '' },
  ]);
  assert.deepStrictEqual(F.readFields('not a form'), []);
  assert.deepStrictEqual(F.readFields(undefined), []);
});

test('the fill plan follows the described inputs and refuses an answer of another shape', () => {
  const described = [{ name: 'u', type: 'text' }, { name: 'p', type: 'password' }, { name: 'x', type: 'text' }];
  const answer = F.describeForms([{ fields: [
    { name: 'u', type: 'text', value: 'ann' }, { name: 'p', type: 'password', value: 's3cret' },
    { name: 'x', type: 'text', value: '' }] }]);
  assert.deepStrictEqual(F.fillPlan(described, answer), [{ index: 0, value: 'ann' }, { index: 1, value: 's3cret' }]);
  assert.deepStrictEqual(F.fillPlan(described.slice(0, 2), answer), []);
  const renamed = answer.replace('name="p"', 'name="q"');
  assert.deepStrictEqual(F.fillPlan(described, renamed), [{ index: 0, value: 'ann' }]);
});

test('escaping and unescaping are inverse', () => {
  for (const text of ['', 'plain', '<&>"\'', '&amp;', 'ünï \u{1F511}']) {
    assert.strictEqual(F.unescapeXml(F.escapeXml(text)), text);
  }
});
