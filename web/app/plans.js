// Plans that last: the open plan kept in the page's link and in the browser's storage, and
// opened again from either.
import { $ } from './dom.js';
import { check } from './fields.js';
import { form, learn, manualTest, setOptions, update } from './form.js';
import { parseFragment, planFragment } from './sharing.js';

const STORAGE_KEY = 'werksverbundplan.plan';

export function keepPlan() {
  const fragment = '#' + planFragment(form.args, form.fields);
  try {
    history.replaceState(null, '', fragment);
  } catch (error) {
    location.replace(fragment);
  }
  $('plan-link').value = location.href;
  try {
    localStorage.setItem(STORAGE_KEY, fragment);
  } catch (error) {
    // A browser that keeps nothing still has the link.
  }
}

export function storedFragment() {
  try {
    return localStorage.getItem(STORAGE_KEY) || '';
  } catch (error) {
    return '';
  }
}

// Opens a plan from a link or the storage. A damaged plan leaves the message of the part it
// breaks and an otherwise empty form.
export function restore(fragment) {
  form.remembered.clear();
  let plan;
  try {
    plan = parseFragment(fragment);
  } catch (error) {
    setOptions([]);
    form.args = null;
    update();
    $(error.where === 'options' ? 'options-message' : 'plan-message').textContent = error.message;
    return;
  }
  setOptions(plan.args);
  form.args = null;
  const learned = learn(plan.args, manualTest(plan.args));
  const fields = learned.fields;
  if (plan.values.length > fields.length) {
    form.fields = fields;
    update();
    $('plan-message').textContent =
      `Der Link enthält ${plan.values.length} Antworten, der Plan hat aber nur ${fields.length} Fragen.`;
    return;
  }
  plan.values.forEach((value, i) => {
    fields[i].raw = value;
  });
  if (fields.some((field) => check(field).message)) {
    for (const field of fields) if (!check(field).message) field.raw = '';
  }
  form.fields = fields;
  form.args = plan.args;
  form.shape = '';
  update();
}
