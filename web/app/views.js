// The views of the page, the form, the comparison and the dialogue; one shows at a time.
import { $ } from './dom.js';

export function showView(name) {
  for (const view of ['form', 'compare', 'dialog']) {
    $('view-' + view).hidden = view !== name;
    $('tab-' + view).setAttribute('aria-pressed', String(view === name));
  }
}
