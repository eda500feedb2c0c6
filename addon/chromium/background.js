// The extension's service worker: keeps the connection to the program's local service, shows the program's state
// on the button, and carries forms between the pages and the program.
importScripts('lib/messages.js');

const M = self.LockwellMessages;
// The service worker sleeps when idle; a state request now and then keeps the connection, and the worker, alive.
const KEEP_ALIVE_MS = 20000;

let socket = null;
let state = null;
let attempt = 0;

function showState(newState) {
  state = newState;
  const badge = M.badgeFor(state);
  chrome.action.setBadgeText({ text: badge.text });
  chrome.action.setBadgeBackgroundColor({ color: badge.color });
  chrome.action.setTitle({ title: badge.title });
}

function send(text) {
  if (socket && socket.readyState === WebSocket.OPEN) socket.send(text);
}

function connect() {
  socket = new WebSocket(M.SERVICE_URL);
  socket.onopen = () => {
    attempt = 0;
    send(M.checkState());
  };
  socket.onmessage = (event) => handle(M.parseMessage(event.data));
  socket.onclose = () => {
    socket = null;
    showState(null);
    setTimeout(connect, M.reconnectDelay(attempt++));
  };
}

async function handle(message) {
  if (!message) return;
  if (message.cmd === 'checkState') {
    showState(message.state);
    return;
  }
  if (message.cmd === 'queryURL' && Number.isInteger(message.tab)) {
    chrome.action.setBadgeText({ tabId: message.tab, text: String(message.matches) });
    return;
  }
  const filled = M.filledForm(message);
  if (!filled) return;
  // A filled form goes only to the page it was asked for: a tab that has moved on gets nothing.
  const tab = await chrome.tabs.get(filled.tab).catch(() => null);
  if (tab && tab.url === message.url) {
    chrome.tabs.sendMessage(tab.id, { kind: 'fill', url: message.url, xml: filled.xml }).catch(() => {});
  }
}

async function browserWindow(tab) {
  return chrome.windows.get(tab.windowId).catch(() => null);
}

chrome.runtime.onMessage.addListener((request, sender) => {
  const tab = sender.tab;
  if (sender.id !== chrome.runtime.id || !tab || state !== 'ready') return;
  if (request.kind === 'formFound') {
    browserWindow(tab).then((rect) => send(M.loadWebForm(tab.url, request.xml, rect, tab.id)));
  } else if (request.kind === 'formSubmitted') {
    browserWindow(tab).then((rect) => send(M.postWebForm(tab.url, tab.title, request.xml, rect)));
  }
});

chrome.tabs.onUpdated.addListener((tabId, change, tab) => {
  if (change.status === 'complete' && state === 'ready' && /^https?:/.test(tab.url || '')) {
    send(M.queryURL(tab.url, tabId));
  }
});

chrome.action.onClicked.addListener(() => send(M.showLW()));

setInterval(() => send(M.checkState()), KEEP_ALIVE_MS);
showState(null);
connect();
