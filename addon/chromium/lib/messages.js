// The messages exchanged with the program over its local WebSocket service, and what the button shows. Pure
// functions, loaded by the service worker (importScripts) and by Node's tests.
(function (root) {
  'use strict';

  const SERVICE_URL = 'ws://127.0.0.1:25109/';

  // The browser window's rectangle as the program reads it.
  function withRect(message, rect) {
    if (rect) {
      message.x = Math.round(rect.left || 0);
      message.y = Math.round(rect.top || 0);
      message.w = Math.round(rect.width || 0);
      message.h = Math.round(rect.height || 0);
    }
    return message;
  }

  function checkState() {
    return JSON.stringify({ cmd: 'checkState' });
  }

  function showLW() {
    return JSON.stringify({ cmd: 'showLW' });
  }

  function queryURL(url, tab) {
    return JSON.stringify({ cmd: 'queryURL', url, tab });
  }

  // The program answers with the request's members, so "tab" comes back and tells which page to fill.
  function loadWebForm(url, xml, rect, tab, uuid) {
    const message = { cmd: 'loadWebForm', url };
    if (uuid) message.uuid = uuid;
    message.xml = xml;
    message.tab = tab;
    return JSON.stringify(withRect(message, rect));
  }

  function postWebForm(url, title, xml, rect) {
    return JSON.stringify(withRect({ cmd: 'postWebForm', url, title, xml }, rect));
  }

  // A message of the program, or null for anything that is not a JSON object with a "cmd".
  function parseMessage(text) {
    try {
      const message = JSON.parse(text);
      return message && typeof message === 'object' && !Array.isArray(message) && typeof message.cmd === 'string'
        ? message
        : null;
    } catch (e) {
      return null;
    }
  }

  // A filled form for a tab: { tab, xml }, or null when the message is not one.
  function filledForm(message) {
    if (!message || message.cmd !== 'loadWebForm' || typeof message.xml !== 'string') return null;
    if (!Number.isInteger(message.tab)) return null;
    return { tab: message.tab, xml: message.xml };
  }

  // The button's badge for a state of the program ("ready", "locked", "running") or for no connection (null).
  function badgeFor(state) {
    switch (state) {
      case 'ready': return { text: 'ON', color: '#2e7d32', title: 'Lockwell: ready' };
      case 'locked': return { text: 'LCK', color: '#ef6c00', title: 'Lockwell: the database is locked' };
      case 'running': return { text: '...', color: '#757575', title: 'Lockwell: no database is open' };
      default: return { text: 'OFF', color: '#c62828', title: 'Lockwell is not running' };
    }
  }

  // How long to wait before the n-th attempt to reconnect: doubling from one second up to half a minute.
  function reconnectDelay(attempt) {
    return Math.min(30000, 1000 * Math.pow(2, Math.max(0, attempt)));
  }

  const api = {
    SERVICE_URL, checkState, showLW, queryURL, loadWebForm, postWebForm, parseMessage, filledForm, badgeFor,
    reconnectDelay,
  };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.LockwellMessages = api;
})(typeof globalThis !== 'undefined' ? globalThis : this);
