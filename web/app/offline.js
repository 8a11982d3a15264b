// The hosted page works offline once visited: its service worker keeps this version's files.
// It is registered only where the page came over http(s) with its manifest, as the hosted folder
// serves it; the one-file page, opened from disk or put on a server alone, registers nothing.
// A newer version is announced and taken only when the user asks: the tab that asks reloads
// into it, every other tab keeps the version it runs and offers the reload in turn.
import { $ } from './dom.js';

// Filled in, not unhidden, so that screen readers hear the status change.
function announce(take) {
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = 'Neu laden';
  button.addEventListener('click', take);
  $('update').replaceChildren('Neue Version verfügbar – ', button);
}

export function keepOffline() {
  const container = navigator.serviceWorker;
  if (!/^https?:$/.test(location.protocol) || !container) return;
  if (!document.querySelector('link[rel="manifest"]')) return;
  // A first visit runs without a worker; the first worker to start is no new version.
  const hadWorker = Boolean(container.controller);
  let asked = false;
  container.addEventListener('controllerchange', () => {
    if (asked) location.reload();
    else if (hadWorker) announce(() => location.reload());
  });
  container.register('sw.js', { updateViaCache: 'none' }).then(
    (registration) => {
      const offer = () => {
        const waiting = registration.waiting;
        if (!waiting || !container.controller) return;
        announce(() => {
          asked = true;
          waiting.postMessage('take');
        });
      };
      offer();
      registration.addEventListener('updatefound', () => {
        const installing = registration.installing;
        installing?.addEventListener('statechange', () => {
          if (installing.state === 'installed') offer();
        });
      });
      // A tab left open looks for a new version whenever it is shown again.
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'visible') registration.update().catch(() => {});
      });
    },
    // Without a worker the page works as before, only not offline.
    () => {},
  );
}
