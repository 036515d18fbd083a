// The set's list in the page: each level's number, title, par and rating, the picked one
// marked, and the buttons that change the set. The editor owns the set; this only shows it
// and hands each button's wish back.
import { drawCurve } from './set-curve.js';

const $ = id => document.getElementById(id);

// How a rating or a missing par reads in the list.
function measures(known, par) {
  if (known?.status === 'unsolvable') return 'unlösbar';
  if (known?.status && known.status !== 'solved') return 'ohne Urteil';
  const shownPar = known?.par ?? par;
  const parText = shownPar === null || shownPar === undefined ? 'par ?' : `par ${shownPar}`;
  const rating = known?.rating;
  return `${parText} · ${rating === null || rating === undefined ? 'Schwierigkeit ?' : `Schwierigkeit ${rating.toFixed(1).replace('.', ',')}`}`;
}

export class SetPanel {
  // actions: {pick(index), add(), duplicate(), remove(), move(step), rename(name)}.
  constructor(actions) {
    this.actions = actions;
    $('set-add').addEventListener('click', () => actions.add());
    $('set-duplicate').addEventListener('click', () => actions.duplicate());
    $('set-remove').addEventListener('click', () => actions.remove());
    $('set-up').addEventListener('click', () => actions.move(-1));
    $('set-down').addEventListener('click', () => actions.move(1));
    $('set-name').addEventListener('input', () => actions.rename($('set-name').value));
  }

  // Shows the set: levels [{title, par, known}], the picked index or null, and its name.
  show({ name, levels, picked }) {
    if (document.activeElement !== $('set-name')) $('set-name').value = name;
    const list = $('set-list');
    list.replaceChildren(...levels.map(({ title, par, known }, index) => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'set-level';
      if (index === picked) button.setAttribute('aria-current', 'true');
      const titleText = document.createElement('span');
      titleText.className = 'set-title';
      titleText.textContent = title;
      const measured = document.createElement('span');
      measured.className = 'set-measures';
      measured.textContent = measures(known, par);
      button.append(titleText, measured);
      button.addEventListener('click', () => this.actions.pick(index));
      item.append(button);
      return item;
    }));
    $('set-empty').hidden = levels.length > 0;
    const none = picked === null;
    $('set-duplicate').disabled = none;
    $('set-remove').disabled = none;
    $('set-up').disabled = none || picked === 0;
    $('set-down').disabled = none || picked === levels.length - 1;
    for (const id of ['set-play', 'set-play-link', 'set-edit-link', 'set-save', 'set-zip']) $(id).disabled = levels.length === 0;
    $('set-curve-figure').hidden = levels.length === 0;
    drawCurve($('set-curve'), $('set-curve-note'), levels.map(({ title, par, known }) => ({
      title, par: known?.par ?? par ?? null, rating: known?.rating ?? null,
    })));
  }

  say(text) { $('set-status').textContent = text; }
}
