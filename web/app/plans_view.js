// The list of plans and the open plan's name, drawn from the store.
import { $ } from './dom.js';

let shownFor = null; // the plan and name the name field was last drawn for

// `keepName`: a refused name the field keeps, so that it can be mended.
export function showPlans(plans, openId, keepName) {
  const list = $('plan-list');
  const sorted = [...plans.entries()].sort((a, b) => a[1].created - b[1].created);
  const options = sorted.map(([id, plan]) => {
    const option = document.createElement('option');
    option.value = id;
    option.textContent = plan.name;
    return option;
  });
  const same =
    list.options.length === options.length &&
    options.every((o, i) => list.options[i].value === o.value && list.options[i].text === o.text);
  if (!same) list.replaceChildren(...options);
  list.value = openId;
  const name = plans.get(openId).name;
  const drawn = openId + '\n' + name;
  if (keepName !== undefined) $('plan-name').value = keepName;
  else if (drawn !== shownFor) $('plan-name').value = name;
  shownFor = drawn;
}
