// Sharing a plan: its link and code copied to the clipboard, and a pasted link or code opened.
import { $ } from './dom.js';
import { codeOf } from './plan_code.js';

// Puts `text` on the clipboard; where the browser refuses, the field holding it is selected so
// that Ctrl+C copies it.
async function copy(text, field, done, status = $('share-status')) {
  try {
    await navigator.clipboard.writeText(text);
    status.textContent = done;
  } catch (error) {
    field.focus();
    field.select();
    status.textContent =
      'Der Browser lässt nicht kopieren; der Text ist markiert, Strg+C kopiert ihn.';
  }
}

// `open(code)` opens a pasted plan.
export function wireSharing(open) {
  const link = $('plan-link');
  $('copy-link').addEventListener('click', () => copy(link.value, link, 'Link kopiert.'));
  $('copy-code').addEventListener('click', () => {
    const code = link.value.slice(link.value.indexOf('#') + 1);
    copy(code, link, 'Plan-Code kopiert.');
  });
  const openPasted = () => {
    const field = $('paste-plan');
    const code = codeOf(field.value);
    if (code === null) {
      $('share-status').textContent =
        'Das ist weder ein Link zu einem Plan noch ein Plan-Code (er beginnt mit „o=“, „a=“ oder „n=“, ein Vergleich mit „vergleich&“).';
      return;
    }
    field.value = '';
    $('share-status').textContent = '';
    open(code);
  };
  $('open-pasted').addEventListener('click', openPasted);
  $('paste-plan').addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    openPasted();
  });
  $('link-note').hidden = location.protocol !== 'file:';
  const compared = $('compare-link');
  const status = $('compare-share-status');
  $('copy-compare-link').addEventListener('click', () =>
    copy(compared.value, compared, 'Link kopiert.', status),
  );
  $('copy-compare-code').addEventListener('click', () => {
    const code = compared.value.slice(compared.value.indexOf('#') + 1);
    copy(code, compared, 'Vergleichs-Code kopiert.', status);
  });
}
