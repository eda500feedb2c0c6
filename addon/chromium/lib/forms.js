// Login forms as the program sees them: an XML text whose root holds one element per form, each with a "fields"
// child listing the inputs (attributes name and type, the value as the element's text). Pure functions, so that
// Node can test them; the content script uses them through globalThis.LockwellForms.
(function (root) {
  'use strict';

  // Only these inputs are described: the ones the program can fill or learn from. Hidden inputs stay out, so that
  // page tokens never leave the page.
  const DESCRIBED_TYPES = ['text', 'email', 'number', 'password', 'tel'];

  function escapeXml(text) {
    return String(text)
      .replace(/&/g, '&amp;')
      .replace(/</g, '&lt;')
      .replace(/>/g, '&gt;')
      .replace(/"/g, '&quot;')
      .replace(/'/g, '&apos;');
  }

  function unescapeXml(text) {
    return String(text).replace(/&(#x[0-9a-fA-F]+|#[0-9]+|amp|lt|gt|quot|apos);/g, (whole, name) => {
      switch (name) {
        case 'amp': return '&';
        case 'lt': return '<';
        case 'gt': return '>';
        case 'quot': return '"';
        case 'apos': return "'";
        default: {
          const code = name[1] === 'x' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
          return code >= 0 && code <= 0x10ffff ? String.fromCodePoint(code) : whole;
        }
      }
    });
  }

  // Whether an input of this type belongs in a description.
  function isDescribedType(type) {
    return DESCRIBED_TYPES.includes(String(type || 'text').toLowerCase());
  }

  // forms: [{ fields: [{ name, type, value }] }] -> the XML text. A "tel" input goes over as "text".
  function describeForms(forms) {
    let xml = '<page>';
    for (const form of forms) {
      xml += '<form><fields>';
      for (const field of form.fields) {
        let type = String(field.type || 'text').toLowerCase();
        if (type === 'tel') type = 'text';
        xml += '<input name="' + escapeXml(field.name || '') + '" type="' + escapeXml(type) + '">' +
          escapeXml(field.value || '') + '</input>';
      }
      xml += '</fields></form>';
    }
    return xml + '</page>';
  }

  function attribute(attributes, name) {
    const match = new RegExp('\\b' + name + '\\s*=\\s*("([^"]*)"|\'([^\']*)\')', 'i').exec(attributes);
    return match ? unescapeXml(match[2] !== undefined ? match[2] : match[3]) : '';
  }

  // The field elements of a form text in document order: [{ name, type, value }]. A text that is not a form
  // description gives an empty list.
  function readFields(xml) {
    const fields = [];
    const pattern = /<input\b([^>]*?)(\/>|>([\s\S]*?)<\/input\s*>)/gi;
    let match;
    while ((match = pattern.exec(String(xml || ''))) !== null) {
      fields.push({
        name: attribute(match[1], 'name'),
        type: attribute(match[1], 'type').toLowerCase(),
        value: match[3] !== undefined ? unescapeXml(match[3]) : '',
      });
    }
    return fields;
  }

  // The values to put into the page's inputs: the program fills the description it was sent and keeps its fields
  // in order, so the k-th field answers the k-th described input. Returns [{ index, value }] for the fields whose
  // value is not empty, and nothing when the answer does not have the shape of the description.
  function fillPlan(described, answerXml) {
    const answer = readFields(answerXml);
    if (answer.length !== described.length) return [];
    const plan = [];
    answer.forEach((field, index) => {
      if (field.value !== '' && field.name === (described[index].name || '')) plan.push({ index, value: field.value });
    });
    return plan;
  }

  const api = { describeForms, readFields, fillPlan, isDescribedType, escapeXml, unescapeXml };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.LockwellForms = api;
})(typeof globalThis !== 'undefined' ? globalThis : this);
