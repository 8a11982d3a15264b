// The two views of the page, the form and the dialogue; one shows at a time.
import { $ } from './dom.js';

export function showView(name) {
  for (const view of ['form', 'dialog']) {
    $('view-' + view).hidden = view !== name;
    $('tab-' + view).setAttribute('aria-pressed', String(view === name));
  }
}
