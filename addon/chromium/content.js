// The page side: reports the page's login form to the extension, fills it from the program's answer, and reports
// a login the user submits so that the program can offer to store it.
(function () {
  'use strict';

  const F = globalThis.LockwellForms;
  let reported = null; // { fields, elements } of the last form description sent
  let lastPosted = ''; // a click on the submit button and the submit itself report the same login once

  // The forms that ask for a password; inputs outside any form count as one form of their own.
  function loginForms() {
    const groups = new Map();
    for (const password of document.querySelectorAll('input[type="password"]')) {
      const owner = password.form || document.body;
      if (!groups.has(owner)) groups.set(owner, owner);
    }
    return [...groups.keys()];
  }

  function describedInputs(container) {
    return [...container.querySelectorAll('input')].filter(
      (input) => F.isDescribedType(input.type) && !input.disabled && (input.form || document.body) === container);
  }

  // The description of the given forms: the XML text, the fields in it and the page's inputs in the same order.
  function describe(containers, withValues) {
    const forms = [];
    const fields = [];
    const elements = [];
    for (const container of containers) {
      const formFields = describedInputs(container).map((input) => {
        elements.push(input);
        return { name: input.name || input.id || '', type: input.type, value: withValues ? input.value : '' };
      });
      fields.push(...formFields);
      forms.push({ fields: formFields });
    }
    return { xml: F.describeForms(forms), fields, elements };
  }

  function report() {
    const containers = loginForms();
    if (!containers.length) return;
    reported = describe(containers, false);
    chrome.runtime.sendMessage({ kind: 'formFound', xml: reported.xml }).catch(() => {});
  }

  function fill(xml) {
    if (!reported) return;
    for (const step of F.fillPlan(reported.fields, xml)) {
      const input = reported.elements[step.index];
      if (!input || !input.isConnected) continue;
      input.focus();
      input.value = step.value;
      input.dispatchEvent(new Event('input', { bubbles: true }));
      input.dispatchEvent(new Event('change', { bubbles: true }));
    }
  }

  function submitted(container) {
    if (!container || !loginForms().includes(container)) return;
    const filled = describe([container], true);
    const password = filled.elements.some((input) => input.type === 'password' && input.value !== '');
    if (!password || filled.xml === lastPosted) return;
    lastPosted = filled.xml;
    chrome.runtime.sendMessage({ kind: 'formSubmitted', xml: filled.xml }).catch(() => {});
  }

  chrome.runtime.onMessage.addListener((message) => {
    if (message && message.kind === 'fill' && message.url === location.href) fill(message.xml);
  });
  document.addEventListener('submit', (event) => submitted(event.target), true);
  // Pages that sign in by script often never submit: Enter in, or a click on a button of, a login form counts too.
  document.addEventListener('click', (event) => {
    const button = event.target.closest && event.target.closest('button, input[type="submit"]');
    if (button) submitted(button.form || document.body);
  }, true);

  // Forms that appear later (pages built by script) are reported once, when the first password input shows up.
  if (loginForms().length) {
    report();
  } else {
    const watcher = new MutationObserver(() => {
      if (loginForms().length) {
        watcher.disconnect();
        report();
      }
    });
    watcher.observe(document.documentElement, { childList: true, subtree: true });
  }
})();
